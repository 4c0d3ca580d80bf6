// The typing rules of the grid's in-cell editors, apart from any window:
// which characters an edit kind admits, case folding, the integer-digit
// limit and the decimals of number texts, and the thousands separators
// the number editor keeps while the user types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Edit kinds (the cell's "edit" attribute); check box is in grid_cell.h.
inline constexpr int ze_GridEditNormal = 1;
inline constexpr int ze_GridEditInteger = 2;
inline constexpr int ze_GridEditNumber = 4;
inline constexpr int ze_GridEditNumChar = 16;
inline constexpr int ze_GridEditMaskInteger = 18;
inline constexpr int ze_GridEditMaskNumber = 20;
inline constexpr int ze_GridEditUpper = 32;
inline constexpr int ze_GridEditUpperNum = 48;
inline constexpr int ze_GridEditLower = 64;
inline constexpr int ze_GridEditLowerNum = 80;
inline constexpr int ze_GridEditAlpha = 96;
inline constexpr int ze_GridEditAlnum = 112;
inline constexpr int ze_GridEditDate = 128;
inline constexpr int ze_GridEditCombo = 256;
inline constexpr int ze_GridEditExpand = 768;

// An editor's text and selection when a key arrives, with the cell's
// limit (0 or less: none) and decimals (-1: none).
struct Ze_GridTyping {
    std::u16string_view text;
    int selStart = 0;
    int selEnd = 0;
    int kind = ze_GridEditNormal;
    int limit = 0;
    int decimals = -1;
};

// Whether the kind admits the character at all (ASCII letters and digits
// only for the filtering kinds; "." needs decimals other than 0).
bool ZeGridEditAdmits(int kind, char16_t ch, int decimals);
// The character as the kind types it: upper or lower case for the
// case-folding kinds.
char16_t ZeGridEditFoldCase(int kind, char16_t ch);
// The integer digits of a text: the length (up to the "." for the number
// kinds), less a leading "-"; the whole length for other kinds.
int ZeGridIntegerDigits(int kind, std::u16string_view text);
// Whether a text keeps within the limit of integer digits and the
// decimals after its ".".
bool ZeGridNumberFits(int kind, std::u16string_view text, int limit, int decimals);
// The text editor's verdict on a typed character other than Enter and
// Backspace (already case-folded).
bool ZeGridTextEditAccepts(const Ze_GridTyping& typing, char16_t ch);

// The number editor's texts: without separators (the caret moved back by
// the separators before it), and with a "," between groups of three
// integer digits (the caret moved past those inserted before it).
std::u16string ZeGridStripSeparators(std::u16string_view text, int& caret);
std::u16string ZeGridGroupThousands(std::u16string_view plain, int& caret);
// The number editor's new text after a typed character (u'\b' for
// Backspace) and where the caret goes; nothing when the key is refused.
std::optional<std::u16string> ZeGridNumEditType(const Ze_GridTyping& typing, char16_t ch, int& caret);
// The same for Delete: the selection, else the character after the
// caret, else (at the end) the last character is removed.
std::optional<std::u16string> ZeGridNumEditDelete(const Ze_GridTyping& typing, int& caret);
