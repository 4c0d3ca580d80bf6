// Destination of a conversion: either counts what it is given (null
// buffer) or writes it while it fits and remembers an overflow.
#pragma once

#include <cstddef>
#include <cstring>

namespace osl::nls_detail {

template <class Unit>
class OutputSink {
public:
    OutputSink(Unit* dst, std::size_t capacity) : dst_(dst), capacity_(capacity) {}

    void Put(const Unit* units, std::size_t count) {
        if (dst_ != nullptr) {
            if (overflow_ || count > capacity_ - used_) {
                overflow_ = true;
                return;
            }
            std::memcpy(dst_ + used_, units, count * sizeof(Unit));
        }
        used_ += count;
    }
    void Put(Unit unit) { Put(&unit, 1); }

    // Where count more units can be written in place: null while counting,
    // after an overflow or when they might not fit. Commit(n) then takes n
    // of them (n <= count) as written.
    Unit* Room(std::size_t count) {
        if (dst_ == nullptr || overflow_ || count > capacity_ - used_)
            return nullptr;
        return dst_ + used_;
    }
    void Commit(std::size_t n) { used_ += n; }

    std::size_t Used() const { return used_; }
    bool Overflow() const { return overflow_; }

private:
    Unit* dst_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    bool overflow_ = false;
};

using Utf16Sink = OutputSink<char16_t>;
using ByteSink = OutputSink<char>;

// Replacement used where the source holds no valid character.
inline constexpr char16_t kReplacementChar = 0xFFFD;

}  // namespace osl::nls_detail
