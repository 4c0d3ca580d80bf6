// Ze_CheckBoxWin32: the check box's native part, a child window of the
// system class "BUTTON" in automatic check box style, subclassed so that a
// click reaches the component's value rule, focus, key and mouse messages
// are reported, and the reflected colour request is answered from the
// component's colours.
#pragma once

#include "check_box/check_box_native.h"
#include "control_brush.h"
#include "control_subclass.h"
#include "osl/types.h"
#include "osl/ui/window.h"

class Ze_CheckBox;

class Ze_CheckBoxWin32 : public Ze_CheckBoxNative, private Ze_ControlSubclass {
public:
    explicit Ze_CheckBoxWin32(Ze_CheckBox* box) noexcept : m_box(box) {}
    ~Ze_CheckBoxWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void Enable(int on) override;
    void SetAlign(int oldAlign, int newAlign) override;
    void SetAppearance(const Ze_WString& appearance) override;
    void SetCaption(const Ze_WString& text) override;
    void SetCheck(int value) override;

    using Ze_ControlSubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT OnColor(osl::HDC hdc);

    Ze_CheckBox* m_box;
    Ze_ControlBrush m_brush;
};
