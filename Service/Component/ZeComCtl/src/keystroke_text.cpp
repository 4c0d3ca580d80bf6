// After-texts of typed characters: the base's rule for every code but the
// full stop, which the base would take for the Delete key.
#include "keystroke_text.h"

#include <algorithm>

#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"

Ze_WString ZeTextAfterCharacter(Ze_Component& component, const Ze_WString& text, unsigned character) {
    if (character != static_cast<unsigned>(osl::VK_DELETE))
        return component.GetAfterText(text, character, -1, -1);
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
    after.Insert(start, static_cast<char16_t>(character));
    return after;
}
