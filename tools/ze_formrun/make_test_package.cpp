// Writes the image package of the package form tests: an "SK" package with
// the image "pictures", three 16-pixel pictures side by side (48 by 16), each a
// square of its own colour in a black frame with a white mark in its top
// left corner, so that a picture cut at the wrong place shows.
#include <cstdio>
#include <fstream>
#include <vector>

#include "image_package_builder.h"

namespace {

constexpr int kSide = 16;
constexpr osl::COLORREF kBlack = 0x000000;
constexpr osl::COLORREF kWhite = 0xFFFFFF;

osl::COLORREF PixelOf(int picture, int x, int y) {
    static const osl::COLORREF kFills[] = {0x0000D0, 0x00A000, 0xD00000};  // red, green, blue
    if (x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1)
        return kBlack;
    if (x <= 3 && y <= 3)
        return kWhite;
    return kFills[picture];
}

image_fixture::Bytes TreeStrip() {
    std::vector<std::vector<osl::COLORREF>> rows(kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int picture = 0; picture < 3; ++picture) {
            for (int x = 0; x < kSide; ++x)
                rows[y].push_back(PixelOf(picture, x, y));
        }
    }
    return image_fixture::BitmapFile(image_fixture::PackedDib(rows));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PACKAGE\n", argv[0]);
        return 2;
    }
    const image_fixture::Bytes package = image_fixture::SkPackage().Add("pictures", TreeStrip()).Finish(1);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    return out ? 0 : 1;
}
