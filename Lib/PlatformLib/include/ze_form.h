// Ze_Form: the component that stands for a form window. The context builds
// it from the form element of a form definition; it carries the title,
// status text and version, the form's geometry and font, the three form
// methods and the form events the context fires. Its native window belongs
// to the container that shows the form and is reached through a
// window-handle object.
#pragma once

#include <memory>

#include "osl/types.h"
#include "ze_component.h"

// A window-handle object whose window operations do nothing.
class Ze_WindowHandleBase {
public:
    Ze_WindowHandleBase() = default;
    Ze_WindowHandleBase(const Ze_WindowHandleBase&) = delete;
    Ze_WindowHandleBase& operator=(const Ze_WindowHandleBase&) = delete;
    virtual ~Ze_WindowHandleBase();

    virtual int IsChildWindow();
    virtual void GetWindowRect(osl::RECT* rect);
    virtual void GetClientRect(osl::RECT* rect);
    virtual int Reserved3();
    virtual int Reserved4();
    virtual osl::HWND GetHandle();
    virtual void SetHandle(osl::HWND window);

protected:
    osl::HWND m_window = nullptr;
};

// The form's window: a child window of the form view, or a popup's own.
class Ze_FormWindowHandle : public Ze_WindowHandleBase {
public:
    // 1 when the window has the WS_CHILD style.
    int IsChildWindow() override;
    void GetWindowRect(osl::RECT* rect) override;
    void GetClientRect(osl::RECT* rect) override;
};

class Ze_Form : public Ze_Component {
public:
    Ze_Form();
    ~Ze_Form() override;

    Ze_Result GetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          Ze_Variant& out) override;
    Ze_Result SetProperty(Ze_VarObjectCtx* ctx, const char16_t* name, const Ze_VariantList* args,
                          const Ze_Variant& value) override;
    Ze_Result InitObject(Ze_Context* context) override;
    Ze_Result FreeObject() override;
    Ze_Result FreeComponent() override;
    Ze_Result CreateComponent(const char16_t* id, const Ze_NamedStrList* attrs, const Ze_DOMElement* element,
                              int controlId, int designTime) override;
    Ze_Result Action(const char16_t* name, int kind, const Ze_VariantList* args, Ze_Variant* ret) override;
    Ze_Result LoadEnv(const Ze_NamedStrList* attrs) override;
    Ze_Context* GetSelfContainer() override;
    void ChangeFont() override;
    Ze_Result ReqCache(Ze_NamedStrList& list) override;

    const Ze_WString& GetTitle() const noexcept { return m_title; }
    void GetTitle(Ze_Variant& out) const;
    void GetStatus(Ze_Variant& out) const;
    void SetTitle(const Ze_Variant& value);
    void SetStatus(const Ze_Variant& value);
    // Keeps the form's rectangle equal to the window that shows it.
    void SetRect(osl::RECT& rect);
    Ze_Result SetLeft(const Ze_Variant& value);
    Ze_Result SetTop(const Ze_Variant& value);
    Ze_Result SetRight(const Ze_Variant& value);
    Ze_Result SetBottom(const Ze_Variant& value);
    Ze_Result SetWidth(const Ze_Variant& value);
    Ze_Result SetHeight(const Ze_Variant& value);

private:
    // A popup form's rectangle follows its window, which the user may move.
    void ReloadRectFromWindow();

    std::unique_ptr<Ze_FormWindowHandle> m_windowHandle;
    Ze_WString m_title;
    Ze_WString m_status;
    Ze_WString m_ver;
};
