// The replay file reader: one step a line, every bad line refused with its
// line number, since the file comes from outside.
#include "osl/display/replay.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "osl/kernel/utf8.h"
#include "osl/ui/keys.h"

namespace osl::display {
namespace {

// Turns replay text into a list of steps and stops at the first line it cannot read. ParseReplay
// cuts the text at newlines and hands each line to ParseLine, which picks the step kind from the
// lower-cased first word and has ParsePointer, ParseChord or ParseInt check the arguments. A step
// is appended only after its whole line has passed, and a failure returns no script at all, so a
// caller gets no partial one. The reason travels up as a bare phrase in why, and ParseReplay puts
// the line number in front.
constexpr int kMaxWaitMs = 600000;
// Pointer coordinates may run from -32768 to 32768, both ends included.
constexpr int kMaxCoordinate = 1 << 15;

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return out;
}

// Runs of blanks count as one separator, so no word is empty and words[0][0] can be read whenever
// the list is not. The views point into the caller's line and last only as long as its text does.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseInt(std::string_view s, int base, int* out) {
    if (s.empty())
        return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out, base);
    // The end test refuses trailing characters: "12a" fails, although *out has already been set to
    // 12 by then. A number too large for int fails through ec.
    return ec == std::errc() && end == s.data() + s.size();
}

const std::unordered_map<std::string, int>& KeyNames() {
    static const std::unordered_map<std::string, int> names = {
        {"return", VK_RETURN}, {"enter", VK_RETURN},      {"tab", VK_TAB},         {"escape", VK_ESCAPE},
        {"esc", VK_ESCAPE},    {"space", VK_SPACE},       {"back", VK_BACK},       {"backspace", VK_BACK},
        {"delete", VK_DELETE}, {"insert", VK_INSERT},     {"home", VK_HOME},       {"end", VK_END},
        {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT},     {"left", VK_LEFT},       {"right", VK_RIGHT},
        {"up", VK_UP},         {"down", VK_DOWN},         {"shift", VK_LSHIFT},    {"lshift", VK_LSHIFT},
        {"rshift", VK_RSHIFT}, {"ctrl", VK_LCONTROL},     {"lctrl", VK_LCONTROL},  {"rctrl", VK_RCONTROL},
        {"alt", VK_LMENU},     {"period", VK_OEM_PERIOD}, {"comma", VK_OEM_COMMA}, {"minus", VK_OEM_MINUS},
    };
    return names;
}

bool ParseKeyName(std::string_view word, int* vk) {
    std::string name = Lower(word);
    // Virtual keys of letters and digits are their upper-case ASCII codes, so "q" and "Q" both
    // give 'Q'. A lone "f" is taken here as the letter and never reaches the function key test.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        *vk = name[0] >= 'a' ? name[0] - 'a' + 'A' : name[0];
        return true;
    }
    // "f5" gives VK_F1 + 4. A name such as "f13" fails the range and goes on to the table, which
    // does not have it.
    if (name.size() >= 2 && name[0] == 'f' && name.size() <= 3) {
        int n = 0;
        if (ParseInt(std::string_view(name).substr(1), 10, &n) && n >= 1 && n <= 12) {
            *vk = VK_F1 + n - 1;
            return true;
        }
    }
    // Lower has already turned "0X" into "0x", so both spellings work, and "0x1b" gives 27. The
    // range test refuses 0 and negatives, and a bad number fails here without a table lookup.
    if (name.size() > 2 && name.compare(0, 2, "0x") == 0) {
        int n = 0;
        if (ParseInt(std::string_view(name).substr(2), 16, &n) && n > 0 && n <= 0xFF) {
            *vk = n;
            return true;
        }
        return false;
    }
    auto it = KeyNames().find(name);
    if (it == KeyNames().end())
        return false;
    *vk = it->second;
    return true;
}

// Keeps the keys in the order written, which is the order PressChord presses them: "ctrl+a" gives
// VK_LCONTROL, then 'A'. On failure the chord may already hold the earlier keys, so callers must
// drop it.
bool ParseChord(std::string_view word, std::vector<int>* chord) {
    std::size_t start = 0;
    // The <= makes a trailing plus yield an empty part, which ParseKeyName does not know, so
    // "ctrl+" is refused instead of being read as "ctrl".
    while (start <= word.size()) {
        std::size_t plus = word.find('+', start);
        std::string_view part =
            word.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        int vk = 0;
        if (!ParseKeyName(part, &vk))
            return false;
        chord->push_back(vk);
        if (plus == std::string_view::npos)
            break;
        start = plus + 1;
    }
    return !chord->empty();
}

