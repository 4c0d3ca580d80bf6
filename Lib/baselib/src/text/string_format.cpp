// Format members of the strings: the formatter writing into a pooled string.
#include <climits>
#include <cstddef>

#include "ze_format.h"
#include "ze_string.h"

namespace {

// Formatting starts with room for 256 characters.
constexpr int kInitialRoom = 256;

// The formatter's output kept in a string's own block. The string is kept
// as long as the block (its recorded length is the capacity) while the
// formatter writes; Finish cuts it at the first 0 character.
template <class StringT, class CharT>
class StringOutput final : public Ze_FormatOutput<CharT> {
public:
    explicit StringOutput(StringT& target) : target_(target) { Grow(kInitialRoom); }

    void Finish() {
        if (this->data_ == nullptr)
            return;
        this->data_[this->length_] = 0;  // the block has room for a terminator behind its capacity
        target_.FreeExtra(-1);
    }

protected:
    bool Grow(std::size_t need) override {
        // A string counts its length in bytes in a 32-bit field.
        constexpr std::size_t kMaxLength = INT_MAX / sizeof(CharT) - 16384;
        const bool fits = need <= kMaxLength;
        const int wanted = static_cast<int>(fits ? need : kMaxLength);
        if (static_cast<std::size_t>(wanted) <= this->capacity_)
            return fits;
        if (target_.GetSafeBuffer(wanted) == nullptr)
            return false;
        const int room = target_.GetAllocLength();
        CharT* data = target_.GetSafeBuffer(room);
        if (data == nullptr)
            return false;
        this->data_ = data;
        this->capacity_ = static_cast<std::size_t>(room);
        return fits;
    }

private:
    StringT& target_;
};

// Formats into a fresh string, so that the format or an argument may be the
// text of the string being written.
template <class StringT, class CharT>
StringT FormatNew(const CharT* format, Ze_FormatArgs args) {
    StringT result;
    StringOutput<StringT, CharT> out(result);
    ZeFormatText(out, format, args);
    out.Finish();
    return result;
}

}  // namespace

Ze_FormatArg::Ze_FormatArg(const Ze_WString& s) noexcept : kind_(Kind::Text16) {
    value_.t16 = static_cast<const char16_t*>(s);
}

Ze_FormatArg::Ze_FormatArg(const Ze_AString& s) noexcept : kind_(Kind::Text8) {
    value_.t8 = static_cast<const char*>(s);
}

const char16_t* Ze_WString::Formatv(const char16_t* format, Ze_FormatArgs args) {
    Set(FormatNew<Ze_WString>(format, args));
    return m_pchData;
}

const char16_t* Ze_WString::FormatvA(const char* format, Ze_FormatArgs args) {
    const Ze_WString wideFormat(format, -1, 0);
    return Formatv(wideFormat, args);
}

const char* Ze_AString::Formatv(const char* format, Ze_FormatArgs args) {
    Set(FormatNew<Ze_AString>(format, args));
    return m_pchData;
}
