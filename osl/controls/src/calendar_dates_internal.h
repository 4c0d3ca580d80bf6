// Gregorian date arithmetic and the date pictures the month calendar and
// the date picker share.
#pragma once

#include <string>
#include <string_view>

#include "osl/kernel/clock.h"

namespace osl::controls_detail {

inline constexpr int kFirstCalendarYear = 1601;
inline constexpr int kLastCalendarYear = 9999;

int DaysInMonth(int year, int month);
// 0 = Sunday.
int DayOfWeek(int year, int month, int day);
// A day that exists within the years the controls show.
bool IsValidDate(const SYSTEMTIME& st);
// The date moved by whole days or months (the day held to the new month's
// length); the time of day and the other fields stay. Dates outside the
// shown years stay where they are.
SYSTEMTIME AddDays(const SYSTEMTIME& st, int days);
SYSTEMTIME AddMonths(const SYSTEMTIME& st, int months);
// wDayOfWeek set from the date.
SYSTEMTIME WithDayOfWeek(SYSTEMTIME st);
bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b);

// A non-negative number in decimal digits, zero-padded to width.
std::u16string DecimalText(int value, int width = 0);

std::u16string_view MonthName(int month);
std::u16string_view DayName(int dayOfWeek);

// The date written in a picture: runs of d, M and y become the day, month
// and year (one or two letters a number, three an abbreviated and four a
// full name; y and yy the last two digits of the year, more the whole
// year); text in single quotes stands as it is ('' a quote); other letters
// and characters are copied.
std::u16string FormatDatePicture(std::u16string_view picture, const SYSTEMTIME& st);

}  // namespace osl::controls_detail
