// Result codes of the data objects, shaped like the component model's
// HRESULT: negative means failure. The object-state and argument codes have
// the shape of the data-object error values (facility 0x0A); a failure of the
// database engine itself answers E_FAIL and lists the engine's code and text
// in the connection's Errors().
#pragma once

#include <cstdint>

namespace osl {

using HRESULT = std::int32_t;

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// Data-object failures: the value an error of this kind carries in the
// facility of the data objects.
enum ErrorValueEnum : std::int32_t {
    adErrInvalidArgument = 3001,    // an argument out of range or of the wrong kind
    adErrNoCurrentRecord = 3021,    // moving past the end, or reading a field there
    adErrItemNotFound = 3265,       // a field index that does not exist
    adErrDataConversion = 3421,     // a value that cannot be bound
    adErrObjectClosed = 3704,       // the operation needs an open object
    adErrObjectOpen = 3705,         // the operation needs a closed object
    adErrInvalidConnection = 3709,  // the connection string or its data source is not usable
};

constexpr HRESULT MakeAdoHresult(ErrorValueEnum value) {
    return static_cast<HRESULT>(0x800A0000u | static_cast<std::uint32_t>(value));
}

}  // namespace osl
