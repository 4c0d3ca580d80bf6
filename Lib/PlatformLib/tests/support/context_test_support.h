// What the component and form tests share: a stub form context that
// records the events it receives and supplies the operations the program's
// container would, the test component plug-in loaded through the module
// loader, and a fixture with a form shown in a window.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "form_ops_stub.h"
#include "osl/ui/styles.h"
#include "osl/ui/window.h"
#include "ze_component.h"
#include "ze_context.h"
#include "ze_context_codes.h"
#include "ze_datasetcomp.h"
#include "ze_errorreport.h"
#include "ze_form.h"
#include "ze_frameobject.h"
#include "ze_module.h"
#include "ze_platformglobal.h"
#include "ze_sendmsg.h"

// Tests run headless unless a test program asks for the X11 display itself.
inline const bool kComponentTestsHeadless = [] {
    return setenv("ZE_DISPLAY", "headless", 0) == 0;
}();

inline std::string Utf8(const Ze_WString& text) {
    const Ze_AString bytes(text, -1, 65001);
    const char* p = bytes;
    return p != nullptr ? std::string(p) : std::string();
}

// One event as the context received it.
struct RecordedEvent {
    Ze_WString sender;
    int eventId;
    Ze_WString functionName;
    int argCount;
    // The arguments after the sender, as texts.
    std::vector<std::string> args;
};

class StubContext : public StubFormOps<Ze_Context> {
public:
    void SetStatus(const Ze_WString& status) override { lastStatus = status; }
    void SetTitle(const Ze_WString& title) override {
        m_title = title;
        lastTitle = title;
    }
    Ze_Result Reserved40(Ze_Component* component, unsigned, osl::POINT) override {
        rightClicks.push_back(component != nullptr ? Utf8(component->GetID()) : std::string());
        return {};
    }
    osl::HWND GetWindowHandle() override { return window; }
    Ze_Result Close(const Ze_Variant& value) override {
        closeValue = value;
        ++closeCalls;
        return {};
    }
    Ze_Result FireEvent(ZE_SENDMSG* message) override {
        const Ze_VarObject* sender = message->sender.GetConstObject();
        std::vector<std::string> texts;
        for (int i = 0; message->args != nullptr && i < message->args->Count(); ++i)
            texts.push_back(Utf8(message->args->GetItemNN(i).ToString()));
        events.push_back(RecordedEvent{sender != nullptr ? sender->GetID() : Ze_WString(), message->eventId,
                                       message->functionName, message->args != nullptr ? message->args->Count() : 0,
                                       std::move(texts)});
        const auto answer = answers.find(message->eventId);
        if (answer != answers.end())
            message->returnValue = answer->second;
        return failingEvents.count(message->eventId) != 0 ? Ze_Result(-1) : Ze_Result();
    }

    // With reportsReachTheForm the stub stands for a running form whose
    // script handles OnError: every report reaches the form's OnError event.
    // Otherwise the context routes reports itself.
    void FireOnError(tag_ZE_ERRORMSG* report) override {
        if (!reportsReachTheForm || report == nullptr) {
            Ze_Context::FireOnError(report);
            return;
        }
        Ze_VariantList args;
        args.Add(Ze_Variant(Ze_WString::FromInteger(report->code)));
        args.Add(Ze_Variant(report->message));
        args.Add(Ze_Variant(report->source));
        (void)FireFormEvent(ze_FormOnError, &args);
    }

    // The focus handle is remembered only when a test asks for it.
    osl::HWND GetFocusHandle() override { return keepFocusHandle ? focusHandle : nullptr; }
    void SetFocusHandle(osl::HWND handle) override { focusHandle = handle; }

    using Ze_Context::GetDatasetComp;
    Ze_DatasetComp* GetDatasetComp(const Ze_WString& id) override {
        return dataset != nullptr && id.CompareNoCase(u"ds") == 0 ? dataset : nullptr;
    }
    // Binding and unbinding always succeed; each is noted in `bindings`
    // as "+dataset:component" or "-dataset:component".
    Ze_Result AddBind(const Ze_WString& datasetId, const Ze_WString&, const Ze_WString& componentId, const Ze_WString&,
                      Ze_Context*) override {
        NoteBinding('+', datasetId, componentId);
        return {};
    }
    Ze_Result DeleteBind(const Ze_WString& datasetId, const Ze_WString&, const Ze_WString& componentId,
                         const Ze_WString&, Ze_Context*) override {
        NoteBinding('-', datasetId, componentId);
        return {};
    }
    Ze_Result FireOnChanged(const Ze_WString& componentId, const Ze_WString&, const Ze_WString& columnId,
                            const Ze_Variant* value) override {
        writeBacks.push_back(Utf8(componentId) + ":" + Utf8(columnId) + "=" +
                             (value != nullptr ? Utf8(value->ToString()) : std::string()));
        return {};
    }

