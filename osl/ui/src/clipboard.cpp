// The clipboard: a text and a bitmap, held in this process and owned by the
// thread that opened it.
#include "osl/ui/clipboard.h"
#include "osl/gdi/gdi.h"
#include "osl/kernel/annotated_mutex.h"

#include <optional>
#include <thread>

namespace osl {
namespace {

// Keeps one process-wide clipboard whose text and bitmap are held side by side, and lets the
// thread that opened it change them. Each public call holds the mutex for its whole length. The
// writing calls return FALSE unless OpenedByMe holds, so a writer opens, empties, sets and then
// closes; the reading calls skip that check. The bitmap is owned here and is deleted when it is
// emptied or replaced.
struct Clipboard {
    Mutex mutex;
    bool open ZE_GUARDED_BY(mutex) = false;
    std::thread::id opener ZE_GUARDED_BY(mutex);
    std::optional<std::u16string> text ZE_GUARDED_BY(mutex);
    HBITMAP bitmap ZE_GUARDED_BY(mutex) = nullptr;
};

void DropBitmap(Clipboard& c) ZE_REQUIRES(c.mutex) {
    if (c.bitmap != nullptr)
        DeleteObject(c.bitmap);
    c.bitmap = nullptr;
}

Clipboard& TheClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

bool OpenedByMe(const Clipboard& c) ZE_REQUIRES(c.mutex) {
    return c.open && c.opener == std::this_thread::get_id();
}

}  // namespace

BOOL OpenClipboard(HWND) {
    Clipboard& c = TheClipboard();
    MutexLock lock(c.mutex);
    // The owner is a thread, not a window, so the same thread may open again. Opens are not
    // counted: one CloseClipboard ends them all.
    if (c.open && !OpenedByMe(c))
        return FALSE;
    c.open = true;
    c.opener = std::this_thread::get_id();
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = TheClipboard();
    MutexLock lock(c.mutex);
    if (!OpenedByMe(c))
        return FALSE;
    c.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& c = TheClipboard();
    MutexLock lock(c.mutex);
    if (!OpenedByMe(c))
        return FALSE;
    c.text.reset();
    DropBitmap(c);
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    Clipboard& c = TheClipboard();
    MutexLock lock(c.mutex);
    return (format == CF_UNICODETEXT && c.text) || (format == CF_BITMAP && c.bitmap != nullptr) ? TRUE : FALSE;
}

BOOL SetClipboardText(const std::u16string& text) {
    Clipboard& c = TheClipboard();
    MutexLock lock(c.mutex);
    if (!OpenedByMe(c))
        return FALSE;
    c.text = text;
    return TRUE;
}

std::u16string GetClipboardText() {
    Clipboard& c = TheClipboard();
    MutexLock lock(c.mutex);
    return c.text.value_or(std::u16string());
}

BOOL SetClipboardBitmap(HBITMAP bitmap) {
    Clipboard& c = TheClipboard();
    MutexLock lock(c.mutex);
    if (!OpenedByMe(c) || bitmap == nullptr)
        return FALSE;
    // Setting the bitmap already held must not delete it, or the stored handle would name a
    // deleted object.
    if (bitmap != c.bitmap)
        DropBitmap(c);
    c.bitmap = bitmap;
    return TRUE;
}

HBITMAP GetClipboardBitmap() {
    Clipboard& c = TheClipboard();
    MutexLock lock(c.mutex);
    // The clipboard keeps ownership, so the caller must not delete the handle, and a later
    // EmptyClipboard ends its life.
    return c.bitmap;
}

}  // namespace osl
