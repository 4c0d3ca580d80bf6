// Translation of ImeMode words into input-method conversion bits.
#include "shared/ime_mode.h"

#include "osl/ui/ime.h"
#include "ze_strlist.h"

// Splits the text at commas and folds the words from left to right into one set of conversion
// bits. Table words add their bits to what is already there, and unknown words are passed over.
int ZeImeModeFromWords(const Ze_WString& words) {
    struct WordBits {
        const char16_t* word;
        osl::DWORD bits;
    };
    constexpr WordBits kSetting[] = {
        {u"native", osl::IME_CMODE_NATIVE},   {u"hangul", osl::IME_CMODE_NATIVE},
        {u"hanguel", osl::IME_CMODE_NATIVE},  {u"chinese", osl::IME_CMODE_NATIVE},
        {u"japanese", osl::IME_CMODE_NATIVE}, {u"katakana", osl::IME_CMODE_KATAKANA},
        {u"full", osl::IME_CMODE_FULLSHAPE},
    };
    Ze_WStrList list;
    list.Parse(words, u",", ZE_PARSE_NO_ESCAPE, ZE_PARSE_MERGE_DELIMS, ZE_PARSE_QUOTES, ZE_PARSE_STRIP_QUOTES,
               ZE_PARSE_DROP_DELIM, ZE_PARSE_NO_BRACKETS);
    osl::DWORD mode = osl::IME_CMODE_ALPHANUMERIC;
    for (int i = 0; i < list.Count(); ++i) {
        const Ze_WString& word = list[i];
        // This assigns rather than adds, so order matters: "full,english" ends with no bits, while
        // "english,full" ends with the full-shape bit.
        if (word.CompareNoCase(u"english") == 0)
            mode = osl::IME_CMODE_ALPHANUMERIC;
        for (const WordBits& row : kSetting)
            if (word.CompareNoCase(row.word) == 0)
                mode |= row.bits;
    }
    return static_cast<int>(mode);
}
