// Reading image packages in both forms into image lists: the records and
// entries that become images, the count of the "SK" form, and damaged or
// hostile packages, which end the reading without reading outside the
// package or looping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/fixtures/image_package_builder.h"
#include "ze_imageitemlist.h"

namespace {

using namespace image_fixture;

// Builds packages in memory, reads them into a fresh or used list and compares the resulting ids,
// and in places the bitmap bytes, with what went in. The "SK" form is a run of length-prefixed
// records with the image count in the last four bytes; data without that signature is read as a
// resource file, whose entries state their data size and header size first. The damaged packages
// start with a good image where they can, so an expected id shows that reading got as far as the
// damage and stopped there.
const Bytes kRedDib = PackedDib({{0x0000FF}});
const Bytes kBlueDib = PackedDib({{0xFF0000}});

// Each UTF-16 unit is cut down to one char, so the result is right for ASCII ids only. An id with
// other characters has to be compared through Ze_WString itself, as the code page test does.
std::string Utf8(const Ze_WString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out.push_back(static_cast<char>(text[i]));
    return out;
}

std::vector<std::string> Ids(const Ze_ImageItemList& list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids.push_back(Utf8(list[i].GetID()));
    return ids;
}

Bytes ItemBytes(const Ze_ImageItem& item) {
    const Ze_Buffer& bytes = item.GetBytes();
    return Bytes(bytes.GetPtr(0), bytes.GetPtr(0) + bytes.GetLength());
}

// Passes on ReadPackage's result, which the tests expect to be the number of images read.
int Read(Ze_ImageItemList& list, const Bytes& package) {
    return list.ReadPackage(package.data(), static_cast<long>(package.size()));
}

TEST(SkPackage, ReadsRecordsInOrderUpToTheCount) {
    const SkPackage package =
        SkPackage().Add("btn_ok", BitmapFile(kRedDib)).Add("btn_cancel", BitmapFile(kBlueDib), "");

    Ze_ImageItemList both;
    EXPECT_EQ(Read(both, package.Finish(2)), 2);
    EXPECT_EQ(Ids(both), (std::vector<std::string>{"btn_ok", "btn_cancel"}));
    // The items hold the bitmap files without their file headers.
    EXPECT_EQ(ItemBytes(both[0]), kRedDib);
    EXPECT_EQ(ItemBytes(both[1]), kBlueDib);
    EXPECT_EQ(both.IsLoadCompletedData(), 1);

    Ze_ImageItemList first;
    EXPECT_EQ(Read(first, package.Finish(1)), 1);
    EXPECT_EQ(Ids(first), std::vector<std::string>{"btn_ok"});

    // Only the count's first byte counts, and a count of 0 still reads the
    // first image.
    Ze_ImageItemList wrapped;
    // 0x101 is stored as the bytes 1, 1, 0, 0, so the first byte asks for one image although the
    // package holds two.
    Read(wrapped, package.Finish(0x101));
    EXPECT_EQ(Ids(wrapped), std::vector<std::string>{"btn_ok"});
    Ze_ImageItemList none;
    Read(none, package.Finish(0));
    EXPECT_EQ(Ids(none), std::vector<std::string>{"btn_ok"});
}

TEST(SkPackage, AnotherPackageReplacesTheItems) {
    Ze_ImageItemList list;
    Read(list, SkPackage().Add("a", BitmapFile(kRedDib)).Add("b", BitmapFile(kRedDib)).Finish(2));
    Read(list, SkPackage().Add("c", BitmapFile(kBlueDib)).Finish(1));
    EXPECT_EQ(Ids(list), std::vector<std::string>{"c"});
}

TEST(ResourceFile, BitmapEntriesBecomeImagesNamedByNumberOrText) {
    // Six entries give three images: type 2 marks a bitmap, so the empty entry, the type 3 entry
    // and the one of type "CUSTOM" are passed over, the last even though its data is a valid DIB.
    const Bytes file = ResourceFile()
                           .AddEmpty()
                           .Add(2, 101, kRedDib)
                           .Add(2, 102, kBlueDib)
                           .Add(3, u"APPICON", {1, 2, 3})
                           .Add(2, u"Logo", kRedDib)
                           .Add(u"CUSTOM", 7, kBlueDib)
                           .Data();
    Ze_ImageItemList list;
    EXPECT_EQ(Read(list, file), 3);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"101", "102", "Logo"}));
    EXPECT_EQ(ItemBytes(list[0]), kRedDib);
    EXPECT_EQ(ItemBytes(list[1]), kBlueDib);
    EXPECT_EQ(list.IsLoadCompletedData(), 1);
}

TEST(ImagePackage, IdsAreConvertedFromTheProcessCodePageAndKeptWhole) {
    const std::string longId(60, 'x');
    Ze_ImageItemList list;
    // The byte E9 becomes U+00E9 only under a process code page that maps it so, as Windows-1252
    // does.
    Read(list, SkPackage().Add("caf\xE9", BitmapFile(kRedDib)).Add(longId, BitmapFile(kRedDib)).Finish(2));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].GetID().Compare(u"caf\u00E9"), 0);
    EXPECT_EQ(Utf8(list[1].GetID()), longId);
}

