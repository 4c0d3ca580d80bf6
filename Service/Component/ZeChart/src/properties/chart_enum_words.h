// The enumerated chart properties: which numbers and words each accepts,
// the code each word stands for, the word a read answers for a code, and
// the error an unknown value reports.
#pragma once

#include <span>

#include "ze_string.h"

struct Ze_ChartEnumWord {
    const char16_t* word;
    int code;  // what a write of the word stores
    // The stored code a read answers this word for; -1: the code above.
    int readCode = -1;
};

struct Ze_ChartEnumSpec {
    int id;
    int errorCode;
    // Codes accepted when the value is written as a number: minCode to
    // maxCode, or only the codes of the words when wordCodesOnly is set.
    int minCode;
    int maxCode;
    bool wordCodesOnly;
    // The words a write accepts (letter case ignored) and a read answers
    // (the first word of a code wins).
    std::span<const Ze_ChartEnumWord> words;
};

// The spec of an enumerated property id, or null.
const Ze_ChartEnumSpec* FindChartEnumSpec(int id) noexcept;

// The code a written text stands for: a number in the accepted codes, else
// a word of the list; false when it is neither.
bool ParseChartEnum(const Ze_ChartEnumSpec& spec, const Ze_WString& text, int& code);

// The word a read answers for a code, or null when the code has none.
const char16_t* ChartEnumWord(const Ze_ChartEnumSpec& spec, int code) noexcept;
