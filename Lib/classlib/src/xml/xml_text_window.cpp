// Decoding bytes for the tokenizer a piece at a time. Only UTF-8 and 1252
// are decoded so: their decoders read each character from its own bytes, so
// a cut in front of a byte that continues no character changes nothing.
#include "xml/xml_text_window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
    const int needed = kept + bytes + 1;
    if (m_kept.receive && m_kept.at + m_kept.len > drop)
        GiveKeptCopy();  // still needed by the walk: not expected, but safe
    char16_t* units = nullptr;
    if (m_kept.receive) {
        // The storage goes to the kept text: what the window keeps moves to
        // fresh storage.
        Ze_WString fresh;
        units = fresh.GetSafeBuffer(needed);
        if (units == nullptr) {
            m_failed = true;
            return false;
        }
        std::copy(m_text + drop, m_text + m_len, units);
        GiveKeptStorage();
        m_decoded = std::move(fresh);
    } else {
        // What is kept moves to the front first, so a growing storage
        // carries only that; a large one grows where it lies.
        if (kept > 0 && drop > 0)
            std::copy(m_text + drop, m_text + m_len, m_decoded.GetSafeBuffer(-1));
        units = m_decoded.GetSafeBuffer(std::max(needed, m_decoded.GetLength()));
        if (units == nullptr) {
            m_failed = true;
            return false;
        }
    }
    const int made = ZeToUnicode(units + kept, bytes, m_data + m_next, bytes, m_codePage);
    m_next = end;
    m_text = units;
    m_len = kept + made;
    return true;
}

bool TextWindow::KeepInPlace(const char16_t* text, int len, Receiver receive) {
    const auto at = reinterpret_cast<std::uintptr_t>(text);
    const auto begin = reinterpret_cast<std::uintptr_t>(m_text);
    if (!Moves() || m_kept.receive || len < kKeepInPlaceUnits || at < begin ||
        at + sizeof(char16_t) * static_cast<std::size_t>(len) >
            begin + sizeof(char16_t) * static_cast<std::size_t>(m_len))
        return false;
    m_kept = {static_cast<int>(text - m_text), len, std::move(receive)};
    return true;
}

void TextWindow::GiveKeptCopy() {
    if (!m_kept.receive)
        return;
    Kept kept = std::move(m_kept);
    m_kept = {};
    kept.receive(Ze_WString(m_text + kept.at, kept.len));
}

void TextWindow::GiveKeptStorage() {
    Kept kept = std::move(m_kept);
    m_kept = {};
    Ze_WString storage = std::move(m_decoded);
    char16_t* units = storage.GetSafeBuffer(-1);  // held alone: no copy
    std::copy(units + kept.at, units + kept.at + kept.len, units);
    storage.FreeExtra(kept.len);
    m_text = nullptr;
    m_len = 0;
    kept.receive(std::move(storage));
}

void TextWindow::Finish() {
    if (m_kept.receive)
        GiveKeptStorage();
}

}  // namespace ze_xml
