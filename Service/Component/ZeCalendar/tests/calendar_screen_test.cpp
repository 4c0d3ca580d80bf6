// The calendar as the screen shows it, read back from the screenshot PNG:
// a month calendar draws its selected dates bold while their month is
// shown in full and plain once another month is, and a picker shows its
// date in its picture and drops a calendar in its colours below itself.
#include <gtest/gtest.h>

#include <memory>

#include "calendar_test_support.h"
#include "osl/gdi/gdi.h"
#include "osl/ui/message_loop.h"
#include "osl/ui/metrics.h"
#include "osl/ui/paint.h"
#include "screenshot_test_support.h"

namespace {

using calendar_testing::CalendarTest;

// Two month calendars side by side, 119 x 144: columns of 17 pixels, rows
// of 18 (title, weekdays, six weeks).
constexpr int kCell = 17;
constexpr int kRow = 18;
constexpr int kGridTop = 2 * kRow;
constexpr int kSecondLeft = 120;

class CalendarScreenTest : public CalendarTest {
protected:
    void TearDown() override {
        if (plain)
            (void)plain->DestroyComponent();
        plain.reset();
        CalendarTest::TearDown();
    }
    void MakeMonths(const char16_t* value) {
        ASSERT_EQ(Make({{u"Left", u"0"},
                        {u"Top", u"0"},
                        {u"Width", u"119"},
                        {u"Height", u"144"},
                        {u"MonthOnly", u"1"},
                        {u"Value", value},
                        {u"SelDateList", u"0705,0712"},
                        {u"FontSize", u"9"}})
                      .GetLastCode(),
                  0);
        const Ze_NamedStrList attrs = Attributes({{u"Left", u"120"},
                                                  {u"Top", u"0"},
                                                  {u"Width", u"119"},
                                                  {u"Height", u"144"},
                                                  {u"MonthOnly", u"1"},
                                                  {u"Value", value},
                                                  {u"FontSize", u"9"}});
        plain = std::make_unique<Ze_Calendar>();
        (void)plain->InitObject(&context);
        ASSERT_EQ(plain->SuperCreateComponent(u"plain", &attrs, nullptr, 11, 0).GetLastCode(), 0);
    }
    std::unique_ptr<Screenshot> Shoot() {
        osl::UpdateWindow(context.window);
        for (Ze_Calendar* c : {calendar.get(), plain.get()})
            if (c != nullptr)
                osl::UpdateWindow(static_cast<osl::HWND>(const_cast<void*>(c->GetHandle())));
        return std::make_unique<Screenshot>("calendar_month_");
    }
    // The dark pixels of a day's cell of the calendar at `left`.
    static int Ink(const Screenshot& shot, int left, int row, int column) {
        int dark = 0;
        for (int y = kGridTop + row * kRow; y < kGridTop + (row + 1) * kRow; ++y)
            for (int x = left + column * kCell; x < left + (column + 1) * kCell; ++x)
                dark += ColourDistance(shot.At(x, y), osl::RGB(255, 255, 255)) >= 300 ? 1 : 0;
        return dark;
    }

    std::unique_ptr<Ze_Calendar> plain;
};

TEST_F(CalendarScreenTest, SelectedDatesAreBoldOnlyWhileTheirMonthIsShown) {
    MakeMonths(u"20040720");
    const auto july = Shoot();
    // 5 and 12 July 2004 lie in column 1 of weeks 1 and 2; 6 July beside.
    EXPECT_GT(Ink(*july, 0, 1, 1), Ink(*july, kSecondLeft, 1, 1) + 3) << "5 July is bold";
    EXPECT_GT(Ink(*july, 0, 2, 1), Ink(*july, kSecondLeft, 2, 1) + 3) << "12 July is bold";
    EXPECT_GT(Ink(*july, 0, 1, 1), 0);
    EXPECT_EQ(Ink(*july, 0, 1, 2), Ink(*july, kSecondLeft, 1, 2)) << "6 July is plain";

    ASSERT_EQ(Write(u"Value", u"20040820").GetLastCode(), 0);
    ASSERT_EQ(plain->SetProperty(nullptr, u"Value", nullptr, Ze_Variant(Ze_WString(u"20040820"))).GetLastCode(), 0);
    const auto august = Shoot();
    // 5 August 2004 lies in column 4 of week 0.
    EXPECT_EQ(Ink(*august, 0, 0, 4), Ink(*august, kSecondLeft, 0, 4)) << "no day of August is bold";
    EXPECT_GT(Ink(*august, 0, 0, 4), 0);
}

TEST_F(CalendarScreenTest, ThePickerShowsItsPictureAndDropsItsCalendarBelow) {
    ASSERT_EQ(Make({{u"Value", u"20040229"},
                    {u"Dateformat", u"yyyy-MM-dd"},
                    {u"TitleBKColor", u"#00FF00"},
                    {u"FontSize", u"9"}})
                  .GetLastCode(),
              0);
    osl::RECT picker;
    osl::GetWindowRect(Window(), &picker);
    {
        const auto shot = Shoot();
        const osl::RECT field{picker.left + 3, picker.top + 3, picker.left + 90, picker.bottom - 3};
        const osl::RECT ink = InkBox(*shot, field, osl::GetSysColor(osl::COLOR_WINDOW));
        EXPECT_GT(ink.right - ink.left, 40) << "ten characters of date";
        EXPECT_LT(ink.left, picker.left + 10) << "left aligned";
    }
    Ze_Variant ret;
    ASSERT_EQ(calendar->Action(u"DropDown", 3, nullptr, &ret).GetLastCode(), 0);
    osl::MSG msg;
    while (osl::PeekMessage(&msg, nullptr, 0, 0, osl::PM_REMOVE))
        osl::DispatchMessage(&msg);
    const auto dropped = Shoot();
    const int border = osl::GetSystemMetrics(osl::SM_CXBORDER);
    EXPECT_EQ(dropped->At(picker.left + border + 3, picker.bottom + border + 3), osl::RGB(0, 255, 0))
        << "the dropped calendar's title in the picker's title colour";
    // 29 February 2004, the date shown, is selected: week 4, column 0.
    EXPECT_EQ(dropped->At(picker.left + border + 2, picker.bottom + border + kGridTop + 4 * kRow + 2),
              osl::RGB(0, 255, 0));
}

}  // namespace
