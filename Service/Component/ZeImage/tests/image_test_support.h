// What the image tests share: a form with images made from attributes, a
// small BMP picture written below a temporary device root, and readers of
// properties and method results.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "context_test_support.h"
#include "image.h"

namespace image_testing {

// A 24-bit BMP of the given size in one colour (0xRRGGBB).
inline std::string SolidBmp(int width, int height, std::uint32_t rgb) {
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 and takes 12, width 4 takes
    // exactly 12.
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string bytes;
    // BMP numbers are little-endian, so the low byte goes first, and put32 writes its low half
    // first.
    auto put16 = [&](std::uint32_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    bytes += "BM";
    // 54 is the 14-byte file header plus the 40-byte info header: here part of the file size,
    // below the offset of the pixels.
    put32(54 + pixelBytes);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(pixelBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixels are stored as blue, green, red, the reverse of 0xRRGGBB.
            bytes.push_back(static_cast<char>(rgb & 0xFF));
            bytes.push_back(static_cast<char>((rgb >> 8) & 0xFF));
            bytes.push_back(static_cast<char>((rgb >> 16) & 0xFF));
        }
        bytes.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
    }
    return bytes;
}

class ImageTest : public FormTest {
protected:
    void TearDown() override {
        // Images were initialised with the fixture's context, so they are destroyed before the
        // base class tears down.
        for (auto& image : images)
            (void)image->DestroyComponent();
        images.clear();
        FormTest::TearDown();
    }
    Ze_Image* MakeImage(std::initializer_list<std::pair<const char16_t*, const char16_t*>> attrs,
                        Ze_Result* created = nullptr) {
        Ze_NamedStrList list = Attributes({{u"Left", u"10"}, {u"Top", u"10"}, {u"Width", u"60"}, {u"Height", u"40"}});
        for (const auto& [name, value] : attrs)
            list.AddStr(Ze_WString(name), Ze_WString(value), 0);
        // The fixture owns the image; the returned pointer stays valid until TearDown, even when
        // the vector grows.
        images.push_back(std::make_unique<Ze_Image>());
        Ze_Image* image = images.back().get();
        (void)image->InitObject(&context);
        // A failed creation still returns the image; only a caller that passes `created` sees the
        // result.
        const Ze_Result result = image->SuperCreateComponent(u"img", &list, nullptr, 10, 0);
        if (created != nullptr)
            *created = result;
        return image;
    }
    static std::string Read(Ze_Image* image, const char16_t* name) {
        // The result code is ignored, so a failed read shows only as unexpected text.
        Ze_Variant out;
        (void)image->GetProperty(nullptr, name, nullptr, out);
        return Utf8(out.ToString());
    }
    static Ze_Result Call(Ze_Image* image, const char16_t* name, std::vector<int> args, Ze_Variant* ret = nullptr) {
        Ze_VariantList list;
        for (int a : args)
            list.Add(Ze_Variant(a));
        return image->Action(name, 3, &list, ret);
    }
    // The two numbers of a method that answers a pair.
    static std::pair<int, int> Pair(Ze_Image* image, const char16_t* name) {
        Ze_Variant out;
        (void)Call(image, name, {}, &out);
        const Ze_VariantList* list = out.GetArray();
        // An answer that is not a list of two becomes -999,-999, so the comparison fails instead
        // of reading through null.
        if (list == nullptr || list->Count() != 2)
            return {-999, -999};
        return {list->GetItemNN(0).ToInteger(), list->GetItemNN(1).ToInteger()};
    }

    std::vector<std::unique_ptr<Ze_Image>> images;
};

}  // namespace image_testing
