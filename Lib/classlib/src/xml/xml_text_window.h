// The UTF-16 text the tokenizer walks: either a whole text at once, or a
// window over bytes that are decoded a bounded piece at a time. The window
// drops what lies behind the point the tokenizer still needs and decodes
// what follows, so a long document never exists as UTF-16 all at once.
#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <string>

#include "ze_string.h"

class Ze_SAXCtxHandler;

namespace ze_xml {

class TextWindow {
public:
    // All of text at once; it never moves.
    TextWindow(const char16_t* text, int len) : m_text(text), m_len(len) {}
    // Bytes in codePage, decoded as the walk needs them, pieceBytes (at
    // least 1) at a time. Only for a code page that DecodesInPieces.
    TextWindow(const char* data, int len, unsigned codePage, int pieceBytes = kPieceBytes);

    static constexpr int kPieceBytes = 64 * 1024;
    // The longest text a string holds (its length in bytes fits an int):
    // longer input could not be converted whole either.
    static constexpr int kLongestText = (INT_MAX - 16384) / 2;

    // Bytes of this code page give the same UTF-16 decoded piece by piece
    // (split where no character spans the cut) as decoded whole.
    static bool DecodesInPieces(unsigned codePage);

    const char16_t* Text() const noexcept { return m_text; }
    int Length() const noexcept { return m_len; }
    // No more text follows the window.
    bool Complete() const noexcept { return m_next >= m_end; }
    // The text moves when the window is extended.
    bool Moves() const noexcept { return m_data != nullptr; }
    // Drops the first drop units and decodes more behind the rest: a piece,
    // or as much as is kept when that is more, so that a construct that
    // needs ever more text is rescanned only a logarithmic number of times.
    // False when the window was complete, or when no memory was left
    // (Failed then tells).
    bool Extend(int drop);

    // Receives a text of the window as a string of its own.
    using Receiver = std::function<void(Ze_WString&&)>;
    // Texts shorter than this are copied by whoever keeps them.
    static constexpr int kKeepInPlaceUnits = 32 * 1024;
    // Takes a long text of a moving window to be given to receive later
    // instead of copied now: once the window lets go of its storage (it
    // moves on, or the walk ends), the text is moved to the storage's front
    // and the storage becomes the string. One text waits at a time; false
    // (nothing kept) for a short text, a text outside the window, or when
    // one is waiting already: the caller then copies it.
    bool KeepInPlace(const char16_t* text, int len, Receiver receive);
    // Gives the waiting text a copy of its own now, while the window stays.
    void GiveKeptCopy();
    // The end of the walk: the waiting text takes the storage.
    void Finish();
    // Extend found no memory for the text that follows.
    bool Failed() const noexcept { return m_failed; }

private:
    // Where the piece meant to end at end is cut: there or a little behind.
    int CutBefore(int end) const;
    // The storage, with the waiting text moved to its front, goes to it.
    void GiveKeptStorage();

    const char16_t* m_text = nullptr;
    int m_len = 0;
    const char* m_data = nullptr;
    int m_next = 0;  // first byte not decoded yet
    int m_end = 0;
    unsigned m_codePage = 0;
    int m_pieceBytes = kPieceBytes;
    Ze_WString m_decoded;  // the window's units while it moves
    struct Kept {
        int at = 0;  // offset in the storage
        int len = 0;
        Receiver receive;
    };
    Kept m_kept;  // the text waiting for the storage, when receive is set
    bool m_failed = false;
};

// Where and why a walk found the markup malformed.
struct SyntaxError {
    // The offset, in UTF-16 units from the start of the text, of the
    // construct that failed (an element never closed: its start tag).
    long long offset = -1;
    // What was wrong, in words.
    std::u16string what;
};

// The tokenizer's walk over the window (xml_tokenizer.cpp): 1, or 0 for
// malformed markup, which error (when given) then locates.
int Walk(Ze_SAXCtxHandler& handler, TextWindow& window, SyntaxError* error = nullptr);

// The line and column (both from 1; a column counts characters) of the
// offset into the window's text, read from the window's start on: it
// moves the window past the offset.
void Locate(TextWindow& window, long long offset, int& line, int& column);

}  // namespace ze_xml
