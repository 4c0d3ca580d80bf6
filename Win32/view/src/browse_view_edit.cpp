// The menu's edit commands on the main view: copy, cut, undo and paste go
// to the focused window when it is an edit control, and are offered only
// when they can act (a selection to copy, cut or undo over; text on the
// clipboard and an edit that may change for paste).
#include "osl/controls/edit.h"
#include "osl/ui/clipboard.h"
#include "osl/ui/input.h"
#include "osl/ui/message_loop.h"
#include "ze_browseview.h"

namespace {

// The framework's ids of the edit commands.
constexpr osl::UINT kEditCopy = 0xE122;
constexpr osl::UINT kEditCut = 0xE123;
constexpr osl::UINT kEditPaste = 0xE125;
constexpr osl::UINT kEditUndo = 0xE12B;
// The class name is read into this many characters, its end included.
constexpr int kClassNameBuffer = 6;

// The focused window when it is an edit control, else null.
osl::HWND FocusedEdit() {
    const osl::HWND focus = osl::GetFocus();
    if (focus == nullptr)
        return nullptr;
    char16_t name[kClassNameBuffer] = {};
    (void)osl::GetClassName(focus, name, kClassNameBuffer);
    return Ze_WString(name).CompareNoCase(u"Edit") == 0 ? focus : nullptr;
}

bool HasSelection(osl::HWND edit) {
    int start = 0;
    int end = 0;
    (void)osl::SendMessage(edit, osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start),
                           reinterpret_cast<osl::LPARAM>(&end));
    return start != end;
}

bool ClipboardHasText() {
    return osl::IsClipboardFormatAvailable(osl::CF_UNICODETEXT) != 0;
}

bool CanPasteInto(osl::HWND edit) {
    const auto style = static_cast<osl::DWORD>(osl::GetWindowLong(edit, osl::GWL_STYLE));
    return (style & osl::ES_READONLY) == 0 && ClipboardHasText();
}

}  // namespace

void Ze_BrowseView::AddEditCommands() {
    const struct {
        osl::UINT id;
        osl::UINT message;
    } selectionCommands[] = {{kEditCopy, osl::WM_COPY}, {kEditCut, osl::WM_CUT}, {kEditUndo, osl::EM_UNDO}};
    for (const auto& command : selectionCommands) {
        AddCommand(command.id, [message = command.message] {
            if (const osl::HWND edit = FocusedEdit(); edit != nullptr)
                (void)osl::SendMessage(edit, message, 0, 0);
        });
        AddCommandUpdate(command.id, [](osl::CCmdUI& state) {
            const osl::HWND edit = FocusedEdit();
            state.Enable(edit != nullptr && HasSelection(edit) ? osl::TRUE : osl::FALSE);
        });
    }
    AddCommand(kEditPaste, [] {
        if (const osl::HWND edit = FocusedEdit(); edit != nullptr && ClipboardHasText())
            (void)osl::SendMessage(edit, osl::WM_PASTE, 0, 0);
    });
    AddCommandUpdate(kEditPaste, [](osl::CCmdUI& state) {
        const osl::HWND edit = FocusedEdit();
        state.Enable(edit != nullptr && CanPasteInto(edit) ? osl::TRUE : osl::FALSE);
    });
}
