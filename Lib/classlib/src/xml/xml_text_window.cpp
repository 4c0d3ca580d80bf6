// Decoding bytes for the tokenizer a piece at a time. Only UTF-8 and 1252
// are decoded so: their decoders read each character from its own bytes, so
// a cut in front of a byte that continues no character changes nothing.
#include "xml/xml_text_window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "ze_codepage.h"

namespace ze_xml {

namespace {

constexpr unsigned kUtf8 = 65001;
constexpr unsigned kWestern = 1252;
// A UTF-8 character spans at most this many bytes.
constexpr int kMaxSequence = 4;

bool ContinuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

TextWindow::TextWindow(const char* data, int len, unsigned codePage, int pieceBytes)
    : m_data(data), m_end(len), m_codePage(codePage), m_pieceBytes(std::max(pieceBytes, 1)) {
    // Converted whole, the text would end at its first 0, which in these
    // code pages only a 0 byte gives.
    if (const void* zero = std::memchr(data, 0, static_cast<std::size_t>(len)))
        m_end = static_cast<int>(static_cast<const char*>(zero) - data);
}

bool TextWindow::DecodesInPieces(unsigned codePage) {
    return codePage == kUtf8 || codePage == kWestern;
}

int TextWindow::CutBefore(int end) const {
    if (m_codePage != kUtf8)
        return end;
    // A character that decodes spans its lead byte and the continuation
    // bytes behind it, so a cut in front of any other byte splits none; nor
    // does one behind three continuation bytes, which no lead is close
    // enough to reach over.
    for (int cut = end; cut < m_end; ++cut)
        if (cut - end == kMaxSequence - 1 || !ContinuesCharacter(m_data[cut]))
            return cut;
    return m_end;
}

bool TextWindow::Extend(int drop) {
    if (Complete())
        return false;
    const int kept = m_len - drop;
    const int want = std::max(m_pieceBytes, kept);
    const int end = m_end - m_next <= want ? m_end : CutBefore(m_next + want);
    const int bytes = end - m_next;
    // Neither code page gives more units than bytes; one more for the
    // terminator the conversion writes.
    const std::size_t needed = static_cast<std::size_t>(kept) + static_cast<std::size_t>(bytes) + 1;
    if (needed > m_capacity) {
        // Units are written before they are read: no clearing.
        auto grown = std::make_unique_for_overwrite<char16_t[]>(needed);
        if (kept > 0)
            std::copy(m_text + drop, m_text + m_len, grown.get());
        m_decoded = std::move(grown);
        m_capacity = needed;
    } else if (kept > 0 && drop > 0) {
        std::copy(m_decoded.get() + drop, m_decoded.get() + m_len, m_decoded.get());
    }
    const int made = ZeToUnicode(m_decoded.get() + kept, bytes, m_data + m_next, bytes, m_codePage);
    m_next = end;
    m_text = m_decoded.get();
    m_len = kept + made;
    return true;
}

}  // namespace ze_xml
