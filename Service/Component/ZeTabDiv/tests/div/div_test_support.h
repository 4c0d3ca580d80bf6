// A div on a stub form whose context makes stub child contexts, as the
// program's container makes hosted ones: the div's window is real, its
// sub-form's context records the events it receives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "context_test_support.h"
#include "div/div.h"
#include "osl/ui/message_loop.h"

class HostContext : public StubContext {
public:
    Ze_Context* CreateChildContext(Ze_ExprContext*, const Ze_WString&, osl::HWND hosting) override {
        child = std::make_unique<StubContext>();
        child->window = hosting;
        child->SetParentCtx(this);
        child->SetHostedChild(1);
        child->SetPlatformGlobal(GetPlatformGlobal());
        return child.get();
    }
    int DestroyChildContext(Ze_Context* going) override {
        if (going != nullptr && going == child.get())
            child.reset();
        return 1;
    }
    std::unique_ptr<StubContext> child;
};

class DivTest : public FormTestOf<HostContext> {
protected:
    void TearDown() override {
        div.reset();
        FormTestOf<HostContext>::TearDown();
    }

    // A div of the form from the attributes, with inline contents when the
    // text is not empty (the Contents element of its definition).
    Ze_Result MakeDiv(const Ze_NamedStrList& attrs, const char16_t* contents = u"") {
        div.reset(std::make_unique<Ze_DivHandler>().release());
        (void)div->InitObject(&context);
        Ze_XmlDOM definition(1, 1, 0);
        const Ze_WString text(contents);
        if (!text.IsEmpty())
            (void)definition.Load(static_cast<const char16_t*>(text), text.GetLength());
        const Ze_DOMElement* element = definition.Count() > 0 ? definition.GetItem(0) : nullptr;
        return div->SuperCreateComponent(u"d", &attrs, element, 10, 0);
    }
    osl::HWND Window() const { return div->GetDivWindow() != nullptr ? div->GetDivWindow()->GetHandle() : nullptr; }
    // Takes the load messages posted to the div window; their number.
    int TakeLoadRequests() {
        int count = 0;
        osl::MSG message{};
        while (osl::PeekMessage(&message, Window(), WM_SUBFORM_LOAD, WM_SUBFORM_LOAD, osl::PM_REMOVE) != 0)
            ++count;
        return count;
    }
    // Dispatches the contents swaps posted to the div window; their number.
    int RunContentsSwaps() {
        int count = 0;
        osl::MSG message{};
        while (osl::PeekMessage(&message, Window(), WM_SUBFORM_CONTENTS, WM_SUBFORM_CONTENTS, osl::PM_REMOVE) != 0) {
            (void)osl::DispatchMessage(&message);
            ++count;
        }
        return count;
    }
    Ze_Result Write(const char16_t* name, const Ze_Variant& value) {
        return div->SetProperty(nullptr, name, nullptr, value);
    }
    std::string Read(const char16_t* name) {
        Ze_Variant value;
        (void)div->GetProperty(nullptr, name, nullptr, value);
        return Utf8(value.ToString());
    }
    StubContext& Child() { return *context.child; }

    std::unique_ptr<Ze_DivHandler, DestroyComponentDelete> div;
};
