// Answers message boxes from ZE_MSGBOX_ANSWERS and appends each to the
// ZE_MSGBOX log; the answer list is read once, on the first box.
#include "msgbox_log_internal.h"

#include <algorithm>
#include <deque>
#include <fstream>

#include "osl/kernel/annotated_mutex.h"
#include "osl/kernel/utf8.h"
#include "osl/ui/messages.h"
#include "osl/ui/msgbox.h"
#include "settings_internal.h"

namespace osl::display_detail {
namespace {

// Picks the button that answers a message box and, when a log path is set, writes the box and the
// choice as one line. AnswerMessageBox takes the front of a process-wide queue through NextAnswer,
// swaps in the default when that id is not among the box's buttons, and formats the line with
// LogText. The queue is filled under its mutex from the comma-separated setting, so boxes use up
// the answers in the order they ask.
struct Answers {
    Mutex mutex;
    std::deque<int> queue ZE_GUARDED_BY(mutex);
    bool loaded ZE_GUARDED_BY(mutex) = false;
};

Answers& TheAnswers() {
    static Answers answers;
    return answers;
}

std::string Trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return "";
    auto end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

// UTF-16 to one line of UTF-8: line breaks become \n, lone surrogates U+FFFD.
std::string LogText(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        // Dropping the carriage return makes a CRLF pair come out as a single \n in the log.
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            out += "\\n";
            continue;
        }
        AppendUtf8(out, c);
    }
    return out;
}

int NextAnswer() {
    Answers& a = TheAnswers();
    MutexLock lock(a.mutex);
    if (!a.loaded) {
        a.loaded = true;
        std::string list = Settings().msgboxAnswers;
        std::size_t start = 0;
        // The <= lets a trailing comma yield one last empty name, so "yes," queues IDYES and then
        // 0; the empty test keeps an unset list from queuing anything.
        while (start <= list.size() && !list.empty()) {
            std::size_t comma = list.find(',', start);
            std::string name = Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            // Unknown names are queued as 0 rather than skipped, which keeps later answers lined
            // up with their boxes: "yes,default,no" becomes IDYES, 0, IDNO.
            a.queue.push_back(ButtonOfAnswer(name));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    if (a.queue.empty())
        return 0;
    int answer = a.queue.front();
    a.queue.pop_front();
    return answer;
}

}  // namespace

// Also true without a log path when x11 is off; AnswerMessageBox then answers but writes nothing.
bool AnswersMessageBoxes() {
    return !Settings().msgboxLogPath.empty() || !Settings().x11;
}

int ButtonOfAnswer(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    static const std::pair<const char*, int> names[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT},
                                                        {"retry", IDRETRY}, {"ignore", IDIGNORE}, {"yes", IDYES},
                                                        {"no", IDNO}};
    for (const auto& [n, id] : names) {
        if (lower == n)
            return id;
    }
    return 0;
}

int AnswerMessageBox(const std::u16string& caption, const std::u16string& text, const std::vector<int>& buttons,
                     std::size_t defaultIndex) {
    // Returning before NextAnswer means a box without buttons uses up no answer and logs nothing.
    if (buttons.empty())
        return 0;
    int answer = NextAnswer();
    if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
        // The index is clamped to the last button: with two buttons, a defaultIndex of 5 picks
        // index 1.
        answer = buttons[std::min(defaultIndex, buttons.size() - 1)];
    }
    const std::string& path = Settings().msgboxLogPath;
    if (!path.empty()) {
        std::string line = "[";
        line += LogText(caption);
        line += "] ";
        line += LogText(text);
        line += " {";
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (i)
                line += "|";
            line += ui::MessageBoxButtonName(buttons[i]);
        }
        line += "} -> ";
        line += ui::MessageBoxButtonName(answer);
        line += "\n";
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << line;
    }
    return answer;
}

}  // namespace osl::display_detail
