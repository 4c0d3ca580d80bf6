// The in-process object layer: result codes, class and interface ids, and
// the one interface every object answers. Objects count their references
// and hand out their interfaces through QueryInterface; nothing here
// crosses a process. Texts travel as UTF-16 strings in place of BSTR.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace osl {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;

constexpr HRESULT MakeHresult(std::uint32_t bits) {
    return static_cast<HRESULT>(bits);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHresult(0x80004003);
inline constexpr HRESULT E_FAIL = MakeHresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHresult(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHresult(0x80040110);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHresult(0x80040154);

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// Class contexts of CoCreateInstance; only in-process classes exist here.
inline constexpr std::uint32_t CLSCTX_INPROC_SERVER = 0x1;
inline constexpr std::uint32_t CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr std::uint32_t CLSCTX_REMOTE_SERVER = 0x10;

// A 128-bit id in its text form's byte order, so that ids compare as texts.
struct GUID {
    std::array<std::uint8_t, 16> bytes{};
    friend bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const GUID&;
using REFCLSID = const GUID&;

// The id of "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional, any
// letter case); false for any other text.
bool GuidFromString(std::string_view text, GUID& id);
// The braced upper-case text of id.
std::string GuidToString(const GUID& id);
// Compile-time ids from their text; a malformed text fails to compile.
consteval GUID MakeGuid(const char (&text)[39]) {
    GUID id;
    int index = 0;
    for (int i = 1; i < 37; ++i) {
        const char c = text[i];
        if (c == '-')
            continue;
        const int value = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : throw "bad id";
        id.bytes[static_cast<std::size_t>(index / 2)] =
            static_cast<std::uint8_t>(id.bytes[static_cast<std::size_t>(index / 2)] * 16 + value);
        ++index;
    }
    return index == 32 && text[0] == '{' && text[37] == '}' ? id : throw "bad id";
}

class IUnknown {
public:
    // S_OK and one more reference in *object; E_NOINTERFACE (or what the
    // object documents) and null otherwise.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

inline constexpr IID IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");

// A dispatch interface reduced to the call a site answers: Invoke by id.
class IDispatch : public IUnknown {
public:
    virtual HRESULT Invoke(std::int32_t dispId) = 0;

protected:
    ~IDispatch() = default;
};

inline constexpr IID IID_IDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");

}  // namespace osl
