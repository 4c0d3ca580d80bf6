// Ze_ListBoxWin32: the list box's native part, a child window of the system
// class "LISTBOX" subclassed so that items keep the order they are added
// in, the horizontal scroll range grows with the widest item, a pick or a
// double tap becomes the list box's state and events (undone and reported
// when the bound column refuses it), and the list is coloured from the list
// box's colours.
#pragma once

#include "control_brush.h"
#include "control_subclass.h"
#include "listbox/listbox_native.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/ui/window.h"
#include "ze_result.h"

class Ze_ListBox;

class Ze_ListBoxWin32 : public Ze_ListBoxNative, private Ze_ControlSubclass {
public:
    explicit Ze_ListBoxWin32(Ze_ListBox* list) noexcept : m_list(list) {}
    ~Ze_ListBoxWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    int GetCurSel() override;
    void SetCurSel(int index) override;
    void ResetContent() override;
    void AddString(const Ze_WString& text) override;
    void SetRedraw(int on) override;
    void SetBorder(int) override {}

    using Ze_ControlSubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    // A pick (LBN_SELCHANGE) or a double tap (LBN_DBLCLK).
    osl::LRESULT OnPick(bool doubleTap);
    void WidenExtent(const char16_t* text);
    osl::LRESULT OnColor(osl::HDC hdc);
    void Report(Ze_Result result);

    Ze_ListBox* m_list;
    Ze_ControlBrush m_brush;
};
