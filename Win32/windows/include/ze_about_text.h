// Reading the About box's settings: the about text's lines, each split into
// at most three fields at '|' (a backslash takes the next character as it
// is; double quotes group and are dropped), and the AboutImage value: an
// image id and an optional x and y position.
#pragma once

#include <string>
#include <vector>

struct Ze_AboutLine {
    std::u16string text;
    std::u16string link;
    std::u16string third;
};

// One entry per line feed-separated line, in order.
std::vector<Ze_AboutLine> ZeSplitAboutText(const std::u16string& text);

struct Ze_AboutImagePlace {
    std::u16string id;
    int x = 15;
    int y = 35;
};

// "id", "id|x" or "id|x|y"; positions that are not given keep their defaults.
Ze_AboutImagePlace ZeParseAboutImage(const std::u16string& value);
