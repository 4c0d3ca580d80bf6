// A test container: the program's operations of a container supplied as
// recorders (states told, error boxes, output lines), child contexts made
// as the program makes them, and a fixture that registers the test
// component library and builds forms from document text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "context_test_support.h"
#include "osl/ui/message_loop.h"
#include "program_ops_stub.h"
#include "ze_container.h"

class TestContainer : public StubContainerOps<Ze_Container> {
public:
    Ze_Result GetContextPath(Ze_WString& path) override {
        path = u"test";
        return {};
    }
    Ze_Result FireDefaultButton(osl::HWND) override { return FireButton(GetDefaultButton()); }
    Ze_Result FireEscapeButton(osl::HWND) override { return FireButton(GetEscapeButton()); }
    osl::COLORREF GetDefaultDisableBKColor() override { return 0x00D0D0D0; }
    osl::COLORREF GetDefaultDisableColor() override { return 0x00808080; }
    osl::COLORREF GetDefaultBKColor() override { return 0x00C0C0C0; }
    osl::COLORREF GetDefaultColor() override { return 0; }
    Ze_FontInfo* GetDefaultFontInfo() override { return &defaultFont; }
    Ze_Result OnStateChanged(int state) override {
        states.push_back(state);
        return {};
    }
    void DrawComponents(osl::HDC, int, int) override {}
    osl::HFONT GetFormFont() override { return nullptr; }
    void SetStatus(const Ze_WString&) override {}
    void SetTitle(const Ze_WString& title) override { m_title = title; }
    Ze_Result Reserved40(Ze_Component*, unsigned, osl::POINT) override { return {}; }
    void ShowError(tag_ZE_ERRORMSG* report, int live) override {
        errorBoxes.push_back(Utf8(report->source) + ":" + std::to_string(report->code) + ":" + std::to_string(live));
        errorCodes.push_back(MessageCodes(report->result));
    }
    void OutputMessage(const Ze_WString& line) override { output.push_back(Utf8(line)); }
    Ze_Context* CreateChildContext(Ze_ExprContext* parent, const Ze_WString&, osl::HWND) override {
        auto child = std::make_unique<TestContainer>();
        TestContainer* made = child.get();
        GetChildren().Add(std::move(child));
        made->Set_Form(nullptr);
        made->Init(GetPlatformGlobal(), Ze_WString());
        made->SetParentCtx(parent);
        made->SetHostedChild(1);
        return made;
    }
    int DestroyChildContext(Ze_Context* child) override {
        if (child == nullptr)
            return 1;
        (void)child->FreeContainer();
        return GetChildren().Delete(child);
    }
    osl::HWND GetWindowHandle() override { return nullptr; }
    Ze_Result UpdateFormRect() override { return {}; }
    Ze_Result Close(const Ze_Variant&) override { return {}; }

    // A global of the form's script as text.
    std::string Global(const char16_t* name) {
        Ze_Variant value;
        (void)GetScript()->GetVarValue(name, value);
        return Utf8(value.ToString());
    }
    // Builds a form from document text as a form reply would.
    Ze_Result Load(const std::string& document) {
        return SetFormStream(u"file://test/form.xml", u"test/form.xml", document.data(),
                             static_cast<long>(document.size()));
    }

    Ze_FontInfo defaultFont;
    std::vector<int> states;
    std::vector<std::string> errorBoxes;
    std::vector<std::vector<int>> errorCodes;
    std::vector<std::string> output;

private:
    static Ze_Result FireButton(Ze_ComponentWrapper* button) {
        if (button == nullptr || button->GetHandle() == nullptr)
            return Ze_Result(-1);
        (void)button->FireEvent(ZE_EVENT_ONCLICK);
        return {};
    }
};

// The application registers the fixture library under "FxComponent" for the
// tags "Fx" and "Button", and the sub-form host "FxDiv" for "Div"; the
// libraries are loaded from the fixture directory.
class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ze_DOMElement registry;
        registry.tag = u"Container";
        const std::pair<const char16_t*, const char16_t*> modules[] = {
            {u"Fx", u"FxComponent"}, {u"Button", u"FxComponent"}, {u"Div", u"FxDiv"}};
        for (const auto& [tag, module] : modules) {
            Ze_DOMElement entry;
            entry.tag = u"Component";
            entry.attrs = Attributes({{u"Id", tag}, {u"Name", module}, {u"Module", module}});
            registry.children.Add(entry, nullptr);
        }
        application.SetContainerElement(registry);
        container.Init(&application, Ze_WString());
        Ze_NamedStrList env = Attributes({{u"Version", u"1000"}});
        (void)container.InitContainer(Ze_WString(ZE_COMPONENT_FIXTURE_DIR), &env);
    }

    // The document of a form: variables log and the script, then the form
    // element with its attributes and children.
    static std::string Form(const std::string& script, const std::string& formAttributes,
                            const std::string& children = "") {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Variables><Var Id=\"log\" Value=\"\"/></Variables>"
               "<Script><![CDATA[" +
               script + "]]></Script><Form " + formAttributes + ">" + children + "</Form></Window>";
    }

    // Dispatches what waits in the thread's queue, as the program's loop
    // does between messages (posted tasks, the release of ended objects).
    static void RunLoopOnce() {
        osl::MSG message{};
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE) != 0)
            (void)osl::DispatchMessage(&message);
    }

    Ze_PlatformGlobal application;
    TestContainer container;
};
