// Ze_ComboWin32: the combo's native part, a child window of the system
// class "COMBOBOX" subclassed so that it fills and sizes the list for the
// combo, turns selection, drop-down and close-up notifications into the
// combo's events, commits the typed text of an editable combo on Enter or
// when the focus leaves, and colours itself from the combo's colours.
#pragma once

#include <optional>

#include "combo/combo_native.h"
#include "control_brush.h"
#include "control_subclass.h"
#include "osl/gdi/gdi_defs.h"
#include "osl/ui/window.h"
#include "ze_result.h"

class Ze_Combo;

class Ze_ComboWin32 : public Ze_ComboNative, private Ze_ControlSubclass {
public:
    explicit Ze_ComboWin32(Ze_Combo* combo) noexcept : m_combo(combo) {}
    ~Ze_ComboWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void SetCurSel(int index) override;
    int GetCurSel() override;
    void ResetContent() override;
    void SetLocale(unsigned codePage) override;
    void AddString(const Ze_WString& text) override;
    void SetEditable(int flag) override;
    void SetText(const Ze_WString& text) override;
    void SetRedraw(int on) override;
    void SetItemHeight(int height) override;
    void ResizeDropDown(const osl::RECT& rect, int repaint) override;
    void ShowDropDown() override;
    void UpdateDroppedWidth() override;
    void CommitTyped() override;
    std::optional<Ze_WString> PendingText() const override;
    void DropPending() override;

    using Ze_ControlSubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT OnColor(osl::HDC hdc);
    osl::LRESULT OnForwardMsg(const osl::MSG* message);
    osl::LRESULT OnNotification(osl::WORD code);
    // True when the point of a pointer message lies in the field, not in the
    // room the closed list leaves to the windows underneath.
    bool InField(osl::LPARAM lParam) const;
    void Report(Ze_Result result);

    // ---- the rules (combo_window_events.cpp)
    void OnFocusGained();
    void OnFocusLost(osl::HWND next);
    void OnKeyDown(osl::WPARAM key);
    void OnEditChange();
    void OnSelectionChange();
    void OnCloseUp();
    // The typed text becomes Value and, looked up, OnChanged's text; it is
    // written once, even when a handler of that write asks again.
    Ze_Result CommitTypedText();

    Ze_Combo* m_combo;
    Ze_ControlBrush m_brush;
    bool m_textEdited = false;
    bool m_editAllowed = true;
    // The field reports the focus both by message and by notification;
    // each change of focus is handled once.
    bool m_focused = false;
};
