// A value as the data objects hand it over: a type code of the component
// model's VARIANT (VT_I4, VT_BSTR, ...) and the value itself. It is a plain
// value type: copying copies the text or bytes, nothing is reference
// counted, and reading it as another type answers that type's zero value
// instead of reinterpreting memory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "osl/types.h"

namespace osl {

using VARTYPE = WORD;
using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Days since 30 December 1899, the fraction being the time of day (see
// variant_time.h).
using DATE = double;

// A currency amount in units of 1/10000.
struct CY {
    std::int64_t int64 = 0;
};

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_UI1 = 17,
    VT_I8 = 20,
    VT_ARRAY = 0x2000,
};

// Binary data travels as an array of bytes.
inline constexpr VARTYPE VT_BINARY = VT_ARRAY | VT_UI1;

class VARIANT {
public:
    VARIANT() = default;  // VT_EMPTY

    static VARIANT Null() { return VARIANT(VT_NULL, std::monostate{}); }
    static VARIANT I2(std::int16_t v) { return VARIANT(VT_I2, std::int64_t{v}); }
    static VARIANT I4(LONG v) { return VARIANT(VT_I4, std::int64_t{v}); }
    static VARIANT I8(std::int64_t v) { return VARIANT(VT_I8, v); }
    static VARIANT UI1(BYTE v) { return VARIANT(VT_UI1, std::int64_t{v}); }
    static VARIANT Bool(bool v) { return VARIANT(VT_BOOL, std::int64_t{v ? VARIANT_TRUE : VARIANT_FALSE}); }
    static VARIANT R4(float v) { return VARIANT(VT_R4, double{v}); }
    static VARIANT R8(double v) { return VARIANT(VT_R8, v); }
    static VARIANT Currency(CY v) { return VARIANT(VT_CY, v.int64); }
    static VARIANT Date(DATE v) { return VARIANT(VT_DATE, v); }
    static VARIANT Text(std::u16string v) { return VARIANT(VT_BSTR, std::move(v)); }
    static VARIANT Binary(std::vector<BYTE> v) { return VARIANT(VT_BINARY, std::move(v)); }

    VARTYPE vt() const { return vt_; }
    bool IsNull() const { return vt_ == VT_NULL || vt_ == VT_EMPTY; }

    // The integer of VT_I2, VT_I4, VT_I8, VT_UI1, VT_BOOL (-1 or 0) and
    // VT_ERROR; for VT_CY the amount in 1/10000 units; 0 otherwise.
    std::int64_t llVal() const;
    // The number of VT_R4, VT_R8 and VT_DATE; 0 otherwise.
    double dblVal() const;
    VARIANT_BOOL boolVal() const { return vt_ == VT_BOOL ? static_cast<VARIANT_BOOL>(llVal()) : VARIANT_FALSE; }
    DATE date() const { return vt_ == VT_DATE ? dblVal() : 0.0; }
    CY cyVal() const { return vt_ == VT_CY ? CY{llVal()} : CY{}; }
    // The text of VT_BSTR; empty otherwise.
    const std::u16string& bstrVal() const;
    // The bytes of VT_BINARY; empty otherwise.
    const std::vector<BYTE>& bytes() const;

    friend bool operator==(const VARIANT&, const VARIANT&) = default;

private:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::u16string, std::vector<BYTE>>;
    VARIANT(VARTYPE vt, Storage value) : vt_(vt), value_(std::move(value)) {}

    VARTYPE vt_ = VT_EMPTY;
    Storage value_;
};

}  // namespace osl
