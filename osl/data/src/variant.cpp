// Reading a VARIANT's value as the type its accessor names.
#include "osl/data/variant.h"

namespace osl {

// Each accessor asks the variant for one stored type and converts nothing, so dblVal on a held
// integer gives 0.0. The text and byte accessors return references, to the held value or to a
// shared static empty one.
std::int64_t VARIANT::llVal() const {
    const auto* v = std::get_if<std::int64_t>(&value_);
    return v != nullptr ? *v : 0;
}

double VARIANT::dblVal() const {
    const auto* v = std::get_if<double>(&value_);
    return v != nullptr ? *v : 0.0;
}

const std::u16string& VARIANT::bstrVal() const {
    static const std::u16string empty;
    const auto* v = std::get_if<std::u16string>(&value_);
    return v != nullptr ? *v : empty;
}

const std::vector<BYTE>& VARIANT::bytes() const {
    static const std::vector<BYTE> empty;
    const auto* v = std::get_if<std::vector<BYTE>>(&value_);
    return v != nullptr ? *v : empty;
}

}  // namespace osl
