// Reading text in place; see com_file_text_read.h.
#include "com_file/com_file_text_read.h"

#include <algorithm>
#include <cstring>

#include "ze_codepage.h"
#include "ze_string.h"

namespace {

// The bytes of the block and how far they are read and decoded. The units
// fill the block from its start; the bytes sit in its upper half, byte i
// wanted + i bytes from the start. The units never reach the bytes read
// but not yet decoded: each byte gives at most one unit, and bytes are
// kept back only while the block is not full, so they lie beyond the zero
// ZeToUnicode writes behind the units.
class InPlaceText {
public:
    InPlaceText(char16_t* units, int wanted, unsigned int codePage)
        : m_units(units), m_bytes(reinterpret_cast<char*>(units) + wanted), m_wanted(wanted), m_codePage(codePage) {}

    char* NextRoom() const { return m_bytes + m_read; }
    int RoomLeft() const { return m_wanted - m_read; }
    int Read() const { return m_read; }
    int Made() const { return m_made; }
    bool MetZero() const { return m_metZero; }

    // Takes count more bytes as read and decodes what may be decoded of
    // them: up to a zero byte, else up to where the text may be cut while
    // more is to come.
    void Arrived(int count) {
        const int from = m_read;
        m_read += count;
        if (m_metZero)
            return;
        const void* zero = std::memchr(m_bytes + from, 0, static_cast<std::size_t>(count));
        if (zero != nullptr) {
            m_metZero = true;
            DecodeUpTo(static_cast<int>(static_cast<const char*>(zero) - m_bytes));
        } else if (m_read == m_wanted) {
            DecodeUpTo(m_read);
        } else {
            DecodeUpTo(m_decoded + ZeDecodeSplitPoint(m_codePage, m_bytes + m_decoded, m_read - m_decoded));
        }
    }
    // At the end of the file: the bytes kept back are decoded.
    void Ended() {
        if (!m_metZero)
            DecodeUpTo(m_read);
    }

private:
    void DecodeUpTo(int end) {
        const int count = end - m_decoded;
        if (count <= 0)
            return;
        m_made += ZeToUnicode(m_units + m_made, count, m_bytes + m_decoded, count, m_codePage);
        m_decoded = end;
    }

    char16_t* m_units;
    char* m_bytes;
    int m_wanted;
    unsigned int m_codePage;
    int m_read = 0;
    int m_decoded = 0;
    int m_made = 0;
    bool m_metZero = false;
};

}  // namespace

bool ZeReadTextInPlace(int wanted, unsigned int codePage, const Ze_ByteReader& read, Ze_Variant& answer) {
    answer = Ze_Variant();
    Ze_WString text;
    char16_t* units = text.GetSafeBuffer(wanted);
    if (units == nullptr)
        return false;
    InPlaceText place(units, wanted, codePage);
    while (place.RoomLeft() > 0) {
        const int count = read(place.NextRoom(), std::min(place.RoomLeft(), kZeTextReadPiece));
        if (count < 0)
            return true;
        if (count == 0)
            break;
        place.Arrived(count);
    }
    if (place.Read() == 0)
        return true;
    place.Ended();
    text.FreeExtra(place.Made());
    if (place.Made() == 0)
        text.Empty();
    answer = Ze_Variant(text);
    return true;
}
