// The adapter on the user-interface side, headless: the wait dialog of a
// popup window's context (one window however often asked, closed when the
// wait ends), the signing consent box answered from ZE_MSGBOX_ANSWERS, and
// the box of a failed control call.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "osl/display/display.h"
#include "osl/ui/window.h"
#include "xecure_resources.h"
#include "xecure_test_support.h"
#include "ze_variant.h"

namespace {

namespace fs = std::filesystem;

// The display, its settings and the folder are set up once for the suite. Message boxes are
// answered without a user and written to a log under s_root, which the tests read back, while wait
// requests go straight to the adapter on the test's own thread.
class UserSideTest : public XecureFixture {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "xecure_ui_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer, and s_root
        // is taken only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        s_root = pattern;
        // The display reads its settings once, when it is installed.
        setenv("ZE_DISPLAY", "headless", 1);
        setenv("ZE_MSGBOX", (s_root / "msgbox.log").c_str(), 1);
        setenv("ZE_MSGBOX_ANSWERS", "no", 1);
        setenv("ZE_DEVICE_ROOT", (s_root / "device").c_str(), 1);
        osl::display::Install();
        fs::create_directories(s_root / "device" / "Certs");
        fs::copy_file(ZE_XGATE_SEED_KEY, s_root / "device" / "Certs" / "user.p12");
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    // The log is not emptied between tests, so each test searches for its own box instead of
    // comparing the whole text.
    static std::string MessageBoxes() {
        std::ifstream in(s_root / "msgbox.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Wait(int request, int show) {
        XecureWaitRequest record;
        record.request = request;
        record.show = show;
        adapter->HandleWaitRequest(record);
    }

    static inline fs::path s_root;
};

// The count goes 0, 1, 1, 0, 0: a request of 0 does not start a wait, a second start does not
// raise the count to 2, and a second end does not take it below 0.
TEST_F(UserSideTest, APopupGetsOneWaitDialogUntilTheWaitEnds) {
    MakeAdapter();
    context.popup = 1;
    Set(u"ShowText", "Sending the order");
    Wait(0, 1);
    EXPECT_EQ(adapter->WaitCount(), 0);
    EXPECT_FALSE(adapter->WaitDialogShown());
    Wait(1, 1);
    EXPECT_EQ(adapter->WaitCount(), 1);
    ASSERT_TRUE(adapter->WaitDialogShown());
    Wait(1, 1);
    EXPECT_EQ(adapter->WaitCount(), 1);
    Wait(1, 0);
    EXPECT_EQ(adapter->WaitCount(), 0);
    EXPECT_FALSE(adapter->WaitDialogShown());
    Wait(1, 0);
    EXPECT_EQ(adapter->WaitCount(), 0);
}

// The context's popup flag stays at its default of 0, so the count moves as usual but no window
// opens.
TEST_F(UserSideTest, TheMainContainerGetsNoWaitDialog) {
    MakeAdapter();
    Wait(1, 1);
    EXPECT_EQ(adapter->WaitCount(), 1);
    EXPECT_FALSE(adapter->WaitDialogShown());
    Wait(1, 0);
    EXPECT_EQ(adapter->WaitCount(), 0);
}

TEST_F(UserSideTest, SigningWithoutConsentGivesAnEmptyText) {
    MakeAdapter();
    Ze_VariantList args;
    for (const char16_t* text : {u"0", u"\\Certs\\user.p12", u"pay 100", u"7", u""})
        (void)args.Add(Ze_Variant(Ze_WString(text)));
    Ze_Variant answer;
    // A refused consent is not a failed action: the call returns 0 with an empty text, and the
    // reason is available only through Lasterrcode. The text is checked first because the next
    // call reuses "answer".
    EXPECT_EQ(adapter->Action(u"SignData", 0, &args, &answer).GetLastCode(), 0);
    EXPECT_TRUE(answer.ToString().IsEmpty());
    (void)adapter->Action(u"Lasterrcode", 0, nullptr, &answer);
    EXPECT_EQ(answer.ToInteger(), osl::XG_E_SIGN_REFUSED);
    const std::string boxes = MessageBoxes();
    // The log holds the line break as a backslash and an "n", hence the doubled backslash in the
    // expected text.
    EXPECT_NE(boxes.find("[Signature] Sign with \\Certs\\user.p12?\\npay 100"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("-> No"), std::string::npos) << boxes;
}

TEST_F(UserSideTest, AFailedControlCallIsShownInItsBox) {
    Ze_XecureAdp::ShowControlError(osl::E_FAIL);
    EXPECT_NE(MessageBoxes().find("[COM Error] Error Code: 0x80004005"), std::string::npos) << MessageBoxes();
}

TEST(XecureResources, TheWaitDialogHasItsTextsAndBitmap) {
    const auto& table = XecureResources();
    // at() throws for an id that is not in the table, which fails the test instead of adding an
    // empty entry.
    const auto& dialog = table.dialogs.at(kWaitDialogId);
    EXPECT_EQ(dialog.size.cx, 248);
    EXPECT_EQ(dialog.size.cy, 73);
    ASSERT_EQ(dialog.items.size(), 2u);
    EXPECT_EQ(dialog.items[0].id, 1003);
    EXPECT_EQ(dialog.items[0].text, u"요청하신 거래를 처리 중입니다. ");
    EXPECT_EQ(dialog.items[1].text, u"잠시만 기다려 주십시오.");
    const auto& bitmap = table.bitmaps.at(kWaitBitmapId);
    // A BMP file has a 14-byte file header and usually a 40-byte info header, 54 bytes together,
    // so a larger size means that something follows them. The file starts with the letters "BM".
    ASSERT_GT(bitmap.size(), 54u);
    EXPECT_EQ(bitmap[0], 'B');
}

}  // namespace
