// Decoding a picture file through the decompressor's record, and drawing it
// through the shared memory device context.
#include "image_decoder.h"

#include <array>
#include <cstdio>
#include <memory>

#include "osl/activex/image_decoder.h"
#include "osl/files/file.h"
#include "osl/gdi/gdi.h"
#include "osl/kernel/event.h"
#include "osl/ui/paint.h"

namespace {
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

osl::DWORD ReadFromFile(void* buffer, osl::DWORD size, osl::LPARAM userValue) {
    auto file = reinterpret_cast<osl::HANDLE>(userValue);
    if (file == nullptr || file == osl::INVALID_HANDLE_VALUE)
        return 0;
    osl::DWORD read = 0;
    if (!osl::ReadFile(file, buffer, size, &read, nullptr))
        return 0;
    return read;
}

void IgnoreProgress(osl::HBITMAP, osl::BOOL, osl::LPARAM) {}

struct FileCloser {
    void operator()(void* file) const { osl::CloseHandle(static_cast<osl::HANDLE>(file)); }
};
}  // namespace

Ze_WString ZeImageFilePath(const Ze_WString& path) {
    if (path.GetLength() >= 7 && path.Left(7).CompareNoCase(u"file://") == 0)
        return path.Mid(7);
    return path;
}

Ze_ImageDecoder::~Ze_ImageDecoder() {
    Clear();
}

void Ze_ImageDecoder::Clear() {
    if (m_bitmap != nullptr)
        osl::DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_width = 0;
    m_height = 0;
}

bool Ze_ImageDecoder::Load(const Ze_WString& path, osl::HWND window) {
    Clear();
    const Ze_WString filePath = ZeImageFilePath(path);
    if (filePath.IsEmpty())
        return false;
    const osl::HANDLE opened = osl::CreateFileW(filePath, osl::GENERIC_READ, osl::FILE_SHARE_READ, nullptr,
                                                osl::OPEN_EXISTING, osl::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == osl::INVALID_HANDLE_VALUE || opened == nullptr)
        return false;
    const std::unique_ptr<void, FileCloser> file(opened);

    std::array<osl::BYTE, kBufferSize> buffer{};
    const osl::HDC windowDc = osl::GetDC(window);
    osl::ImageDecompressRequest request;
    request.buffer = buffer.data();
    request.bufferSize = kBufferSize;
    request.bitmapOut = &m_bitmap;
    request.bitDepth = windowDc != nullptr ? osl::GetDeviceCaps(windowDc, osl::BITSPIXEL) : 32;
    request.userValue = reinterpret_cast<osl::LPARAM>(opened);
    request.dc = MemoryDc().Get();
    request.scalePercent = 100;
    request.maxWidth = kMaxSide;
    request.maxHeight = kMaxSide;
    request.read = &ReadFromFile;
    request.progress = &IgnoreProgress;
    if (windowDc != nullptr)
        osl::ReleaseDC(window, windowDc);
    if (osl::DecompressImage(&request) != osl::S_OK || m_bitmap == nullptr) {
        m_bitmap = nullptr;
        return true;
    }
    osl::BITMAP info{};
    if (osl::GetObject(m_bitmap, sizeof(info), &info) != 0) {
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    }
    return true;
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
    osl::SelectObject(memory, previous);
}
