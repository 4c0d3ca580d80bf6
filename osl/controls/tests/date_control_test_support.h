// A parent window for the date controls' tests: it records the WM_NOTIFY
// codes and dates its children send, and answers a month calendar's
// request for day states from a list the test sets.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "osl/controls/controls.h"
#include "test_support.h"

namespace osl::testing {

// Records what date controls tell their parent window, so that a test can send input and then
// compare the notices it caused. The window procedure is static and has no fixture at hand, so it
// shares state with the tests through function-local static lists. SetUp empties these before it
// creates the parent, which keeps one test's notices out of the next. Day-state requests go to a
// list of their own and are answered from an array the test fills.
struct DateNotice {
    UINT code = 0;
    SYSTEMTIME date;  // the date a selection or change notice carries
};

class DateControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitCommonControls());
        WNDCLASS wc;
        // The class stays registered after a test ends, so later tests in the same process find it
        // here and skip the registration.
        if (!GetClassInfo(nullptr, kParentClass, &wc)) {
            wc = WNDCLASS{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = kParentClass;
            RegisterClass(&wc);
        }
        notices().clear();
        requests().clear();
        answer().fill(0);
        parent_ = CreateWindowEx(0, kParentClass, u"", WS_POPUP | WS_VISIBLE, 10, 10, 240, 240, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    void TearDown() override {
        // The children go with their parent. Notices they send while going are still recorded, and
        // the next SetUp clears them.
        DestroyWindow(parent_);
        Drain();
    }
    HWND Make(LPCWSTR cls, DWORD style, int x, int y, int w, int h, int id) {
        return CreateWindowEx(0, cls, u"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    }
    // Does no range check, so a test can build a date such as 30 February to see it refused.
    static SYSTEMTIME Date(int year, int month, int day) {
        SYSTEMTIME st;
        st.wYear = static_cast<WORD>(year);
        st.wMonth = static_cast<WORD>(month);
        st.wDay = static_cast<WORD>(day);
        return st;
    }
    // Codes stand in order of arrival. Day-state requests are missing from them, because
    // ParentProc returns before it records those.
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const DateNotice& n : notices())
            codes.push_back(n.code);
        return codes;
    }

    static std::vector<DateNotice>& notices() {
        static std::vector<DateNotice> list;
        return list;
    }
    // The first month of each day-state request, as year * 100 + month.
    static std::vector<int>& requests() {
        static std::vector<int> list;
        return list;
    }
    // Static storage matters: the control gets a bare pointer to these entries and reads them
    // after ParentProc has returned.
    static std::array<MONTHDAYSTATE, 3>& answer() {
        static std::array<MONTHDAYSTATE, 3> states{};
        return states;
    }

    HWND parent_ = nullptr;

private:
    static constexpr char16_t kParentClass[] = u"test.date.parent";

    static LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_NOTIFY || lParam == 0)
            return DefWindowProc(hwnd, message, wParam, lParam);
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        DateNotice notice;
        notice.code = header->code;
        if (header->code == MCN_SELCHANGE || header->code == MCN_SELECT)
            notice.date = reinterpret_cast<NMSELCHANGE*>(header)->stSelStart;
        if (header->code == DTN_DATETIMECHANGE)
            notice.date = reinterpret_cast<NMDATETIMECHANGE*>(header)->st;
        if (header->code == MCN_GETDAYSTATE) {
            auto* request = reinterpret_cast<NMDAYSTATE*>(header);
            // A request that starts in July 2004 is kept as 200407.
            requests().push_back(request->stStart.wYear * 100 + request->stStart.wMonth);
            request->prgDayState = answer().data();
            return 0;
        }
        notices().push_back(notice);
        return 0;
    }
};

}  // namespace osl::testing
