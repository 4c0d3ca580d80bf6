// Ze_DivHandler: the div, a rectangle of a form that shows a sub-form. The
// sub-form lives in a child context made for the div's window, and the div
// is that context's form: the sub-form's components are children of the
// div window, its form events are the div's events, and its components
// asking for their form get the div. The sub-form comes inline (the div's
// own child elements, or Contents set to XML text) or from Url, downloaded
// as "OrvaScript" through the holding context's script loader.
#pragma once

#include <functional>
#include <memory>

#include "div/div_window.h"
#include "load_receiver_guard.h"
#include "subform/subform_host.h"
#include "subform/subform_load_receiver.h"

class Ze_DivHandler : public Ze_SubFormHost<Ze_DivHandler, Ze_DivWindow>, public Ze_SubFormLoadReceiver {
public:
    // Makes the div's window object; tests may give their own.
    using WindowFactory = std::function<std::unique_ptr<Ze_DivWindow>(Ze_DivHandler&)>;

    Ze_DivHandler();
    explicit Ze_DivHandler(WindowFactory makeWindow);
    ~Ze_DivHandler() override;

    // A fresh load of Url, after the caller has returned.
    void Reload() override;
    Ze_Result SetContents(Ze_WString& text) override;
    Ze_Result SetContents(const Ze_DOMElement* element) override;
    const Ze_XmlDOM* GetContents() override { return &GetContentsDocument(); }
    Ze_Result GetContents(Ze_WString& text) override;
    Ze_Result OnDefaultProperty() override;
    Ze_Result GetDefaultBorderValue(Ze_WString& border) override;

    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result OnAfterCreate() override;
    // A Contents write keeps the messages of its parse and build.
    Ze_Result SetProperty(Ze_VarObjectCtx* context, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;

    // (Re)loads the sub-form from Url: ends the shown sub-form (it may
    // refuse, which keeps it) and drops a load still under way, then starts
    // the download. Nothing for an empty Url; a download that cannot start
    // is reported to the holding form and returned.
    virtual Ze_Result LoadUrl();

    Ze_DivWindow* GetDivWindow() const noexcept { return m_window.get(); }
    const Ze_WString& GetUrl() const noexcept { return m_url; }
    const Ze_WString& GetPlacement() const noexcept { return m_placement; }

private:
    Ze_WString SubFormHostId() override { return GetComponentId(); }
    osl::HWND SubFormWindowHandle() const override { return m_window != nullptr ? m_window->GetHandle() : nullptr; }
    // A failed swap is reported to the holding form.
    void ReportSwapFailure(Ze_Result& result) override;
    void DropLoadInFlight() override;
    Ze_Context* LoadHolder() const override { return GetContext(); }
    void ForgetUrl() override { m_url.Empty(); }
    // The finished download is built in the child context, then repainted.
    Ze_Context* SubFormContext() const override { return GetChildContext(); }
    void OnSubFormBuilt() override;

    WindowFactory m_makeWindow;
    Ze_WString m_placement{u"normal"};
    Ze_WString m_url;
    // A download still under way must not come back to a div that is gone.
    Ze_LoadReceiverGuard m_loadGuard{*this, *this};
};