// Damaged and hostile packages: reading stops at the first record that does
// not fit, the images before it stay, and the list counts as loaded.
TEST(ImagePackage, DamagedPackagesKeepWhatWasReadBeforeTheDamage) {
    const Bytes good = BitmapFile(kRedDib);
    // The record is an id length of 1, the id, an empty second text, then the bitmap size. A
    // bitmap file header takes 14 bytes, so 13 is the largest size that cannot hold one; all 13
    // bytes are present, which leaves the size itself as the only fault.
    Bytes bitmapSizeTooSmall{1, 0, 0, 0, 'b', 0, 0, 0, 0};
    PutU32(bitmapSizeTooSmall, 13);
    bitmapSizeTooSmall.insert(bitmapSizeTooSmall.end(), 13, 0);
    Bytes bitmapSizePastTheEnd{1, 0, 0, 0, 'b', 0, 0, 0, 0};
    // As a signed 32-bit number this size is -16, and added to a 32-bit offset it wraps around, so
    // a plain end-of-data comparison could let it pass.
    PutU32(bitmapSizePastTheEnd, 0xFFFFFFF0u);
    bitmapSizePastTheEnd.insert(bitmapSizePastTheEnd.end(), good.begin(), good.end());
    ResourceFile zeroSizes = ResourceFile().Add(2, 1, kRedDib);
    // A reader that advances by the two sizes would stay on this entry forever. The valid entry
    // after it must not be reached.
    zeroSizes.Raw(Bytes(8, 0)).Add(2, 2, kRedDib);
    ResourceFile hugeHeader = ResourceFile().Add(2, 1, kRedDib);
    // The data size comes first and is 0; the header size is the largest 32-bit value.
    hugeHeader.Raw({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    ResourceFile dataPastTheEnd = ResourceFile().Add(2, 1, kRedDib);
    // The 16-byte header is complete: 8 bytes of sizes, then type 2 and name 9, each as FFFF and a
    // number. Only the data it promises is absent.
    dataPastTheEnd.Raw({0xFF, 0xFF, 0xFF, 0x7F, 16, 0, 0, 0, 0xFF, 0xFF, 2, 0, 0xFF, 0xFF, 9, 0});
    ResourceFile nameWithoutEnd = ResourceFile().Add(2, 1, kRedDib);
    // The header's 16 bytes end after "ab", and the file ends after "abcd", so no terminating zero
    // is found in either.
    nameWithoutEnd.Raw({0, 0, 0, 0, 16, 0, 0, 0, 0xFF, 0xFF, 2, 0, 'a', 0, 'b', 0, 'c', 0, 'd', 0});
    ResourceFile headerTooShortForNames = ResourceFile().Add(2, 1, kRedDib);
    // Ten bytes leave two after the sizes, while the numeric type alone needs four.
    headerTooShortForNames.Raw({0, 0, 0, 0, 10, 0, 0, 0, 0xFF, 0xFF, 2, 0});

    struct Case {
        const char* name;
        Bytes package;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"signature only", {'S', 'K'}, {}},
        {"signature and count", SkPackage().Finish(3), {}},
        {"id past the end", SkPackage().Add("ok", good).Raw({200, 0, 0, 0, 'x'}).Finish(2), {"ok"}},
        {"second text past the end",
         SkPackage().Add("ok", good).Raw({1, 0, 0, 0, 'b', 250, 0, 0, 0}).Finish(2),
         {"ok"}},
        {"bitmap size below the file header", SkPackage().Add("ok", good).Raw(bitmapSizeTooSmall).Finish(3), {"ok"}},
        {"bitmap size past the end", SkPackage().Add("ok", good).Raw(bitmapSizePastTheEnd).Finish(2), {"ok"}},
        {"record cut short", SkPackage().Add("ok", good).Raw({2, 0, 0, 0, 'n', 'o', 0, 0}).Finish(2), {"ok"}},
        {"record running into the count",
         [&] {
             // Removing the byte just before the four count bytes leaves the second bitmap one
             // byte short, so its stated size would take in the first byte of the count.
             Bytes cut = SkPackage().Add("ok", good).Add("cut", good).Finish(2);
             cut.erase(cut.end() - 5, cut.end() - 4);
             return cut;
         }(),
         {"ok"}},
        {"empty resource file", {}, {}},
        {"resource sizes both 0", zeroSizes.Data(), {"1"}},
        {"resource header past the end", hugeHeader.Data(), {"1"}},
        {"resource data past the end", dataPastTheEnd.Data(), {"1"}},
        {"resource name without terminator", nameWithoutEnd.Data(), {"1"}},
        {"resource header shorter than its names", headerTooShortForNames.Data(), {"1"}},
        {"resource file cut in a header",
         [&] {
             Bytes cut = ResourceFile().Add(2, 1, kRedDib).Add(2, 2, kRedDib).Data();
             // Drops the second entry's bitmap and the last ten bytes of its header.
             cut.resize(cut.size() - kRedDib.size() - 10);
             return cut;
         }(),
         {"1"}},
    };
    for (const Case& k : cases) {
        Ze_ImageItemList list;
        // A copy of exactly the package's size, so that the sanitizers see
        // any read past its end.
        const std::vector<std::uint8_t> exact(k.package);
        // An empty vector's data() need not be null, so the empty package is passed as an explicit
        // null with length 0.
        list.ReadPackage(exact.empty() ? nullptr : exact.data(), static_cast<long>(exact.size()));
        EXPECT_EQ(Ids(list), k.ids) << k.name;
        EXPECT_EQ(list.IsLoadCompletedData(), 1) << k.name;
    }
}

}  // namespace
