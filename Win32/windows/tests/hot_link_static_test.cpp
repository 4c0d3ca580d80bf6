// The hot link: a tap inside its measured text opens the target; before the
// first paint, or right of or below the text, nothing opens; a new text is
// measured again at the next tap.
#include "hot_link_static.h"

#include "osl/controls/static.h"
#include "windows_test_support.h"

namespace {

using namespace osl;

class HotLink : public ze_windows_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        item_ = MakeStatic(u"maker", 1008, 200, 40);
        ASSERT_TRUE(link_.SubclassWindow(item_));
        link_.SetURL(Ze_WString(u"https://maker.example"));
    }
    void Tap(int x, int y) { SendMessage(item_, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
    HWND item_ = nullptr;
    CHotLinkStatic link_{&opener_};
};

TEST_F(HotLink, TakesTheWindowTextAndTheNotifyStyle) {
    EXPECT_EQ(link_.GetText().Compare(u"maker"), 0);
    EXPECT_TRUE(GetWindowLong(item_, GWL_STYLE) & SS_NOTIFY);
}

TEST_F(HotLink, TapOpensOnlyInsideTheTextAfterThePaint) {
    Tap(2, 2);
    EXPECT_TRUE(opener_.opened.empty());  // no font yet, so no extent
    UpdateWindow(item_);
    int width = TextWidth(font_, u"maker");
    Tap(width + 5, 2);
    Tap(2, 30);
    EXPECT_TRUE(opener_.opened.empty());
    Tap(width - 1, 2);
    EXPECT_EQ(opener_.opened, (std::vector<std::u16string>{u"https://maker.example"}));
}

TEST_F(HotLink, NewTextIsMeasuredAgain) {
    UpdateWindow(item_);
    Tap(1, 1);
    int wide = TextWidth(font_, u"maker and more");
    link_.SetText(Ze_WString(u"maker and more"));
    Tap(wide - 2, 2);
    EXPECT_EQ(opener_.opened.size(), 2u);
}

}  // namespace
