#include "osl/ui/clipboard.h"

#include <mutex>
#include <optional>
#include <thread>

namespace osl {
namespace {

struct Clipboard {
    std::mutex mutex;
    bool open = false;
    std::thread::id opener;
    std::optional<std::u16string> text;
};

Clipboard& TheClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

bool OpenedByMe(const Clipboard& c) { return c.open && c.opener == std::this_thread::get_id(); }

}  // namespace

BOOL OpenClipboard(HWND) {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.open && !OpenedByMe(c)) return FALSE;
    c.open = true;
    c.opener = std::this_thread::get_id();
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!OpenedByMe(c)) return FALSE;
    c.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!OpenedByMe(c)) return FALSE;
    c.text.reset();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    return format == CF_UNICODETEXT && c.text ? TRUE : FALSE;
}

BOOL SetClipboardText(const std::u16string& text) {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!OpenedByMe(c)) return FALSE;
    c.text = text;
    return TRUE;
}

std::u16string GetClipboardText() {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.text.value_or(std::u16string());
}

}  // namespace osl
