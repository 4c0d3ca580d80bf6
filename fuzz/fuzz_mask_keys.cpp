// Random mask edits: the first bytes choose the mode and the settings, then
// a mask, a starting text and a run of keys follow, separated by 0xFF.
// Formatting a shown text again must not change its length (String mode:
// not at all); whatever is typed, the engine must answer a caret inside
// the text and keep a String-mode text the template's length.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mask_edit/mask_keys.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// The next piece of input up to a 0xFF byte, one UTF-16 unit per byte.
Ze_WString Piece(const std::uint8_t*& data, const std::uint8_t* end) {
    Ze_WString piece;
    while (data < end && *data != 0xFF)
        piece += static_cast<char16_t>(*data++);
    if (data < end)
        ++data;
    return piece;
}

// Keys: most bytes are themselves; 0x7F is the Delete key, and 0xFE sets a
// selection from the next two bytes, one past either end at most.
void TypeKeys(const Ze_MaskRules& rules, Ze_MaskEditState& state, const std::uint8_t* data, const std::uint8_t* end) {
    for (; data < end; ++data) {
        const std::uint8_t key = *data;
        const int length = state.text.GetLength();
        if (key == 0xFE && data + 2 < end) {
            state.selStart = data[1] % (length + 2) - 1;
            state.selEnd = data[2] % (length + 2) - 1;
            data += 2;
            continue;
        }
        const Ze_MaskKeyResult result =
            key == 0x7F ? ZeMaskOnDelete(rules, state) : ZeMaskOnChar(rules, state, static_cast<char16_t>(key));
        switch (result.action) {
        case Ze_MaskKeyResult::kSwallow: break;
        case Ze_MaskKeyResult::kDefault:
            state = ZeMaskEditDefault(state, static_cast<char16_t>(key));
            Check(state.selStart >= 0 && state.selStart <= state.text.GetLength());
            break;
        case Ze_MaskKeyResult::kApply:
            Check(result.caret >= 0 && result.caret <= result.text.GetLength());
            if (rules.stringMode)
                Check(result.text.GetLength() == rules.maskTemplate.GetLength());
            state = {result.text, result.caret, result.caret};
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint8_t* end = data + size;
    Ze_MaskRules rules;
    rules.stringMode = (data[0] & 1) != 0;
    rules.displayComma = (data[0] & 2) != 0;
    rules.decimalLen = static_cast<int>(data[1] % 8) - 1;
    rules.digitLen = static_cast<int>(data[2] % 16) - 1;
    rules.maxLength = static_cast<int>(data[3] % 24) - 1;
    data += 4;
    rules.mask = Piece(data, end);
    rules.maskTemplate = ZeMaskTemplate(rules.mask, rules.maskChar);
    const Ze_WString text = Piece(data, end);

    const Ze_WString shown = ZeMaskFormat(rules, text);
    if (rules.stringMode) {
        Check(shown.GetLength() == rules.maskTemplate.GetLength());
        Check(ZeMaskFormat(rules, shown).Compare(shown.IsEmpty() ? u"" : static_cast<const char16_t*>(shown)) == 0);
    } else if (!shown.IsEmpty()) {
        const Ze_WString again = ZeMaskFormat(rules, shown);
        Check(again.GetLength() == shown.GetLength());
    }
    (void)ZeMaskValue(rules, shown);

    Ze_MaskEditState state{shown, shown.GetLength(), shown.GetLength()};
    TypeKeys(rules, state, data, end);
    return 0;
}
