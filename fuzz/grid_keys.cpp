// Keystrokes through the grid editors' typing rules: the first bytes pick
// the edit kind, the digit limit and the decimals, the rest are keys
// (typed characters, Backspace, Delete) with a selection each. Whatever
// arrives, the rules keep the caret inside the text they answer and never
// read outside the text they are given.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "editors/grid_edit_rules.h"

namespace {
constexpr int kKinds[] = {ze_GridEditNormal,      ze_GridEditInteger,    ze_GridEditNumber, ze_GridEditNumChar,
                          ze_GridEditMaskInteger, ze_GridEditMaskNumber, ze_GridEditUpper,  ze_GridEditUpperNum,
                          ze_GridEditLower,       ze_GridEditLowerNum,   ze_GridEditAlpha,  ze_GridEditAlnum,
                          ze_GridEditDate};

bool IsNumberKind(int kind) {
    return kind == ze_GridEditInteger || kind == ze_GridEditNumber || kind == ze_GridEditMaskInteger ||
           kind == ze_GridEditMaskNumber;
}

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size > 4096)
        return 0;
    const int kind = kKinds[data[0] % std::size(kKinds)];
    const int limit = static_cast<int>(data[1] % 20) - 2;
    const int decimals = static_cast<int>(data[2] % 8) - 1;
    std::u16string text;
    int caret = 0;
    for (std::size_t i = 3; i + 1 < size; i += 2) {
        const auto length = static_cast<int>(text.size());
        const int anchor = data[i + 1] % (length + 1);
        Ze_GridTyping typing{text, std::min(anchor, caret), std::max(anchor, caret), kind, limit, decimals};
        const char16_t key = data[i] == 0x7F ? u'\x7F' : static_cast<char16_t>(data[i]);
        int moved = caret;
        if (IsNumberKind(kind)) {
            const auto typed =
                key == u'\x7F' ? ZeGridNumEditDelete(typing, moved) : ZeGridNumEditType(typing, key, moved);
            if (typed) {
                text = *typed;
                Check(moved >= 0 && moved <= static_cast<int>(text.size()));
                caret = moved;
                int stripped = caret;
                const std::u16string plain = ZeGridStripSeparators(text, stripped);
                Check(stripped >= 0 && stripped <= static_cast<int>(plain.size()));
            }
        } else if (key != u'\x7F' && key != u'\b' && ZeGridEditAdmits(kind, key, decimals)) {
            const char16_t folded = ZeGridEditFoldCase(kind, key);
            if (ZeGridTextEditAccepts(typing, folded)) {
                text.replace(static_cast<std::size_t>(typing.selStart),
                             static_cast<std::size_t>(typing.selEnd - typing.selStart), 1, folded);
                caret = typing.selStart + 1;
            }
        }
        (void)ZeGridIntegerDigits(kind, text);
        (void)ZeGridNumberFits(kind, text, limit, decimals);
    }
    return 0;
}