// Decodes UTF-8 to UTF-16; false on a malformed sequence.
bool ParsePointer(const std::vector<std::string_view>& words, ReplayStep* step) {
    // "click #12" targets control 12 and leaves the point unset. A bare "#" fails the size test
    // and is then refused for not having three words.
    if (words.size() == 2 && words[1].size() > 1 && words[1][0] == '#') {
        step->byControl = true;
        return ParseInt(words[1].substr(1), 10, &step->control);
    }
    if (words.size() != 3)
        return false;
    int x = 0;
    int y = 0;
    if (!ParseInt(words[1], 10, &x) || !ParseInt(words[2], 10, &y))
        return false;
    if (x < -kMaxCoordinate || x > kMaxCoordinate || y < -kMaxCoordinate || y > kMaxCoordinate)
        return false;
    step->point = POINT{x, y};
    return true;
}

// The text after the keyword, with its separating blanks removed.
std::string_view RestOfLine(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        ++i;
    // Exactly one blank after the keyword is skipped, so "text" followed by two blanks and "hi"
    // keeps one leading blank. A line with only the keyword gives an empty text.
    if (i < line.size())
        ++i;
    return line.substr(i);
}

bool ParseLine(std::string_view line, std::vector<ReplayStep>* steps, std::string* why) {
    auto words = SplitWords(line);
    // Blank lines and comments succeed without adding a step; ParseReplay still counts them, so
    // reported line numbers match the file.
    if (words.empty() || words[0][0] == '#')
        return true;
    std::string keyword = Lower(words[0]);
    ReplayStep step;
    static const std::unordered_map<std::string, ReplayStep::Kind> pointerKinds = {
        {"click", ReplayStep::Kind::Click}, {"rclick", ReplayStep::Kind::RightClick}, {"down", ReplayStep::Kind::Down},
        {"up", ReplayStep::Kind::Up},       {"move", ReplayStep::Kind::Move},
    };
    if (auto it = pointerKinds.find(keyword); it != pointerKinds.end()) {
        step.kind = it->second;
        // A move by id is refused because ReplayPlayer::Run hands step.point straight to the input
        // for a move, without looking up a control.
        if (!ParsePointer(words, &step) || (step.kind == ReplayStep::Kind::Move && step.byControl)) {
            *why = "expected a point (x y) or #id";
            return false;
        }
    } else if (keyword == "key") {
        step.kind = ReplayStep::Kind::Keys;
        if (words.size() < 2) {
            *why = "expected key names";
            return false;
        }
        // Each word is a chord of its own, played one after the other: "key ctrl+a delete" gives
        // the chords {VK_LCONTROL, 'A'} and {VK_DELETE}.
        for (std::size_t i = 1; i < words.size(); ++i) {
            std::vector<int> chord;
            if (!ParseChord(words[i], &chord)) {
                *why = "unknown key \"" + std::string(words[i]) + "\"";
                return false;
            }
            step.chords.push_back(std::move(chord));
        }
    } else if (keyword == "text") {
        step.kind = ReplayStep::Kind::Text;
        // Works on the raw line instead of the split words, so blanks inside the text and its
        // letter case survive.
        if (!Utf8ToUtf16(RestOfLine(line), step.text)) {
            *why = "text is not UTF-8";
            return false;
        }
    } else if (keyword == "settle") {
        step.kind = ReplayStep::Kind::Settle;
        if (words.size() != 1) {
            *why = "settle takes no arguments";
            return false;
        }
    } else if (keyword == "wait") {
        step.kind = ReplayStep::Kind::Wait;
        // The message below spells out kMaxWaitMs by hand, so the two have to change together.
        if (words.size() != 2 || !ParseInt(words[1], 10, &step.waitMs) || step.waitMs < 0 || step.waitMs > kMaxWaitMs) {
            *why = "expected milliseconds from 0 to 600000";
            return false;
        }
    } else {
        *why = "unknown event \"" + std::string(words[0]) + "\"";
        return false;
    }
    steps->push_back(std::move(step));
    return true;
}

}  // namespace

std::optional<ReplayScript> ParseReplay(std::string_view text, std::string* error) {
    ReplayScript script;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // A final newline adds no extra empty line, and a last line without one is still read, because
    // end then becomes the text size.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Accepts files with CRLF line ends; otherwise the carriage return would stick to the last
        // word and, for example, make "settle" an unknown event.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lineNumber;
        std::string why;
        if (!ParseLine(line, &script.steps, &why)) {
            if (error)
                *error = "replay line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        start = end + 1;
    }
    return script;
}

}  // namespace osl::display
