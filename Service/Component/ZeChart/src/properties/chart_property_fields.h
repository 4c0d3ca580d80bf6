// Where each chart property is stored and how a written value is read into
// it and read back out.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "properties/chart_property_state.h"

enum class Ze_ChartValueKind {
    Flag,             // "TRUE" or "1" in any case: 1, else 0
    IntegerForm,      // the value's integer form
    Int16,            // the integer form kept in 16 bits
    Percent,          // 0 to 100, taken only with a live control
    ScrollLimit,      // the integer form, taken only while Scrollable is 1
    Colour,           // the shared colour parser
    Text,             // the text as written
    Number,           // a number with fraction, read back as such
    TruncatedNumber,  // a number with fraction, read back truncated
    Enumerated,       // a code of the property's word list
};

struct Ze_ChartPropertyField {
    using S = Ze_ChartPropertyState;
    using Member = std::variant<int S::*, std::int16_t S::*, osl::COLORREF S::*, Ze_WString S::*, double S::*>;

    int id;
    Ze_ChartValueKind kind;
    Member member;
};

// The field of a chart property id, or null for any other id.
const Ze_ChartPropertyField* FindChartPropertyField(int id) noexcept;

// A number with fraction truncated to an integer, clamped to the int range
// (0 for what is not a number).
int TruncateChartNumber(double value) noexcept;

// A stored text as the control takes it.
inline std::u16string ZeChartText(const Ze_WString& text) {
    return std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
}
