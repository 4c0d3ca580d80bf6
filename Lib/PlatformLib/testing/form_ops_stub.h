// Inert versions of a form context's own program operations: fixed
// default colours and font, no window, no drawing, no child contexts, no
// components made by the program, errors and output dropped. With
// StubContextOps below them a test or benchmark context is complete and
// overrides only what it records.
#pragma once

#include "program_ops_stub.h"
#include "ze_form.h"

template <class Base>
class StubFormOps : public StubContextOps<Base> {
public:
    Ze_Result GetContextPath(Ze_WString& path) override {
        path = u"stub";
        return {};
    }
    osl::COLORREF GetDefaultDisableBKColor() override { return 0x00D0D0D0; }
    osl::COLORREF GetDefaultDisableColor() override { return 0x00808080; }
    osl::COLORREF GetDefaultBKColor() override { return 0x00C0C0C0; }
    osl::COLORREF GetDefaultColor() override { return 0x00000000; }
    Ze_FontInfo* GetDefaultFontInfo() override { return &defaultFont; }
    osl::HFONT GetFormFont() override {
        return this->GetForm() != nullptr ? static_cast<osl::HFONT>(this->GetForm()->GetFont()) : nullptr;
    }
    void SetStatus(const Ze_WString&) override {}
    void SetTitle(const Ze_WString& title) override { this->m_title = title; }
    Ze_Result Reserved40(Ze_Component*, unsigned, osl::POINT) override { return {}; }
    osl::HWND GetWindowHandle() override { return nullptr; }
    Ze_Result Close(const Ze_Variant&) override { return {}; }
    Ze_Result CreateComponent(const Ze_WString&, const Ze_WString&, const Ze_WString&, const Ze_NamedStrList*,
                              const Ze_DOMElement*, const Ze_WString*, int) override {
        return Ze_Result(-1);
    }
    using StubContextOps<Base>::CreateComponent;
    Ze_Result FireDefaultButton(osl::HWND) override { return Ze_Result(-1); }
    Ze_Result FireEscapeButton(osl::HWND) override { return Ze_Result(-1); }
    Ze_Result OnStateChanged(int) override { return {}; }
    void DrawComponents(osl::HDC, int, int) override {}
    void ShowError(tag_ZE_ERRORMSG*, int) override {}
    void OutputMessage(const Ze_WString&) override {}
    Ze_Context* CreateChildContext(Ze_ExprContext*, const Ze_WString&, osl::HWND) override { return nullptr; }
    int DestroyChildContext(Ze_Context*) override { return 1; }
    Ze_Result UpdateFormRect() override { return {}; }

    Ze_FontInfo defaultFont;
};
