// The spin's native part: a reflecting container window ("osl.reflector")
// holding the edit and the up-down arrows attached to it. The container
// hands its children's notifications back to them, so the edit follows its
// own EN_CHANGE and colour messages and the arrows their UDN_DELTAPOS.
//
// Ze_SpinEditWin32 filters each key against the range before the edit sees
// it (typing is checked against Max; a value below Min is raised to Min
// when the change is committed), keeps thousands separators while the user
// types, and commits a change through CanChange, the bound column and
// OnChanged when the focus leaves. Ze_SpinWin32 runs the same protocol for
// each arrow press. The rules live in spin_edit_rules.cpp and
// spin_arrows.cpp.
#pragma once

#include <memory>

#include "control_brush.h"
#include "control_subclass.h"
#include "shared/entry_window.h"
#include "spin/spin_native.h"
#include "ze_result.h"
#include "ze_string.h"

class Ze_Spin;
class Ze_SpinContainWin32;

class Ze_SpinEditWin32 final : private Ze_EntrySubclass {
public:
    Ze_SpinEditWin32(Ze_Spin& spin, Ze_SpinContainWin32& container) noexcept : m_spin(spin), m_container(container) {}
    ~Ze_SpinEditWin32();

    osl::HWND Create(osl::HWND parent, int width, int height);
    // EN_CHANGE: follows the text; while committing, runs the change.
    void OnTextChange() override;

    using Ze_EntrySubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT PreTranslate(const osl::MSG* message);
    void OnFocusEntry();
    void OnFocusExit();
    osl::LRESULT OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    osl::LRESULT OnKey(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam);
    // Digits, backspace and Delete on the text with separators shown.
    void EditWithSeparators(unsigned key);
    // A "." typed where the text has one at p > 0 only moves the caret
    // behind it; true when that happened.
    bool SkipToPoint(const Ze_WString& shown, unsigned key);
    void CommitChange(Ze_WString text);
    // The edit's caret and selection, in order.
    void Selection(int& start, int& end);
    void PlaceCaret(int position);

    Ze_Spin& m_spin;
    Ze_SpinContainWin32& m_container;
    bool m_changed = false;
    bool m_committing = false;
    bool m_editable = true;
};

class Ze_SpinWin32 final : private Ze_ControlSubclass {
public:
    Ze_SpinWin32(Ze_Spin& spin, Ze_SpinContainWin32& container) noexcept : m_spin(spin), m_container(container) {}
    ~Ze_SpinWin32();

    osl::HWND Create(osl::HWND parent, int width, int height);
    using Ze_ControlSubclass::GetHandle;

private:
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;
    // UDN_DELTAPOS: one step up (delta > 0) or down.
    void OnStep(int delta);

    Ze_Spin& m_spin;
    Ze_SpinContainWin32& m_container;
};

class Ze_SpinContainWin32 : public Ze_SpinWnd {
public:
    explicit Ze_SpinContainWin32(Ze_Spin* spin) noexcept : m_spin(*spin) {}
    ~Ze_SpinContainWin32() override;

    osl::HWND Create(const osl::RECT& rect, osl::HWND parent, int controlId) override;
    void MoveWindow(const osl::RECT& rect) override;
    void MoveWindow(int x, int y, int width, int height) override;
    void SetEditAlign(int oldAlign, int newAlign) override;
    void SetReadOnly(int readOnly) override;
    void ShowWindow(int visible) override;
    void EnableWindow(int enable) override;
    void SetText(const Ze_WString& text) override;
    void Destroy() override;
    void SetValue(double value) override;
    double GetValue() override;
    void SetRange(int min, int max) override;
    void GetSel(int& start, int& end) override;
    void SetArrowAlign(int oldAlign, int newAlign) override;
    void ChangeFont() override;

    // ---- shared by the edit's and the arrows' rules
    // The edit's text, whole, with separators as shown.
    Ze_WString ShownText() const;
    // text as the edit shows it: with separators when comma display is on.
    Ze_WString Shown(const Ze_WString& text) const;
    // For a bound spin, the saved text becomes the column's text; false
    // (reported) when the dataset or column is missing.
    bool SaveBoundText();
    // CanChange(saved text, text): false when the script refused or failed.
    bool CanChange(const Ze_WString& text);
    // The bound column and OnChanged; false when the binding refused.
    bool ApplyChange(const Ze_WString& text);
    void Report(Ze_Result result);

private:
    void SetStyleBit(osl::HWND window, osl::DWORD bit, bool on);

    Ze_Spin& m_spin;
    osl::HWND m_window = nullptr;
    std::unique_ptr<Ze_SpinEditWin32> m_edit;
    std::unique_ptr<Ze_SpinWin32> m_arrows;
};
