// The system's own image package form: "SK", then records of {id length,
// id, second length, skipped text, bitmap size, bitmap file}, and the image
// count in the last four bytes. Lengths come from outside, so every field
// is checked against the bytes that precede the count before it is read.
#include <cstdint>

#include "image/byte_span.h"
#include "ze_imageitemlist.h"

namespace {

constexpr std::uint64_t kSignatureSize = 2;
constexpr std::uint64_t kLengthSize = 4;
constexpr std::uint64_t kCountSize = 4;
constexpr std::uint64_t kBitmapFileHeaderSize = 14;

// One record's id and packed DIB, or nothing when it does not fit.
struct SkRecord {
    const unsigned char* id;
    std::uint32_t idLength;
    const unsigned char* dib;
    std::uint64_t dibLength;
    std::uint64_t next;
};

// Reads the record at at; records end where the count begins.
bool ReadRecord(const ze_image::ByteSpan& records, std::uint64_t at, SkRecord& out) {
    // Of the id and second lengths only the first byte counts, so neither
    // exceeds 255; the bitmap size takes all four bytes.
    const unsigned char* idLength = records.At(at, kLengthSize);
    if (idLength == nullptr)
        return false;
    out.idLength = idLength[0];
    at += kLengthSize;
    out.id = records.At(at, out.idLength);
    if (out.id == nullptr)
        return false;
    at += out.idLength;
    const unsigned char* skipLength = records.At(at, kLengthSize);
    if (skipLength == nullptr || !records.Holds(at + kLengthSize, skipLength[0]))
        return false;
    at += kLengthSize + skipLength[0];
    const std::optional<std::uint32_t> size = records.U32(at);
    if (!size || *size < kBitmapFileHeaderSize)
        return false;
    at += kLengthSize;
    const unsigned char* file = records.At(at, *size);
    if (file == nullptr)
        return false;
    out.dib = file + kBitmapFileHeaderSize;
    out.dibLength = *size - kBitmapFileHeaderSize;
    out.next = at + *size;
    return true;
}

}  // namespace

int ZeReadSkImagePackage(const unsigned char* body, long length, Ze_ImageItemList& list) {
    const ze_image::ByteSpan whole(body, length);
    if (whole.Size() < kSignatureSize + kCountSize)
        return 0;
    // Only the first byte of the count counts.
    const unsigned imageCount = *whole.At(whole.Size() - kCountSize, 1);
    const ze_image::ByteSpan records(body, static_cast<long>(whole.Size() - kCountSize));

    int added = 0;
    std::uint64_t at = kSignatureSize;
    SkRecord record{};
    // At least one image is read when one is there, whatever the count.
    while (ReadRecord(records, at, record)) {
        Ze_ImageItem item;
        Ze_WString id;
        id.Set(reinterpret_cast<const char*>(record.id), static_cast<int>(record.idLength), 0);
        item.Set(id, record.dib, static_cast<long>(record.dibLength));
        if (list.Add(item) >= 0)
            ++added;
        if (static_cast<unsigned>(list.Count()) >= imageCount)
            break;
        at = record.next;
    }
    return added;
}
