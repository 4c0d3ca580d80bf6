// What the windows of the text controls (the edit, the text area, the mask
// edit and the spin's edit) share: the border's window styles, creating
// the "EDIT" child, the colours of an entry field, and the messages they
// all answer alike. Each window keeps its own message map for what differs
// and hands these messages to Ze_EntrySubclass.
#pragma once

#include <optional>

#include "control_brush.h"
#include "control_subclass.h"
#include "osl/controls/edit.h"
#include "osl/types.h"
#include "osl/ui/styles.h"
#include "ze_component.h"

// Adds the styles of the component's border code: none, a modal frame
// (raised), a client edge (sunken), else a plain border.
void ZeEntryBorderStyle(int border, osl::DWORD& style, osl::DWORD& exStyle);
// Creates an "EDIT" child over `rect` once the common controls are ready;
// nullptr without a parent.
osl::HWND ZeCreateEntryWindow(osl::DWORD style, osl::DWORD exStyle, const osl::RECT& rect, osl::HWND parent,
                              int controlId);
// The colour answer of an entry field: its own background (white when
// unset, the button face when disabled and unset) and its real text colour.
osl::LRESULT ZeEntryColor(Ze_Component& component, Ze_ControlBrush& brush, osl::HDC hdc);

// The styles every one-line entry window starts from.
inline constexpr osl::DWORD kZeOneLineEntryStyle =
    osl::WS_CHILD | osl::WS_VISIBLE | osl::WS_CLIPSIBLINGS | osl::WS_TABSTOP | osl::ES_AUTOHSCROLL;

class Ze_EntrySubclass : public Ze_ControlSubclass {
protected:
    ~Ze_EntrySubclass() = default;

    // Creates the "EDIT" child with `style`, disabled when the component is
    // and with its border, and subclasses it; answers it, or null.
    osl::HWND CreateEntry(Ze_Component& component, osl::DWORD style, const osl::RECT& rect, osl::HWND parent,
                          int controlId);
    // Lets the system handle the message first, then runs `then` when
    // `run`; answers what the system answered.
    template <class Then>
    osl::LRESULT AfterSystem(bool run, osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam, Then&& then) {
        const osl::LRESULT answer = CallSystem(message, wParam, lParam);
        if (run)
            then();
        return answer;
    }
    // The focus messages, each after the system's handling: WM_SETFOCUS
    // runs OnFocusEntry when `enter`, WM_KILLFOCUS runs OnFocusExit with the
    // window taking the focus when `exit`; nullopt for any other message.
    std::optional<osl::LRESULT> OnFocusMessage(bool enter, bool exit, osl::UINT message, osl::WPARAM wParam,
                                               osl::LPARAM lParam);
    virtual void OnFocusEntry() {}
    virtual void OnFocusExit(osl::HWND /*next*/) {}
    // A key the form hands over before dispatch: Enter goes to the window
    // itself; with `swallowHighKeys` a key code with bit 0x80 is taken
    // unless it is `spared` (0: none). 1 when the key is taken here.
    osl::LRESULT OnForwardedKey(const osl::MSG* message, bool swallowHighKeys, int spared = 0);

    // The Alt key state (WM_SYSKEYDOWN/UP, when `trackAlt`), the dialog code
    // (all keys) and the reflected colour notifications; nullopt for any
    // other message.
    std::optional<osl::LRESULT> OnEntryMessage(Ze_Component& component, bool trackAlt, osl::UINT message,
                                               osl::WPARAM wParam, osl::LPARAM lParam);
    // What the one-line entries (the edit and the mask edit) answer alike:
    // a character goes to OnCharacter, the pointer messages to the
    // component's events when `live`, a text change to OnTextChange when
    // `live`, then OnEntryMessage with the Alt key followed when `live`;
    // nullopt for any other message.
    std::optional<osl::LRESULT> OnTypingMessage(Ze_Component& component, bool live, osl::UINT message,
                                                osl::WPARAM wParam, osl::LPARAM lParam);

    // A typed character (WM_CHAR); the system's handling unless overridden.
    virtual osl::LRESULT OnCharacter(osl::UINT message, osl::WPARAM wParam, osl::LPARAM lParam) {
        return CallDefault(message, wParam, lParam);
    }
    // The text changed (EN_CHANGE reflected back).
    virtual void OnTextChange() {}

    // The colours the field answers its form with.
    Ze_ControlBrush m_brush;
};
