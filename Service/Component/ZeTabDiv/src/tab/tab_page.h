// ZeTabPage: the component under one tab of a tab component, made only by
// its tab from a "TabPage" element. It owns a window (a child of the tab
// control) and a child context whose form is the page itself; the page
// shows a sub-form in it, built inline from its element's children or
// downloaded from its Url ("OrvaScript") when first shown, or at once with
// the tab's PreLoad. The sub-form's form events are the page's events.
#pragma once

#include <functional>
#include <memory>

#include "subform/subform_host.h"
#include "tab/tab_page_window.h"

class Ze_Tab;

class ZeTabPage : public Ze_SubFormHost<ZeTabPage, Ze_TabPageWindow> {
public:
    // Makes the page's window object; tests may give their own.
    using WindowFactory = std::function<std::unique_ptr<Ze_TabPageWindow>(Ze_Tab&, ZeTabPage&)>;

    explicit ZeTabPage(Ze_Tab& tab);
    ZeTabPage(Ze_Tab& tab, const WindowFactory& makeWindow);
    ~ZeTabPage() override;

    // A Contents write keeps the messages of its parse and build.
    Ze_Result SetProperty(Ze_VarObjectCtx* context, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    // A fresh load of Url, after the caller has returned.
    void Reload() override;
    Ze_Result SetContents(Ze_WString& text) override;
    using Ze_Component::SetContents;
    const Ze_XmlDOM* GetContents() override { return nullptr; }
    Ze_Result GetContents(Ze_WString& text) override;
    Ze_Result OnDefaultProperty() override { return {}; }
    // The sub-form has started: the tab checks whether all pages are ready.
    Ze_Result OnDownLoadCompleted() override;
    int CheckCanStartScript() override { return 1; }
    int CanStartScript() override;
    const void* GetHandle() override;
    void Refresh(int erase) override;
    Ze_Result ReqCache(Ze_NamedStrList&) override { return {}; }
    // The window is made here but not attached: the tab places, shows and
    // hides it.
    Ze_Result CreateNativeWindow(int controlId, osl::HWND& window) override;
    Ze_Result DestroyNativeWindow() override;
    Ze_Result OnAfterCreate() override;
    Ze_Result SetPropertyById(int id, const Ze_VariantList* args, const Ze_Variant& value) override;
    Ze_Result GetPropertyById(int id, const Ze_VariantList* args, Ze_Variant& out) override;
    Ze_Result SaveXML(Ze_DOMElement&, const char16_t*) override { return {}; }
    void GetWorkArea(osl::SIZE& size) const override;

    // The page's rectangle as the tab placed it, without moving anything.
    void TakeRect(const osl::RECT& rect) noexcept { SetStoredRect(rect); }
    Ze_Tab& GetTab() const noexcept { return m_tab; }
    Ze_TabPageWindow* GetPageWindow() const noexcept { return m_window.get(); }

private:
    Ze_WString SubFormHostId() override { return GetID(); }
    osl::HWND SubFormWindowHandle() const override { return m_window != nullptr ? m_window->GetHwnd() : nullptr; }
    // A failed swap goes to the page's OnError.
    void ReportSwapFailure(Ze_Result& result) override { FireOnError(result); }
    // The page's download is requested from the tab's context.
    void DropLoadInFlight() override;
    Ze_Context* LoadHolder() const override;
    void ForgetUrl() override;
    // A label or image change repaints the page.
    void Repaint();

    Ze_Tab& m_tab;
};
