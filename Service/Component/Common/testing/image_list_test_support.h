// Pictures that a control's test puts into the application's image list, as
// a loaded image package would: a 24-bit packed DIB drawn pixel by pixel,
// kept under an id that the form's CreateBitmap then finds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "osl/gdi/gdi_defs.h"
#include "ze_imageitem.h"
#include "ze_imageitemlist.h"
#include "ze_platformglobal.h"

namespace image_list_testing {

// A packed 24-bit DIB of width x height whose pixel (x, y), counted from
// the top left, is colourAt(x, y).
inline std::vector<unsigned char> PackedDib(int width, int height,
                                            const std::function<osl::COLORREF(int, int)>& colourAt) {
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> dib(40 + static_cast<std::size_t>(stride * height), 0);
    const auto put32 = [&dib](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            dib[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(height));
    dib[12] = 1;   // planes
    dib[14] = 24;  // bits per pixel
    put32(20, static_cast<std::uint32_t>(stride * height));
    // Rows are stored bottom up, each pixel blue, green, red.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const osl::COLORREF c = colourAt(x, y);
            const std::size_t at = 40 + static_cast<std::size_t>((height - 1 - y) * stride + x * 3);
            dib[at] = static_cast<unsigned char>(c >> 16);
            dib[at + 1] = static_cast<unsigned char>(c >> 8);
            dib[at + 2] = static_cast<unsigned char>(c);
        }
    return dib;
}

// Images put into the application's image list (made on first use) for
// one test. The list belongs to the process and outlives the test, so it is
// emptied again when this goes: keep it until the controls that drew the
// images are gone.
class ListImages {
public:
    explicit ListImages(Ze_PlatformGlobal& application) {
        if (application.GetImageList() == nullptr) {
            Ze_Result result;
            (void)application.GetImageList(nullptr, nullptr, result);
        }
        m_list = application.GetImageList();
    }
    ~ListImages() {
        if (m_list != nullptr)
            m_list->RemoveAll();
    }
    ListImages(const ListImages&) = delete;
    ListImages& operator=(const ListImages&) = delete;

    // Keeps the DIB as id.
    void Add(const char16_t* id, const std::vector<unsigned char>& dib) {
        ASSERT_NE(m_list, nullptr);
        Ze_ImageItem item;
        item.Set(Ze_WString(id), dib.data(), static_cast<long>(dib.size()));
        ASSERT_GE(m_list->Add(item), 0);
    }

private:
    Ze_ImageItemList* m_list = nullptr;
};

}  // namespace image_list_testing
