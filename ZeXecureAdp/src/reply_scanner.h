// The secured reply page read apart: the page text around the script
// blocks, and the cipher of each block (the concatenation of every piece
// between "s += '" and the next "';"). A page that begins with "<SCRIPT",
// or holds none, is page text throughout. A block without "</SCRIPT>" runs
// to the end of the page; a piece without "';" to the end of its block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ReplyPart {
    bool isBlock = false;
    std::string text;  // page text, or a block's cipher
};

std::vector<ReplyPart> ScanReply(std::string_view page);

// Page text with every "&nbsp;" taken out.
std::string WithoutNbsp(std::string_view text);
