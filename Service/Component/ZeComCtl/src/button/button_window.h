// Ze_ButtonWin32: the button's native part, a child window of the system
// class "BUTTON" in owner-draw style, subclassed so that the button reacts
// to the notifications its form reflects back to it (click, draw, colour)
// and reports focus, key and mouse messages to its component.
#pragma once

#include "button/button_native.h"
#include "control_brush.h"
#include "control_subclass.h"
#include "osl/types.h"
#include "osl/ui/window.h"
#include "ze_result.h"

class Ze_Button;

class Ze_ButtonWin32 : public Ze_ButtonNative, private Ze_ControlSubclass {
public:
    explicit Ze_ButtonWin32(Ze_Button* button) noexcept : m_button(button) {}
    ~Ze_ButtonWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void SetCursorName(const Ze_WString&) override { m_cursor = nullptr; }
    void DestroyControl() override;
    void BeginPaint(short) override {}
    void EndPaint(short) override {}

    using Ze_ControlSubclass::GetHandle;
    bool IsPressed() const noexcept { return m_pressed; }

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    void OnSetFocus();
    void OnKillFocus(osl::HWND next);
    void OnClicked();
    osl::LRESULT OnColor(osl::HDC hdc);
    // Hands a failed report to the component's error path.
    void Report(Ze_Result result);

    Ze_Button* m_button;
    Ze_ControlBrush m_brush;
    osl::HCURSOR m_cursor = nullptr;
    bool m_pressed = false;
};
