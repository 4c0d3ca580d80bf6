// Decoding a picture file or a download's bytes through the decompressor's record, and drawing it
// through the shared memory device context.
#include "image_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// The bytes of a download, handed out from the front.
struct ByteCursor {
    const unsigned char* at;
    long left;
};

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
    Decode(&ReadFromFile, reinterpret_cast<osl::LPARAM>(opened), window);
    return true;
}

void Ze_ImageDecoder::LoadBytes(const unsigned char* bytes, long length, osl::HWND window) {
    Clear();
    if (bytes == nullptr || length <= 0)
        return;
    ByteCursor cursor{bytes, length};
    Decode(&ReadFromBytes, reinterpret_cast<osl::LPARAM>(&cursor), window);
}

void Ze_ImageDecoder::Decode(osl::ImageReadCallback read, osl::LPARAM userValue, osl::HWND window) {
    std::array<osl::BYTE, kBufferSize> buffer{};
    const osl::HDC windowDc = osl::GetDC(window);
    osl::ImageDecompressRequest request;
    request.buffer = buffer.data();
    request.bufferSize = kBufferSize;
    request.bitmapOut = &m_bitmap;
    request.bitDepth = windowDc != nullptr ? osl::GetDeviceCaps(windowDc, osl::BITSPIXEL) : 32;
    request.userValue = userValue;
    request.dc = MemoryDc().Get();
    request.scalePercent = 100;
    request.maxWidth = kMaxSide;
    request.maxHeight = kMaxSide;
    request.read = read;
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
    osl::SelectObject(memory, previous);
}
