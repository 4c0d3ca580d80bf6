// Reading a secured reply page into page text and block ciphers.
#include "reply_scanner.h"

namespace {
// Has no closing ">", so tags with attributes match too; the search is case-sensitive.
constexpr std::string_view kBlockStart = "<SCRIPT";
constexpr std::string_view kBlockEnd = "</SCRIPT>";
constexpr std::string_view kPieceStart = "s += '";
constexpr std::string_view kPieceEnd = "';";

// Joins the pieces in page order: "s += 'AB'; s += 'CD';" gives "ABCD". A block without pieces
// gives an empty cipher.
std::string CipherOfBlock(std::string_view block) {
    std::string cipher;
    for (std::size_t at = block.find(kPieceStart); at != std::string_view::npos; at = block.find(kPieceStart, at)) {
        at += kPieceStart.size();
        const std::size_t end = block.find(kPieceEnd, at);
        cipher.append(block.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            break;
        at = end + kPieceEnd.size();
    }
    return cipher;
}
}  // namespace

std::vector<ReplyPart> ScanReply(std::string_view page) {
    std::vector<ReplyPart> parts;
    std::size_t position = 0;
    while (true) {
        const std::size_t found = page.find(kBlockStart, position);
        // found can be 0 only on the first pass, as position is past a block afterwards; the whole
        // page then becomes one text part below.
        if (found == std::string_view::npos || found == 0)
            break;
        // Adjacent blocks get no empty text part between them.
        if (found > position)
            parts.push_back({false, std::string(page.substr(position, found - position))});
        const std::size_t end = page.find(kBlockEnd, found);
        const std::size_t blockEnd = end == std::string_view::npos ? page.size() : end + kBlockEnd.size();
        parts.push_back({true, CipherOfBlock(page.substr(found, blockEnd - found))});
        // After an unclosed block this is the page's size, so the next search finds nothing and no
        // tail is added.
        position = blockEnd;
    }
    if (position < page.size())
        parts.push_back({false, std::string(page.substr(position))});
    return parts;
}

// Goes through the text once, so "&nb&nbsp;sp;" becomes "&nbsp;" and is not reduced further.
std::string WithoutNbsp(std::string_view text) {
    constexpr std::string_view kNbsp = "&nbsp;";
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, kNbsp.size()) == kNbsp) {
            at += kNbsp.size();
        } else {
            kept += text[at];
            ++at;
        }
    }
    return kept;
}
