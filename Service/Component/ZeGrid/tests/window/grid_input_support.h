// A grid with its real window on a test form, for the tests of its input
// and editors: clicks at the centre of a cell, keys to the window that
// has the focus, characters typed, forwarded keys, and the dataset's
// values. The dataset can refuse writes.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "grid/grid_form_test_support.h"
#include "osl/ui/device_input.h"
#include "osl/ui/input.h"
#include "osl/ui/keys.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/messages.h"
#include "window/grid_win32.h"

namespace grid_testing {

// A dataset component that refuses column writes while `refuse` is set,
// and tells `bound` of its row changes as the grid's binding would.
class RefusingDatasetComp : public control_testing::ViewDatasetComp {
public:
    using ViewDatasetComp::ViewDatasetComp;
    using Ze_DatasetComp::OnColumnChanged;
    using Ze_DatasetComp::OnLoadCompleted;
    using Ze_DatasetComp::OnRowDeleted;
    using Ze_DatasetComp::OnRowDeleting;
    using Ze_DatasetComp::OnRowInserted;
    using Ze_DatasetComp::OnRowPosChanged;
    void OnRowPosChanged(int oldRow, int newRow) override {
        ViewDatasetComp::OnRowPosChanged(oldRow, newRow);
        if (bound != nullptr)
            (void)bound->OnRowPosChanged(u"ds", oldRow, newRow);
    }
    void OnRowInserted(int row, int count) override {
        ViewDatasetComp::OnRowInserted(row, count);
        if (bound != nullptr)
            (void)bound->OnRowInserted(u"ds", row, count);
    }
    void OnRowDeleting(int row, int count) override {
        ViewDatasetComp::OnRowDeleting(row, count);
        if (bound != nullptr)
            (void)bound->OnRowDeleting(u"ds", row, count);
    }
    void OnRowDeleted(int row, int count) override {
        ViewDatasetComp::OnRowDeleted(row, count);
        if (bound != nullptr)
            (void)bound->OnRowDeleted(u"ds", row, count);
    }
    void OnLoadCompleted(int errorCode, const Ze_WString& errorMsg, int reason) override {
        ViewDatasetComp::OnLoadCompleted(errorCode, errorMsg, reason);
        if (bound != nullptr)
            (void)bound->OnLoadCompleted(u"ds", errorCode, u"", reason);
    }
    // A dataset OnColumnChanged handler: runs once, after the write.
    void OnColumnChanged(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue, int row,
                         const char16_t* source) override {
        ViewDatasetComp::OnColumnChanged(colId, oldValue, newValue, row, source);
        if (bound != nullptr)
            (void)bound->OnColumnChanged(u"ds", colId, &oldValue, &newValue, row);
        if (onChanged)
            std::exchange(onChanged, nullptr)();
    }
    void BeforeRowsChange(Ze_Dataset&) override {
        BeginChange();
        if (bound != nullptr)
            (void)bound->OnRowsChanging(u"ds");
    }
    Ze_Result CallCompOnChangeEnded() override {
        if (bound != nullptr)
            (void)bound->OnChangeEnded(u"ds");
        return {};
    }
    int CanColumnChange(const Ze_WString& colId, const Ze_Variant& oldValue, const Ze_Variant& newValue, int row,
                        const char16_t* source) override {
        return refuse ? 0 : ViewDatasetComp::CanColumnChange(colId, oldValue, newValue, row, source);
    }
    int CanRowPosChange(int oldRow, int newRow) override {
        return refuseRow == newRow ? 0 : ViewDatasetComp::CanRowPosChange(oldRow, newRow);
    }
    bool refuse = false;
    int refuseRow = -100;
    std::function<void()> onChanged;
    Ze_Component* bound = nullptr;
};

class GridInputTest : public GridFormTest {
protected:
    void SetUp() override {
        GridFormTest::SetUp();
        context.dataset = &refusing;
        (void)refusing.SetRowPosition(0);
        MakeFocusTarget(150);
    }
    void Show(const AttributePairs& attrs, const char16_t* contents) {
        AttributePairs all{{u"BindDataset", u"ds"}};
        all.insert(all.end(), attrs.begin(), attrs.end());
        ASSERT_EQ(Make(all, contents).GetLastCode(), 0);
        ASSERT_EQ(grid->FireReservedEvent().GetLastCode(), 0);
        window = dynamic_cast<Ze_GridWin32*>(grid->Window());
        ASSERT_NE(window, nullptr);
        hwnd = window->GetHandle();
    }
    osl::LPARAM CentreOf(int row, int cell) const {
        const osl::RECT r = grid->GetCellRect(row, cell, 0);
        return osl::MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Click(int row, int cell) {
        const osl::LPARAM at = CentreOf(row, cell);
        (void)osl::SendMessage(hwnd, osl::WM_LBUTTONDOWN, osl::MK_LBUTTON, at);
        (void)osl::SendMessage(hwnd, osl::WM_LBUTTONUP, 0, at);
    }
    // A key as the program delivers it: offered up the parents first, then
    // dispatched to the focused window when nobody kept it.
    void Key(osl::WPARAM key) {
        osl::MSG message{};
        message.hwnd = osl::GetFocus();
        message.message = osl::WM_KEYDOWN;
        message.wParam = key;
        for (osl::HWND w = message.hwnd; w != nullptr; w = osl::GetParent(w))
            if (osl::SendMessage(w, osl::WM_FORWARDMSG, 0, reinterpret_cast<osl::LPARAM>(&message)) != 0)
                return;
        (void)osl::SendMessage(message.hwnd, osl::WM_KEYDOWN, key, 0);
    }
    void Type(const char16_t* text) {
        for (const char16_t* p = text; *p != 0; ++p)
            (void)osl::SendMessage(osl::GetFocus(), osl::WM_CHAR, *p, 0);
    }
    // Shift (or another key) held down or let go, as the keyboard reports
    // it.
    void HoldShift(bool down) { HoldKey(osl::VK_LSHIFT, down); }
    void HoldKey(int vk, bool down) {
        osl::ui::InjectKey(vk, down, 0);
        osl::MSG message;
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE))
            (void)osl::DispatchMessage(&message);
    }
    // The events the grid itself fired with that id (not the form's).
    int GridCount(int eventId) const {
        int n = 0;
        for (const RecordedEvent& e : context.events)
            n += e.eventId == eventId && Utf8(e.sender) == "g1" ? 1 : 0;
        return n;
    }
    // The dataset's value as text; a column never written reads as empty.
    std::string Value(int row, const char16_t* column) const {
        const Ze_Variant* value = data.GetColumn(row, column);
        return value != nullptr ? Text8(value->ToString()) : std::string();
    }
    std::string Shown() const { return Text8(window->Editor().GetEditText()); }

    RefusingDatasetComp refusing{&data};
    Ze_GridWin32* window = nullptr;
    osl::HWND hwnd = nullptr;
};

}  // namespace grid_testing
