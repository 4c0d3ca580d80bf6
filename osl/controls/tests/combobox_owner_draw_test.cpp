// Owner-drawn drop-down-list combos: the parent measures the field and the
// list's rows on creation and draws the field (item -1) and each dropped
// row; a combo without texts keeps each item's data; the parent hears the
// list close.
#include <vector>

#include "control_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/input.h"

namespace osl {
namespace {

// Three different colours, so that a single pixel tells which case of OwnerProc painted it.
constexpr COLORREF kFieldColour = RGB(0, 0, 180);
constexpr COLORREF kRowColour = RGB(0, 150, 0);
constexpr COLORREF kMarkedRowColour = RGB(190, 0, 0);
// Field and rows get different heights so that a mix-up of the two measure requests would show in
// the tests.
constexpr int kFieldHeight = 18;
constexpr int kRowHeight = 14;

// What OwnerProc received, in order of arrival. The structures are copies, so their plain values
// can still be read after the message that carried them has ended.
struct OwnerLog {
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<WORD> notifications;
};
// A window procedure is a plain function with no access to the fixture, so the log is a single
// static object. It outlives each test, which is why SetUp resets it.
OwnerLog& TheOwnerLog() {
    static OwnerLog log;
    return log;
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    OwnerLog& log = TheOwnerLog();
    switch (message) {
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Copied before the height is filled in: the log shows the request as the combo made it,
        // not the answer.
        log.measured.push_back(*measure);
        // itemID is unsigned, so the field's -1 has to be compared as a UINT.
        measure->itemHeight = measure->itemID == static_cast<UINT>(-1) ? kFieldHeight : kRowHeight;
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        log.drawn.push_back(*item);
        // The field is told apart first, before the state is looked at. With the focus it carries
        // ODS_SELECTED too and would otherwise be painted as a marked row.
        const COLORREF colour = item->itemID == static_cast<UINT>(-1)   ? kFieldColour
                                : (item->itemState & ODS_SELECTED) != 0 ? kMarkedRowColour
                                                                        : kRowColour;
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(item->hDC, &item->rcItem, brush);
        // Each draw request makes its own brush, so each must delete it again or the handles pile
        // up.
        DeleteObject(brush);
        return TRUE;
    }
    // The high word of wParam is the notification code. The control id in the low word is not
    // kept.
    case WM_COMMAND: log.notifications.push_back(HIWORD(wParam)); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Takes client coordinates and reads what is on the window now, so a test that expects new
// contents calls Repaint first.
COLORREF PixelOf(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return pixel;
}

class OwnerDrawnCombo : public testing::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The log must be reset before the combo is created, since the measure requests arrive
        // during CreateWindowEx and a later reset would lose them.
        TheOwnerLog() = OwnerLog{};
        testing::RegisterClassOnce(u"test.combo-owner", OwnerProc);
        owner_ = CreateWindowEx(0, u"test.combo-owner", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
        // Without CBS_HASSTRINGS an owner-drawn combo stores no texts: the lParam of CB_ADDSTRING
        // is itself the item's data, here 100, 200 and 300.
        combo_ = CreateWindowEx(0, WC_COMBOBOX, u"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 10, 10, 120,
                                100, owner_, reinterpret_cast<HMENU>(std::uintptr_t{2}), nullptr, nullptr);
        for (LPARAM row : {100, 200, 300})
            SendMessage(combo_, CB_ADDSTRING, 0, row);
    }
    void TearDown() override {
        // Destroying the owner takes its child windows along, the combo included.
        DestroyWindow(owner_);
        ControlTest::TearDown();
    }
    // InvalidateRect only marks the window for painting. UpdateWindow has it painted at once, so
    // the log and the pixels are up to date on return.
    void Repaint(HWND hwnd) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }
    HWND owner_ = nullptr;
    HWND combo_ = nullptr;
};

TEST_F(OwnerDrawnCombo, ParentMeasuresTheFieldAndTheRowsOnCreation) {
    const auto& measured = TheOwnerLog().measured;
    // One request for the field and one for the rows, although three items were added: with
    // CBS_OWNERDRAWFIXED the rows share one height.
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(measured[1].itemID, 0u);
    EXPECT_EQ(measured[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(measured[0].CtlID, 2u);
    EXPECT_EQ(SendMessage(combo_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), kFieldHeight);
    EXPECT_EQ(SendMessage(combo_, CB_GETITEMHEIGHT, 0, 0), kRowHeight);
    // The field can be set apart from the rows afterwards.
    SendMessage(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 24);
    EXPECT_EQ(SendMessage(combo_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 24);
    EXPECT_EQ(SendMessage(combo_, CB_GETITEMHEIGHT, 0, 0), kRowHeight);
    // A height of zero is refused.
    EXPECT_EQ(SendMessage(combo_, CB_SETITEMHEIGHT, 0, 0), CB_ERR);
}

TEST_F(OwnerDrawnCombo, ItemsAreTheCallersDataWithoutTexts) {
    EXPECT_EQ(SendMessage(combo_, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(combo_, CB_GETITEMDATA, 1, 0), 200);
    // With no texts to compare, the search matches the value in lParam against the items' data:
    // 300 belongs to item 2.
    EXPECT_EQ(SendMessage(combo_, CB_FINDSTRING, static_cast<WPARAM>(-1), 300), 2);
    EXPECT_EQ(SendMessage(combo_, CB_FINDSTRING, static_cast<WPARAM>(-1), 999), CB_ERR);
    EXPECT_EQ(SendMessage(combo_, CB_GETLBTEXTLEN, 0, 0), 0);
    EXPECT_EQ(SendMessage(combo_, CB_SETITEMDATA, 0, 150), TRUE);
    EXPECT_EQ(SendMessage(combo_, CB_GETITEMDATA, 0, 0), 150);
    EXPECT_EQ(SendMessage(combo_, CB_SETITEMDATA, 7, 1), CB_ERR);
    // The 50 goes in at index 0 and moves 150 to index 1, making four items. Deleting index 0
    // answers with the three that remain, and 150 is first again.
    EXPECT_EQ(SendMessage(combo_, CB_INSERTSTRING, 0, 50), 0);
    EXPECT_EQ(SendMessage(combo_, CB_GETITEMDATA, 1, 0), 150);
    EXPECT_EQ(SendMessage(combo_, CB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessage(combo_, CB_GETITEMDATA, 0, 0), 150);
    // Typing looks for no text in a combo that has none.
    SendMessage(combo_, WM_CHAR, u'a', 0);
    EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), -1);
}

TEST_F(OwnerDrawnCombo, ParentDrawsTheFieldAsItemMinusOne) {
    SendMessage(combo_, CB_SETCURSEL, 1, 0);
    // Cleared after the selection is set, so that only requests from the repaint are looked at.
    TheOwnerLog().drawn.clear();
    Repaint(combo_);
    // An assertion rather than an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE(TheOwnerLog().drawn.empty());
    const DRAWITEMSTRUCT field = TheOwnerLog().drawn.back();
    EXPECT_EQ(field.itemID, static_cast<UINT>(-1));
    EXPECT_EQ(field.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(field.hwndItem, combo_);
    // The item number is -1 for the field, so the selected item is known by its data alone: 200
    // was added as item 1.
    EXPECT_EQ(field.itemData, 200u);
    EXPECT_EQ(field.itemState, ODS_COMBOBOXEDIT);
    // The field is as tall as measured, inside the combo's edge.
    EXPECT_EQ(field.rcItem.bottom - field.rcItem.top, kFieldHeight);
    // The field is 18 tall, so y = 10 falls inside it, while y = 18 + 6 = 24 is already below it
    // and its edge, where the parent's colour must not reach.
    EXPECT_EQ(PixelOf(combo_, 20, 10), kFieldColour);
    EXPECT_NE(PixelOf(combo_, 20, kFieldHeight + 6), kFieldColour);

    SetFocus(combo_);
    Repaint(combo_);
    // With the focus the field is drawn as selected as well. Once disabled, only the ODS_DISABLED
    // bit is checked and the others are left open.
    EXPECT_EQ(TheOwnerLog().drawn.back().itemState, ODS_COMBOBOXEDIT | ODS_FOCUS | ODS_SELECTED);
    EnableWindow(combo_, FALSE);
    Repaint(combo_);
    EXPECT_NE(TheOwnerLog().drawn.back().itemState & ODS_DISABLED, 0u);
}

TEST_F(OwnerDrawnCombo, DroppedRowsAreDrawnByTheParentAndCloseUpIsHeard) {
    SendMessage(combo_, CB_SETCURSEL, 2, 0);
    SendMessage(combo_, CB_SETDROPPEDWIDTH, 180, 0);
    SendMessage(combo_, CB_SHOWDROPDOWN, TRUE, 0);
    // The dropped list holds the mouse capture, and that is how the test gets at its window.
    HWND list = GetCapture();
    ASSERT_NE(list, nullptr);
    RECT place;
    GetWindowRect(list, &place);
    EXPECT_EQ(place.right - place.left, 180);
    RECT inside;
    GetClientRect(list, &inside);
    // Three rows of 14 make 42: the list is cut to its items and does not fill the height of 100
    // the combo was created with.
    EXPECT_EQ(inside.bottom, 3 * kRowHeight);

    TheOwnerLog().drawn.clear();
    Repaint(list);
    std::vector<UINT> rows;
    // Requests for the field may come in between and are left out, so that the rows alone are
    // compared.
    for (const DRAWITEMSTRUCT& d : TheOwnerLog().drawn)
        if (d.itemID != static_cast<UINT>(-1))
            rows.push_back(d.itemID);
    EXPECT_EQ(rows, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(TheOwnerLog().drawn.back().itemState, ODS_SELECTED);  // the marked row: the selection
    EXPECT_EQ(TheOwnerLog().drawn.back().itemData, 300u);
    // The middle of a row 14 tall is 7 below its top: y = 7 is in the first row and y = 2 * 14 + 7
    // = 35 in the third, the selected one.
    EXPECT_EQ(PixelOf(list, 20, kRowHeight / 2), kRowColour);
    EXPECT_EQ(PixelOf(list, 20, 2 * kRowHeight + kRowHeight / 2), kMarkedRowColour);

    // A tap on the first row picks it; the parent hears the list close.
    SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(20, kRowHeight / 2));
    EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 0);
    const auto& heard = TheOwnerLog().notifications;
    // The order matters to a parent: the list has closed before the new selection is told. The
    // CB_SETCURSEL at the start adds no entry, since a selection made by the program is not
    // notified.
    EXPECT_EQ(heard, (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
}

// The combo's former window procedure, to which SelfDrawingCombo hands on what it does not answer.
// It must be set before the subclassed combo gets its next message.
WNDPROC g_comboProc = nullptr;
std::vector<UINT> g_reflectedItems;

// A combo that draws itself, as a control subclassed by its owner does:
// it answers the reflected measure and draw requests.
LRESULT SelfDrawingCombo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == OCM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 30;
        return TRUE;
    }
    if (message == OCM_DRAWITEM) {
        // Nothing is painted here; the item number is enough to show that the request came back.
        g_reflectedItems.push_back(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->itemID);
        return TRUE;
    }
    return CallWindowProc(g_comboProc, hwnd, message, wParam, lParam);
}

TEST_F(OwnerDrawnCombo, AReflectingContainerHandsTheRequestsBackToTheCombo) {
    // The container stands between the owner and the combo. As the combo's parent it receives the
    // requests, and OwnerProc is not asked.
    const HWND container =
        CreateWindowEx(0, WC_REFLECTOR, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, owner_, nullptr, nullptr, nullptr);
    const HWND combo =
        CreateWindowEx(0, WC_COMBOBOX, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0, 0, 120,
                       24, container, reinterpret_cast<HMENU>(std::uintptr_t{2}), nullptr, nullptr);
    // The combo is subclassed only after its creation, when its own measure request has already
    // passed. That is why the test sends one to the container by hand below.
    g_comboProc = LongToProc(SetWindowLongPtr(combo, GWL_WNDPROC, ProcToLong(&SelfDrawingCombo)));
    g_reflectedItems.clear();
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = 2;
    measure.itemID = 0;
    SendMessage(container, WM_MEASUREITEM, 2, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(measure.itemHeight, 30u);
    InvalidateRect(combo, nullptr, TRUE);
    UpdateWindow(combo);
    // Exactly one request, for the field: it is drawn by the owner even when the combo has no
    // items and no selection.
    EXPECT_EQ(g_reflectedItems, (std::vector<UINT>{static_cast<UINT>(-1)}));
    DestroyWindow(container);
}

}  // namespace
}  // namespace osl
