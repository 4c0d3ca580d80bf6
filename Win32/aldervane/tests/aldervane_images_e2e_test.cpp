// Aldervane end to end with images: an application whose definition names
// an image package (its Resource element), built here from its parts, and a
// form whose buttons name images of it. The screenshot shows the images'
// pixels where the buttons are.
#include "aldervane_run.h"
#include "image_package_builder.h"

namespace {

using namespace aldervane_testing;
using image_fixture::BitmapFile;
using image_fixture::Bytes;
using image_fixture::PackedDib;
using image_fixture::SkPackage;

constexpr char kImagesUrl[] = "file:///img/app.xml";
constexpr int kQuarter = 40;
constexpr int kHeight = 30;

// A four-state strip: each quarter one colour (COLORREF 0x00BBGGRR).
Bytes Strip(const std::vector<osl::COLORREF>& quarters) {
    std::vector<osl::COLORREF> row;
    for (const osl::COLORREF colour : quarters)
        row.insert(row.end(), kQuarter, colour);
    return PackedDib(std::vector<std::vector<osl::COLORREF>>(kHeight, row));
}

class AldervaneImages : public AldervaneRun {
protected:
    void SetUp() override {
        AldervaneRun::SetUp();
        fs::create_directories(root_ / "img");
        std::ofstream(root_ / "img" / "app.xml") <<
            R"(<?xml version="1.0" encoding="utf-8"?>
<ConnectGroup Title="Images" Initurl="file:///img/main.xml" XMLFormat="false" Version="1.0">
  <AppGroups><AppGroup Prefix="main" URL="file:///img/"/></AppGroups>
  <Container><Component Id="Button" Name="ZeButton"/></Container>
  <Resource URL="file:///img/images.pkg"/>
</ConnectGroup>
)";
        // The first button shows its strip's PUSH face whatever its state;
        // the second its DISABLE face.
        std::ofstream(root_ / "img" / "main.xml") <<
            R"(<?xml version="1.0" encoding="utf-8"?>
<Window>
  <Form Id="main" Title="Images" Width="240" Height="300" BKColor="#FFFFFF">
    <Button Id="first" Left="20" Top="20" Width="40" Height="30" ImageID="Faces" AutoDraw="0" ImageStatus="PUSH"/>
    <Button Id="second" Left="100" Top="20" Width="40" Height="30" ImageID="other" AutoDraw="0" ImageStatus="DISABLE"/>
  </Form>
</Window>
)";
        const Bytes package = SkPackage()
                                  .Add("faces", BitmapFile(Strip({0x0000C8, 0x00C800, 0xC80000, 0x00C8C8})))
                                  .Add("other", BitmapFile(Strip({0x000000, 0x000000, 0x000000, 0xC800C8})))
                                  .Finish(2);
        std::ofstream(root_ / "img" / "images.pkg", std::ios::binary)
            .write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    }
    int RunImages() { return Run({"-K", "img", "-X", kImagesUrl, "-C", ALDERVANE_BIN_DIR}); }
};

// The view's origin lies at (3, 48) of the screen; the buttons at form
// (20, 20) and (100, 20), 40 by 30 pixels.
TEST_F(AldervaneImages, ButtonsShowTheFacesOfTheirImagesFromTheDefinitionsPackage) {
    ASSERT_EQ(RunImages(), 0);
    EXPECT_EQ(Boxes(), "");
    for (const auto& [x, y] : {std::pair{24, 69}, {60, 95}, {40, 80}})
        EXPECT_EQ(PixelAt(Screenshot(), x, y), 0x00C800) << x << "," << y;
    for (const auto& [x, y] : {std::pair{104, 69}, {140, 95}})
        EXPECT_EQ(PixelAt(Screenshot(), x, y), 0xC800C8) << x << "," << y;
    EXPECT_EQ(PixelAt(Screenshot(), 80, 80), 0xFFFFFF);  // the form between them
}

// An id the application's images lack, named once the form runs: the
// form's OnError hears of it, and the button has no image any more.
TEST_F(AldervaneImages, AnImageTheApplicationLacksIsReportedToTheForm) {
    std::ofstream(root_ / "img" / "main.xml") <<
        R"(<?xml version="1.0" encoding="utf-8"?>
<Window>
  <Script><![CDATA[
function Loaded(o) { first.ImageID = "missing"; }
function Failed(o, code, message, source) { Alert(source + " " + code); }
]]></Script>
  <Form Id="main" Width="240" Height="300" BKColor="#FFFFFF" OnLoadCompleted="Loaded" OnError="Failed">
    <Button Id="first" Left="20" Top="20" Width="40" Height="30" ImageID="faces" AutoDraw="0" ImageStatus="PUSH"/>
  </Form>
</Window>
)";
    ASSERT_EQ(RunImages(), 0);
    EXPECT_NE(Boxes().find("Aldervane " + std::to_string(static_cast<int>(0x83b03040))), std::string::npos) << Boxes();
}

}  // namespace
