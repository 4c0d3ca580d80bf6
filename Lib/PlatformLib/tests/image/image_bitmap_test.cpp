// Bitmaps of image lists: made at the first ask, shared by id without
// regard to case, counted until the last user gives them back; copies of
// items carry no bitmap; the pixels of a drawn image, also for DIBs whose
// biSizeImage is missing, too large or leaves a gap before the pixel bits.
#include <gtest/gtest.h>

#include "image/fixtures/image_package_builder.h"
#include "osl/gdi/gdi.h"
#include "ze_imageitemlist.h"

namespace {

using namespace image_fixture;

constexpr osl::COLORREF kRed = 0x0000FF;
constexpr osl::COLORREF kGreen = 0x00FF00;
constexpr osl::COLORREF kBlue = 0xFF0000;
constexpr osl::COLORREF kWhite = 0xFFFFFF;

// Top-left red, top-right green, bottom-left blue, bottom-right white.
const std::vector<std::vector<osl::COLORREF>> kQuad = {{kRed, kGreen}, {kBlue, kWhite}};

void Load(Ze_ImageItemList& list, const SkPackage& package, std::uint32_t count) {
    const Bytes bytes = package.Finish(count);
    list.ReadPackage(bytes.data(), static_cast<long>(bytes.size()));
}

TEST(ImageBitmap, MadeAtFirstUseAndSharedUntilTheLastUserGivesItBack) {
    Ze_ImageItemList list;
    Load(list, SkPackage().Add("btn_cancel", BitmapFile(PackedDib(kQuad))).Add("btn_ok", BitmapFile(PackedDib(kQuad))),
         2);
    ASSERT_EQ(list[1].GetBitmap(), nullptr);

    const osl::HBITMAP first = list.CreateBitmap(Ze_WString(u"Btn_OK"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list[1].GetBitmap(), first);
    EXPECT_EQ(list[0].GetBitmap(), nullptr);
    EXPECT_EQ(list.CreateBitmap(Ze_WString(u"btn_ok")), first);
    EXPECT_EQ(list[1].GetUseCount(), 2);

    EXPECT_EQ(list.DestroyBitmap(first), 1);
    EXPECT_EQ(list[1].GetBitmap(), first);
    EXPECT_EQ(osl::GetObjectType(first), static_cast<osl::DWORD>(osl::OBJ_BITMAP));
    EXPECT_EQ(list.DestroyBitmap(first), 1);
    EXPECT_EQ(list[1].GetBitmap(), nullptr);
    EXPECT_EQ(osl::GetObjectType(first), 0u);

    // Asked again, the bitmap is made anew.
    const osl::HBITMAP again = list.CreateBitmap(Ze_WString(u"BTN_OK"));
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(list[1].GetUseCount(), 1);
}

TEST(ImageBitmap, UnknownIdsAndHandlesFindNothing) {
    Ze_ImageItemList list;
    Load(list, SkPackage().Add("btn_ok", BitmapFile(PackedDib(kQuad))), 1);
    EXPECT_EQ(list.CreateBitmap(Ze_WString(u"btn_o")), nullptr);
    const osl::HBITMAP bitmap = list.CreateBitmap(Ze_WString(u"btn_ok"));
    const osl::HBITMAP stranger = osl::CreateBitmap(1, 1, 1, 32, nullptr);
    EXPECT_EQ(list.DestroyBitmap(stranger), 0);
    EXPECT_EQ(list.DestroyBitmap(nullptr), 0);
    EXPECT_EQ(list[0].GetBitmap(), bitmap);
    osl::DeleteObject(stranger);
}

TEST(ImageBitmap, CopiesCarryIdAndBytesButNoBitmap) {
    Ze_ImageItemList list;
    Load(list, SkPackage().Add("logo", BitmapFile(PackedDib(kQuad))), 1);
    ASSERT_NE(list.CreateBitmap(Ze_WString(u"logo")), nullptr);

    Ze_ImageItem copy;
    copy.Set(list[0]);
    EXPECT_EQ(copy.GetID().Compare(u"logo"), 0);
    EXPECT_EQ(copy.GetBytes().GetLength(), list[0].GetBytes().GetLength());
    EXPECT_EQ(copy.GetBitmap(), nullptr);

    // An item added by value is a copy without bitmap; appended or assigned
    // items are shared with the other list, bitmap included.
    Ze_ImageItemList other;
    other.Add(list[0]);
    EXPECT_EQ(other[0].GetBitmap(), nullptr);
    EXPECT_EQ(other.Append(&list), 2);
    EXPECT_EQ(other[1].GetBitmap(), list[0].GetBitmap());
    Ze_WStrList ids;
    EXPECT_EQ(other.GetIDStrList(ids), 2);
    EXPECT_EQ(ids.GetItemNN(1).Compare(u"logo"), 0);
    EXPECT_EQ(other.Assign(&list), 1);
    EXPECT_EQ(other[0].GetBitmap(), list[0].GetBitmap());
}

// The image drawn into a window-sized bitmap, read back pixel by pixel.
void ExpectQuadDrawn(osl::HBITMAP image, const char* name) {
    ASSERT_NE(image, nullptr) << name;
    const osl::HBITMAP canvas = osl::CreateBitmap(4, 4, 1, 32, nullptr);
    {
        PixelProbe source(image);
        PixelProbe target(canvas);
        const osl::RECT all{0, 0, 4, 4};
        osl::FillRect(target.Dc(), &all, static_cast<osl::HBRUSH>(osl::GetStockObject(osl::BLACK_BRUSH)));
        osl::BitBlt(target.Dc(), 1, 1, 2, 2, source.Dc(), 0, 0, osl::SRCCOPY);
        EXPECT_EQ(target.At(0, 0), 0u) << name;
        EXPECT_EQ(target.At(1, 1), kRed) << name;
        EXPECT_EQ(target.At(2, 1), kGreen) << name;
        EXPECT_EQ(target.At(1, 2), kBlue) << name;
        EXPECT_EQ(target.At(2, 2), kWhite) << name;
        EXPECT_EQ(target.At(3, 3), 0u) << name;
    }
    osl::DeleteObject(canvas);
}

TEST(ImageBitmap, DrawsThePixelsWhateverBiSizeImageSays) {
    const long pixelBytes = 16;  // two rows of 2 x 3 bytes, padded to 8
    struct Case {
        const char* name;
        Bytes dib;
    };
    const Case cases[] = {
        {"exact size", PackedDib(kQuad)},
        {"size 0", PackedDib(kQuad, 0)},
        {"size larger than the DIB", PackedDib(kQuad, 0x7FFFFFFF)},
        {"size smaller than the rows", PackedDib(kQuad, 3)},
        {"gap before the pixel bits", PackedDib(kQuad, pixelBytes, 12)},
    };
    for (const Case& k : cases) {
        Ze_ImageItemList list;
        Load(list, SkPackage().Add("quad", BitmapFile(k.dib)), 1);
        const osl::HBITMAP image = list.CreateBitmap(Ze_WString(u"quad"));
        ExpectQuadDrawn(image, k.name);
        list.DestroyBitmap(image);
    }
}

TEST(ImageBitmap, DibsThatMakeNoBitmapGiveNull) {
    Bytes huge = PackedDib(kQuad);
    PatchU32(huge, kWidthAt, 0x7FFFFFFF);
    PatchU32(huge, kHeightAt, 0x7FFFFFFF);
    Bytes truncated = PackedDib(kQuad);
    truncated.resize(truncated.size() - 4);
    const Bytes quad = PackedDib(kQuad);
    const Bytes headerOnly(quad.begin(), quad.begin() + 40);
    for (const Bytes& dib : {huge, truncated, headerOnly, Bytes{}}) {
        Ze_ImageItem item;
        item.Set(Ze_WString(u"x"), dib.empty() ? nullptr : dib.data(), static_cast<long>(dib.size()));
        EXPECT_EQ(item.CreateBitmap(), nullptr);
        item.DestroyBitmap(nullptr);
    }
}

}  // namespace
