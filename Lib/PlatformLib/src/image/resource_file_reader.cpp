// The second image package form, a 32-bit resource file: entries on 4-byte
// boundaries, each a header {DataSize, HeaderSize, TYPE, NAME, ...} and its
// data. Bitmap entries (TYPE the ordinal 2) become images named by their
// NAME. Sizes come from outside: a header must hold its TYPE and NAME, the
// data must lie inside the file, and every entry moves the reading forward.
#include <cstdint>
#include <optional>
#include <string>

#include "image/byte_span.h"
#include "ze_imageitemlist.h"

namespace {

constexpr std::uint64_t kEntryAlignment = 4;
constexpr std::uint64_t kSizesLength = 8;  // DataSize and HeaderSize
constexpr std::uint16_t kOrdinalMark = 0xFFFF;
constexpr std::uint16_t kBitmapType = 2;

// TYPE or NAME: an ordinal, or a text of UTF-16 units up to its terminator.
struct ResourceName {
    std::optional<std::uint16_t> ordinal;
    std::u16string text;
    std::uint64_t next;  // position after the field
};

// Reads the field at at; it must end before end (the header's end).
std::optional<ResourceName> ReadName(const ze_image::ByteSpan& bytes, std::uint64_t at, std::uint64_t end) {
    ResourceName name;
    const std::optional<std::uint16_t> first = bytes.U16(at);
    if (!first)
        return std::nullopt;
    if (*first == kOrdinalMark) {
        name.ordinal = bytes.U16(at + 2);
        name.next = at + 4;
        return name.ordinal && name.next <= end ? std::optional(name) : std::nullopt;
    }
    for (std::uint64_t p = at; p + 2 <= end; p += 2) {
        const std::optional<std::uint16_t> unit = bytes.U16(p);
        if (!unit)
            return std::nullopt;
        if (*unit == 0) {
            name.next = p + 2;
            return name;
        }
        name.text.push_back(static_cast<char16_t>(*unit));
    }
    return std::nullopt;
}

std::uint64_t AlignUp(std::uint64_t at) {
    return (at + kEntryAlignment - 1) / kEntryAlignment * kEntryAlignment;
}

}  // namespace

int ZeReadResourceImages(const unsigned char* body, long length, Ze_ImageItemList& list) {
    const ze_image::ByteSpan bytes(body, length);
    int added = 0;
    std::uint64_t at = 0;
    while (at < bytes.Size()) {
        at = AlignUp(at);
        const std::optional<std::uint32_t> dataSize = bytes.U32(at);
        const std::optional<std::uint32_t> headerSize = bytes.U32(at + 4);
        if (!dataSize || !headerSize || *headerSize < kSizesLength || !bytes.Holds(at, *headerSize))
            return added;
        const std::uint64_t headerEnd = at + *headerSize;
        const std::optional<ResourceName> type = ReadName(bytes, at + kSizesLength, headerEnd);
        const std::optional<ResourceName> name = type ? ReadName(bytes, type->next, headerEnd) : std::nullopt;
        if (!name)
            return added;
        const unsigned char* data = bytes.At(headerEnd, *dataSize);
        if (data == nullptr)
            return added;
        if (type->ordinal == kBitmapType) {
            Ze_WString id;
            if (name->ordinal)
                id.Set(static_cast<int>(*name->ordinal));
            else
                id.Set(name->text.c_str(), static_cast<int>(name->text.size()));
            Ze_ImageItem item;
            item.Set(id, data, static_cast<long>(*dataSize));
            if (list.Add(item) >= 0)
                ++added;
        }
        // The header holds at least its two sizes, so the reading moves on.
        at = headerEnd + *dataSize;
    }
    return added;
}
