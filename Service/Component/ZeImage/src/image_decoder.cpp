// Decoding a download's bytes through the decompressor's record, and drawing it
// through the shared memory device context.
#include "image_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "osl/activex/image_decoder.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/paint.h"

namespace {
// Turns a block of bytes into a bitmap and stretches that bitmap onto a target. LoadBytes keeps a
// cursor over the caller's bytes on its own stack and hands its address to the decompressor, which
// pulls the data through ReadFromBytes. Draw later borrows the one memory device context that
// every decoder shares, so each draw has to leave it as it was found.
constexpr int kBufferSize = 1024;
constexpr int kMaxSide = 10000;

// The plug-in's memory device context, made on first use and deleted when
// the plug-in unloads.
class SharedMemoryDc {
public:
    ~SharedMemoryDc() {
        if (m_dc != nullptr)
            osl::DeleteDC(m_dc);
    }
    osl::HDC Get() {
        if (m_dc == nullptr)
            m_dc = osl::CreateCompatibleDC(nullptr);
        return m_dc;
    }

private:
    osl::HDC m_dc = nullptr;
};

SharedMemoryDc& MemoryDc() {
    static SharedMemoryDc dc;
    return dc;
}

// The bytes of a download, handed out from the front.
struct ByteCursor {
    const unsigned char* at;
    long left;
};

// Gives the smaller of what is asked for and what is left, then moves the cursor on. For 2500
// bytes, requests of 1024 yield 1024, 1024, 452 and then 0, which marks the end.
osl::DWORD ReadFromBytes(void* buffer, osl::DWORD size, osl::LPARAM userValue) {
    auto* cursor = reinterpret_cast<ByteCursor*>(userValue);
    const long count = std::min<long>(cursor->left, static_cast<long>(size));
    if (count <= 0)
        return 0;
    std::memcpy(buffer, cursor->at, static_cast<std::size_t>(count));
    cursor->at += count;
    cursor->left -= count;
    return static_cast<osl::DWORD>(count);
}

void IgnoreProgress(osl::HBITMAP, osl::BOOL, osl::LPARAM) {}

}  // namespace

Ze_ImageDecoder::~Ze_ImageDecoder() {
    Clear();
}

// The size is reset along with the bitmap, so a load that stops early leaves 0 by 0 and not the
// measures of the previous picture.
void Ze_ImageDecoder::Clear() {
    if (m_bitmap != nullptr)
        osl::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_width = 0;
    m_height = 0;
}

void Ze_ImageDecoder::LoadBytes(const unsigned char* bytes, long length, osl::HWND window) {
    Clear();
    if (bytes == nullptr || length <= 0)
        return;
    ByteCursor cursor{bytes, length};
    std::array<osl::BYTE, kBufferSize> buffer{};
    const osl::HDC windowDc = osl::GetDC(window);
    osl::ImageDecompressRequest request;
    request.buffer = buffer.data();
    request.bufferSize = kBufferSize;
    request.bitmapOut = &m_bitmap;
    // Without a device context to ask, the picture is decoded at 32 bits per pixel.
    request.bitDepth = windowDc != nullptr ? osl::GetDeviceCaps(windowDc, osl::BITSPIXEL) : 32;
    request.userValue = reinterpret_cast<osl::LPARAM>(&cursor);
    request.dc = MemoryDc().Get();
    request.scalePercent = 100;
    request.maxWidth = kMaxSide;
    request.maxHeight = kMaxSide;
    request.read = &ReadFromBytes;
    request.progress = &IgnoreProgress;
    if (windowDc != nullptr)
        osl::ReleaseDC(window, windowDc);
    if (osl::DecompressImage(&request) != osl::S_OK || m_bitmap == nullptr) {
        m_bitmap = nullptr;
        return;
    }
    osl::BITMAP info{};
    if (osl::GetObject(m_bitmap, sizeof(info), &info) != 0) {
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    }
}

void Ze_ImageDecoder::Draw(osl::HDC dc, const osl::RECT& rect) const {
    if (m_bitmap == nullptr)
        return;
    const osl::HDC memory = MemoryDc().Get();
    if (memory == nullptr)
        return;
    const osl::HGDIOBJ previous = osl::SelectObject(memory, m_bitmap);
    osl::StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0, m_width,
                    m_height, osl::SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a device context, so Clear depends
    // on this step.
    osl::SelectObject(memory, previous);
}
