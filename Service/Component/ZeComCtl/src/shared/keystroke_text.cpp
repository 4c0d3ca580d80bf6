// After-texts of typed characters: the base's rule for every code but the
// full stop, which the base would take for the Delete key; and Enter in a
// multi-line edit, which breaks the line with CR LF.
#include "shared/keystroke_text.h"

#include <algorithm>

#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"

namespace {
// The text with `insert` in place of the window's selection (the end of
// the text without a window).
Ze_WString ReplacingSelection(Ze_Component& component, const Ze_WString& text, const char16_t* insert) {
    const int length = text.GetLength();
    int start = length;
    int end = length;
    const auto window = static_cast<osl::HWND>(const_cast<void*>(component.GetHandle()));
    if (window != nullptr)
        osl::SendMessage(window, osl::EM_GETSEL, reinterpret_cast<osl::WPARAM>(&start),
                         reinterpret_cast<osl::LPARAM>(&end));
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (end < start)
        std::swap(start, end);
    Ze_WString after = text;
    if (end > start)
        after.Delete(start, end - start);
    after.Insert(start, insert);
    return after;
}
}  // namespace

Ze_WString ZeTextAfterCharacter(Ze_Component& component, const Ze_WString& text, unsigned character) {
    if (character != static_cast<unsigned>(osl::VK_DELETE))
        return component.GetAfterText(text, character, -1, -1);
    const char16_t typed[] = {static_cast<char16_t>(character), u'\0'};
    return ReplacingSelection(component, text, typed);
}

Ze_WString ZeTextAfterLineBreak(Ze_Component& component, const Ze_WString& text) {
    return ReplacingSelection(component, text, u"\r\n");
}
