// Arbitrary format texts, 8-bit and UTF-16, over one fixed argument list.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "ze_format.h"

namespace {

// Grows up to a fixed size and drops the rest, so that huge widths and
// precisions cost no memory.
template <class CharT>
class BoundedOutput final : public Ze_FormatOutput<CharT> {
protected:
    bool Grow(std::size_t need) override {
        std::size_t size = need > buffer_.size() * 2 ? need : buffer_.size() * 2;
        if (size > kLimit)
            size = kLimit;
        if (size > buffer_.size())
            buffer_.resize(size);
        this->data_ = buffer_.data();
        this->capacity_ = buffer_.size();
        return need <= kLimit;
    }

private:
    static constexpr std::size_t kLimit = 1 << 16;
    std::basic_string<CharT> buffer_;
};

const unsigned char kSocketAddress[8] = {2, 0, 0, 80, 10, 0, 0, 1};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto list =
        ZeFormatArgList(42, -7, 3.25, "text", u"wide", static_cast<const void*>(kSocketAddress), nullptr,
                        std::numeric_limits<double>::quiet_NaN(), -1e300, 5000000000LL, 65535u, 'x', 1e-310);

    std::string narrow(reinterpret_cast<const char*>(data), size);
    BoundedOutput<char> out8;
    ZeFormatText(out8, narrow.c_str(), list.View());

    std::u16string wide;
    for (size_t i = 0; i + 1 < size; i += 2)
        wide.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    BoundedOutput<char16_t> out16;
    ZeFormatText(out16, wide.c_str(), list.View());
    return 0;
}
