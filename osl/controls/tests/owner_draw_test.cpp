// Owner-drawn buttons: each paint asks the parent to draw through
// WM_DRAWITEM with the item states of the moment (pushed, focused,
// disabled), and a press released inside or Space still clicks.
#include <vector>

#include "control_test_support.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/paint.h"

namespace osl {
namespace {

// Puts an owner-drawn button under a parent whose procedure notes each WM_DRAWITEM instead of
// drawing. The parent finds the fixture's request record through its user data, and hands other
// messages to the recording procedure. One test forces paints and reads the states noted; the
// other counts the clicks in the message log.
constexpr char16_t kDrawingParent[] = u"test.owner-draw-parent";

// What the parent was asked to draw, copied while the request lasts.
struct DrawRequests {
    std::vector<UINT> states;
    std::vector<UINT> ids;
    // Starts true and is only ever and-ed, so a single mismatched request keeps it false for the
    // rest of the test.
    bool rectMatchesClient = true;
};

LRESULT DrawingParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until SetUp stores the pointer, so messages sent while the parent is being created go
    // to the recording procedure.
    auto* requests = reinterpret_cast<DrawRequests*>(GetWindowLong(hwnd, GWL_USERDATA));
    if (message == WM_DRAWITEM && requests != nullptr) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        requests->states.push_back(item->itemState);
        requests->ids.push_back(item->CtlID);
        RECT client;
        GetClientRect(item->hwndItem, &client);
        requests->rectMatchesClient = requests->rectMatchesClient && item->CtlType == ODT_BUTTON &&
                                      item->hDC != nullptr && item->rcItem.right == client.right &&
                                      item->rcItem.bottom == client.bottom;
        return TRUE;
    }
    return testing::RecordingProc(hwnd, message, wParam, lParam);
}

class OwnerDrawButtons : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        testing::RegisterClassOnce(kDrawingParent, DrawingParentProc);
        drawingParent_ = CreateWindowEx(0, kDrawingParent, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                        nullptr, nullptr);
        // Stored before the button exists, so even its first paint finds the record.
        SetWindowLong(drawingParent_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&requests_));
        // For a child window the menu argument carries the control id, here 21.
        button_ =
            CreateWindowEx(0, WC_BUTTON, u"OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 5, 60, 20, drawingParent_,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(21)), nullptr, nullptr);
    }
    void TearDown() override {
        // Takes the child button with it, and ends the parent's use of requests_ while the fixture
        // still exists.
        DestroyWindow(drawingParent_);
        ControlTest::TearDown();
    }
    // The state of the next paint.
    UINT Repaint() {
        requests_.states.clear();
        InvalidateRect(button_, nullptr, FALSE);
        // Paints before returning, so the request is already noted on the next line.
        UpdateWindow(button_);
        // 0xFFFF means that no request came, which 0 could not show, since 0 is the state of an
        // idle button.
        return requests_.states.empty() ? 0xFFFF : requests_.states.back();
    }

    DrawRequests requests_;
    HWND drawingParent_ = nullptr;
    HWND button_ = nullptr;
};

TEST_F(OwnerDrawButtons, ParentDrawsWithTheStatesOfTheMoment) {
    EXPECT_EQ(Repaint(), 0u);
    EXPECT_EQ(requests_.ids.back(), 21u);
    SetFocus(button_);
    EXPECT_EQ(Repaint(), ODS_FOCUS);
    SendMessage(button_, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    EXPECT_EQ(Repaint(), ODS_FOCUS | ODS_SELECTED);
    SendMessage(button_, WM_LBUTTONUP, 0, At(3, 3));
    // Focus is dropped before disabling so that ODS_DISABLED stands alone in the next state.
    SetFocus(nullptr);
    EnableWindow(button_, FALSE);
    EXPECT_EQ(Repaint(), ODS_DISABLED);
    EXPECT_TRUE(requests_.rectMatchesClient);
}

TEST_F(OwnerDrawButtons, ReleaseInsideAndSpaceClick) {
    // The parent's WM_COMMAND goes through the recording procedure.
    SendMessage(button_, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    SendMessage(button_, WM_LBUTTONUP, 0, At(3, 3));
    SendMessage(button_, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    // x = 200 is outside the 60 pixel wide button, so this press is abandoned without a click.
    SendMessage(button_, WM_LBUTTONUP, 0, At(200, 3));
    SendMessage(button_, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(button_, WM_KEYUP, VK_SPACE, 0);
    int clicks = 0;
    for (const testing::Recorded& r : testing::MessageLog::Instance().Take())
        if (r.hwnd == drawingParent_ && r.message == WM_COMMAND && LOWORD(r.wParam) == 21 &&
            HIWORD(r.wParam) == BN_CLICKED)
            ++clicks;
    // One click from the release inside and one from Space.
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace osl
