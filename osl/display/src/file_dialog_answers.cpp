// Answers file dialogs from ZE_FILEDIALOG_ANSWERS and logs each to the
// ZE_MSGBOX log; the answer list is read once, on the first dialog.
#include <deque>
#include <fstream>

#include "file_dialog_answers_internal.h"
#include "osl/kernel/annotated_mutex.h"
#include "osl/kernel/utf8.h"
#include "settings_internal.h"

namespace osl::display_detail {
namespace {

struct FileAnswers {
    Mutex mutex;
    std::deque<std::string> queue ZE_GUARDED_BY(mutex);
    // Kept apart from an empty queue: once all answers are used the queue is empty again, and the
    // list must not be read a second time.
    bool loaded ZE_GUARDED_BY(mutex) = false;
};

FileAnswers& TheFileAnswers() {
    static FileAnswers answers;
    return answers;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool IsCancel(const std::string& answer) {
    if (answer.size() != 6)
        return false;
    std::string lower;
    for (char c : answer)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "cancel";
}

// The next answer text; "cancel" once the list runs out.
std::string NextFileAnswer() {
    FileAnswers& a = TheFileAnswers();
    MutexLock lock(a.mutex);
    if (!a.loaded) {
        a.loaded = true;
        const std::string& list = Settings().fileDialogAnswers;
        std::size_t start = 0;
        // Splits at each bar and keeps empty parts: "a||b" gives "a", "" and "b", and "a|" gives
        // "a" and "", since start may equal the size. An empty list gives no answers at all.
        while (!list.empty() && start <= list.size()) {
            const std::size_t bar = list.find('|', start);
            a.queue.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
    }
    if (a.queue.empty())
        return "cancel";
    std::string answer = std::move(a.queue.front());
    a.queue.pop_front();
    return answer;
}

}  // namespace

std::optional<std::u16string> AnswerFileDialog(const std::u16string& title, const std::u16string& filter,
                                               const std::u16string& proposed) {
    const std::string answer = NextFileAnswer();
    // An empty part of the list counts as a cancel but still uses up one dialog's turn.
    const bool cancelled = answer.empty() || IsCancel(answer);
    const std::string& path = Settings().msgboxLogPath;
    if (!path.empty()) {
        // Opened for appending and closed again for each dialog, so earlier lines stay and the new
        // one is written out before the answer is returned.
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << "[" << Utf16ToUtf8(title.c_str()) << "] " << Utf16ToUtf8(filter.c_str()) << " {"
            << Utf16ToUtf8(proposed.c_str()) << "} -> " << (cancelled ? std::string("cancel") : answer) << "\n";
    }
    if (cancelled)
        return std::nullopt;
    std::u16string chosen;
    // An answer that cannot be converted to UTF-16 gives the caller no path, just as a cancel
    // does.
    if (!Utf8ToUtf16(answer, chosen))
        return std::nullopt;
    return chosen;
}

}  // namespace osl::display_detail
