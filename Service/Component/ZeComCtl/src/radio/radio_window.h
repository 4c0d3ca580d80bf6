// Ze_RadioWin32: one item of a radio group, a "BUTTON" window with the
// automatic radio style, subclassed so that a click becomes a value change
// of the group (asked of the binding, written to it, reported through
// OnChanged), the focus entering or leaving the group fires the group's
// OnFocus and OnKillFocus once, and the arrow keys move the focus round
// the items.
#pragma once

#include "control_brush.h"
#include "control_subclass.h"
#include "radio/radio_item_native.h"
#include "ze_result.h"

class Ze_Radio;

class Ze_RadioWin32 : public Ze_RadioItemNative, private Ze_ControlSubclass {
public:
    explicit Ze_RadioWin32(Ze_Radio* group) noexcept : m_group(group) {}
    ~Ze_RadioWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId, int first) override;
    void Destroy() override;
    void SetAlign(int oldAlign, int newAlign) override;
    void SetAppearance(const Ze_WString& appearance) override;
    void SetText(const Ze_WString& text) override;
    void SetRedraw(int on) override;
    void SetFont(osl::HFONT font) override;
    void Move(const osl::RECT& rect) override;
    void Show(int on) override;
    void Enable(int on) override;
    void Invalidate(int erase) override;
    void SetFocus() override;
    void SetCheck(int on) override;
    void InvalidateRect(osl::HWND window, const osl::RECT& rect) override;
    osl::HWND GetHandle() const override { return m_window; }

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void OnClick();
    void OnFocusEntry();
    void OnFocusExit();
    osl::LRESULT OnColor(osl::HDC hdc);
    bool GroupLive() const;

    Ze_Radio* m_group;
    Ze_ControlBrush m_brush;
    bool m_focusFromOutside = true;
};
