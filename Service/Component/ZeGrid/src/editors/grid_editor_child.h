// Ze_GridEditorChild: what the host's three editor windows share. Each is
// a subclassed system control, child of the host: it tells the grid when
// the focus comes from or goes to a window outside the grid, wants every
// key, and keeps some keys from the form's key handling when the program
// offers them (WM_FORWARDMSG), re-sending them to itself.
#pragma once

#include <string>

#include "control_subclass.h"
#include "editors/grid_edit_rules.h"
#include "osl/ui/ime.h"
#include "osl/ui/messages.h"

// The whole text of a window (empty for none).
std::u16string ZeGridWindowText(osl::HWND window);
// The selection of an edit control, start before end.
void ZeGridEditSelection(osl::HWND edit, int& start, int& end);

class Ze_GridEditor;

// An editor's input method taken away while it has the focus, and given
// back when it loses it.
class Ze_GridImeDetach {
public:
    void Detach(osl::HWND window);
    void Reattach(osl::HWND window);

private:
    osl::HIMC m_saved = nullptr;
    bool m_detached = false;
};

class Ze_GridEditorChild : protected Ze_ControlSubclass {
public:
    using Ze_ControlSubclass::GetHandle;
    // Hides the window, if it exists.
    void Hide() const;
    // Ends the window.
    void Destroy();

protected:
    explicit Ze_GridEditorChild(Ze_GridEditor& host) : m_host(host) {}
    ~Ze_GridEditorChild() = default;

    // Makes the window of class over the host; false when it cannot be made.
    bool Make(const char16_t* windowClass, osl::DWORD style, int controlId);
    osl::LRESULT OnMessage(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) override;

    // What a key meets: the window's text (kept in text, which the
    // answer views), its selection and the cell's kind, limit and decimals.
    Ze_GridTyping Typing(std::u16string& text) const;

    // The WM_KEYDOWN keys kept from the form when they are forwarded.
    virtual bool Keeps(osl::WPARAM key) const = 0;
    virtual osl::LRESULT OnKeyDown(osl::WPARAM key, osl::LPARAM lParam) = 0;
    virtual osl::LRESULT OnChar(osl::WPARAM ch, osl::LPARAM lParam) { return CallDefault(osl::WM_CHAR, ch, lParam); }
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    // Any other message.
    virtual osl::LRESULT OnOther(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        return CallDefault(message, wParam, lParam);
    }

    Ze_GridEditor& m_host;
};
