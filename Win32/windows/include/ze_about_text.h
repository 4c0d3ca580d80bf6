// Reading the About box's settings: the about text's lines, each split into
// at most three fields at '|' (a backslash takes the next character as it
// is; double quotes group and are dropped), and the AboutImage value: an
// image id and an optional x and y position; and the wrapping of a line's
// text into the width of the box that shows it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Ze_AboutLine {
    std::u16string text;
    std::u16string link;
    std::u16string third;
};

// One entry per line feed-separated line, in order.
std::vector<Ze_AboutLine> ZeSplitAboutText(const std::u16string& text);

// How many leading units of a text fit the width it is wrapped into.
using Ze_FittingUnits = std::function<std::size_t(std::u16string_view)>;
// The pieces of a line's text, each of which fits: broken at the last space
// that leaves a fitting piece (the spaces around a break dropped), or inside
// a word wider than the width (a surrogate pair kept whole, one character at
// least a piece). An empty text has no pieces.
std::vector<std::u16string> ZeWrapAboutText(std::u16string_view text, const Ze_FittingUnits& fitting);

struct Ze_AboutImagePlace {
    std::u16string id;
    int x = 15;
    int y = 35;
};

// "id", "id|x" or "id|x|y"; positions that are not given keep their defaults.
Ze_AboutImagePlace ZeParseAboutImage(const std::u16string& value);
