// Ze_ComponentWindow: the component's wrapper around its native window. It
// holds the handle and turns each state change of the component into one
// window call, and carries the default firing of key and mouse events with
// their bubbling to the form. Deleting the wrapper never destroys the
// window; only DestroyWindow does. Internal to the platform library.
#pragma once

#include "osl/gdi/gdi_defs.h"
#include "osl/types.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Component;
class Ze_Variant;

class Ze_ComponentWindow {
public:
    explicit Ze_ComponentWindow(Ze_Component* owner) noexcept : m_owner(owner) {}
    Ze_ComponentWindow(const Ze_ComponentWindow&) = delete;
    Ze_ComponentWindow& operator=(const Ze_ComponentWindow&) = delete;

    virtual ~Ze_ComponentWindow();
    virtual Ze_Result Init();
    virtual osl::HWND GetHandle() const;
    virtual Ze_Result Attach(osl::HWND window);
    virtual Ze_Result Enable(osl::BOOL enable);
    virtual Ze_Result Show(int command);
    virtual Ze_Result SetText(const Ze_WString& text);
    // The whole window text, however long.
    virtual Ze_Result GetText(Ze_WString& text);
    virtual Ze_Result SetFont(osl::HFONT font);
    virtual Ze_Result SetFocus(osl::HWND window);
    virtual Ze_Result GetSel(int* start, int* end);
    virtual Ze_Result Reserved11();
    virtual Ze_Result MoveWindow(int x, int y, int width, int height, osl::BOOL repaint);
    virtual osl::HWND GetFocus();
    virtual Ze_Result DestroyWindow();
    virtual Ze_Result SetRedraw(osl::BOOL on);
    virtual Ze_Result SetBorder(int code);
    virtual Ze_Result Reserved17();
    virtual Ze_Result BringToTop();
    virtual Ze_Result Invalidate(osl::BOOL erase);
    virtual Ze_Result InvalidateRect(const osl::RECT* rect, osl::BOOL erase);
    virtual Ze_Result Reserved21();
    virtual int GetFontHeight();
    virtual Ze_Result GetFontFaceName(Ze_WString& name);
    virtual Ze_Result FireDefaultKeyDown(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual Ze_Result FireDefaultRButtonDown(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual Ze_Result FireDefaultMouseMove(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual Ze_Result FireDefaultMouseLeave(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    virtual Ze_Result Draw(osl::HDC hdc, int x, int y);
    virtual Ze_Result Reserved29();

private:
    // How a form takes a point event bubbling up from one of its controls.
    using SenderPointHandOn = Ze_Result (Ze_Component::*)(Ze_Variant&, osl::POINT&);

    // The owner's context has a form component.
    bool HasForm() const;
    // Fires a right-click or mouse-move event with the point of lParam and
    // hands it to the form when no script handled it.
    Ze_Result FirePointEvent(int eventId, osl::LPARAM lParam, SenderPointHandOn handOn);

    osl::HWND m_window = nullptr;
    Ze_Component* m_owner;
};