    // The events received so far as "sender:id" texts.
    std::vector<std::string> EventTrail() const {
        std::vector<std::string> trail;
        for (const RecordedEvent& e : events)
            trail.push_back(Utf8(e.sender) + ":" + std::to_string(e.eventId));
        return trail;
    }

    osl::HWND window = nullptr;
    bool reportsReachTheForm = false;
    bool keepFocusHandle = false;
    osl::HWND focusHandle = nullptr;
    Ze_WString lastTitle;
    Ze_WString lastStatus;
    Ze_Variant closeValue;
    int closeCalls = 0;
    std::vector<RecordedEvent> events;
    // Return values a script would give, by event id.
    std::map<int, Ze_Variant> answers;
    // Events whose script fails.
    std::set<int> failingEvents;
    // The dataset component answered for the id "ds", and the values
    // written back into it.
    Ze_DatasetComp* dataset = nullptr;
    std::vector<std::string> writeBacks;
    std::vector<std::string> bindings;
    // Components handed to Reserved40, by id.
    std::vector<std::string> rightClicks;

private:
    void NoteBinding(char sign, const Ze_WString& datasetId, const Ze_WString& componentId) {
        std::string note(1, sign);
        note += Utf8(datasetId);
        note += ':';
        note += Utf8(componentId);
        bindings.push_back(std::move(note));
    }
};

// The test component library, loaded once per test program.
class FixturePlugin {
public:
    static FixturePlugin& Get() {
        static FixturePlugin plugin;
        return plugin;
    }
    // A new test component, deleted through its virtual destructor.
    std::unique_ptr<Ze_Component> Create() {
        return std::unique_ptr<Ze_Component>(
            static_cast<Ze_Component*>(m_module.CreateFrameObject(u"PLATFORMCOMPONENT", nullptr)));
    }
    bool Loaded() const { return m_loaded; }

private:
    FixturePlugin() {
        m_loaded =
            m_module.LoadFrameModule(Ze_WString(ZE_COMPONENT_FIXTURE_DIR), u"FxComponentU", ze_FrameVersionComponent)
                .GetLastCode() == 0;
    }
    Ze_Module m_module;
    bool m_loaded = false;
};

// The codes of a result's messages in order.
inline std::vector<int> MessageCodes(const Ze_Result& result) {
    std::vector<int> codes;
    for (int i = 0; i < result.Count(); ++i)
        codes.push_back(result[i].code);
    return codes;
}

// Attributes from name/value pairs, in order.
inline Ze_NamedStrList Attributes(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
    Ze_NamedStrList list;
    for (const auto& [name, value] : pairs)
        list.AddStr(Ze_WString(name), Ze_WString(value), 0);
    return list;
}

// Components made by a test are destroyed as their holder would: the
// native side first, then the object through its virtual destructor.
struct DestroyComponentDelete {
    void operator()(Ze_Component* component) const {
        (void)component->SuperDestroyComponent();
        std::default_delete<Ze_Component>()(component);
    }
};
using ComponentPtr = std::unique_ptr<Ze_Component, DestroyComponentDelete>;

// A form shown in a top-level window of its stub context (StubContext or
// a test's own kind of it), with the application object that reaches the
// process font cache.
template <class Context = StubContext>
class FormTestOf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FixturePlugin::Get().Loaded());
        osl::WNDCLASS existing{};
        if (!osl::GetClassInfo(nullptr, u"FxFormWindow", &existing)) {
            osl::WNDCLASS wc{};
            wc.lpfnWndProc = &osl::DefWindowProc;
            wc.lpszClassName = u"FxFormWindow";
            osl::RegisterClass(&wc);
        }
        context.window = osl::CreateWindowEx(0, u"FxFormWindow", u"", osl::WS_POPUP | osl::WS_VISIBLE, 0, 0, 320, 240,
                                             nullptr, nullptr, nullptr, nullptr);
        context.SetPlatformGlobal(&application);
        context.Set_Form(&form);
        (void)form.InitObject(&context);
        (void)form.SuperCreateComponent(u"form", nullptr, nullptr, 0, 0);
    }
    void TearDown() override {
        (void)form.FreeComponent();
        (void)form.FreeObject();
        osl::DestroyWindow(context.window);
    }

    // A test component of the form, created from the attributes.
    ComponentPtr Make(const char16_t* id, const Ze_NamedStrList& attrs, Ze_Result* created = nullptr) {
        ComponentPtr component(FixturePlugin::Get().Create().release());
        (void)component->InitObject(&context);
        Ze_Result result = component->SuperCreateComponent(id, &attrs, nullptr, 10, 0);
        if (created != nullptr)
            created->Set(result);
        return component;
    }

    Ze_PlatformGlobal application;
    Context context;
    Ze_Form form;
};
using FormTest = FormTestOf<>;
