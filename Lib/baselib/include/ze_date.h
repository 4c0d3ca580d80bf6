// Compact dates (YYYYMMDD text) and the Korean lunisolar calendar.
//
// Every function has an 8-bit form (A) and a UTF-16 twin (W) that narrows
// its input to the low byte of each unit, calls the A form and widens the
// output. Output dates are "%04d%02d%02d" in a caller buffer of 9 characters.
// Results are ints; -1 reports invalid input unless a comment says otherwise.
#pragma once

// Day of month (1..31) when s is digits only and a real date; else 0.
int ze_is_dateA(const char* s);
int ze_is_dateW(const char16_t* s);
// Last day of the month of "YYYYMM": 0 for a short text or a month outside
// 1..12, -1 for a non-digit among the first six characters.
int ze_calc_lastdateA(const char* ym);
int ze_calc_lastdateW(const char16_t* ym);
// 1 for a leap year "YYYY", else 0.
int ze_is_leapyearA(const char* y);
int ze_is_leapyearW(const char16_t* y);
// Day number of the date, 0001-01-01 being day 1.
int ze_calc_basedaysA(const char* date);
int ze_calc_basedaysW(const char16_t* date);
// Absolute difference of two day numbers.
int ze_calc_daysA(const char* a, const char* b);
// 0 Sunday .. 6 Saturday.
int ze_calc_weekdayA(const char* date);
int ze_calc_weekdayW(const char16_t* date);
// The date n days later into out; returns its day of month, or 0 when
// counting back ended exactly on the last day of an earlier month. 0 for a
// null date or out; -1 (out untouched) for an invalid date or a result
// outside the years 1..9999.
int ze_add_daysA(const char* date, int n, char* out);
int ze_add_daysW(const char16_t* date, int n, char16_t* out);
// The date n months later into out (the day cut to the target month's last
// day); returns the target month. The same failures as ze_add_daysA.
int ze_add_monthA(const char* date, int n, char* out);
int ze_add_monthW(const char16_t* date, int n, char16_t* out);
// Local date and time "YYYYMMDDhhmmss" into out (15 bytes); returns out.
// The W form gives only "YYYYMMDDhhmm" (13 units).
char* ze_todayA(char* out);
char16_t* ze_todayW(char16_t* out);
// Lunar date of a Gregorian date: 1 in a regular month, 0 in a leap month
// (out then names the month the leap month follows), -1 for a year outside
// 1921..2049 or a date before 1921-02-08, -2 for a bad month or day.
int ze_solar2lunarA(const char* date, char* out);
int ze_solar2lunarW(const char16_t* date, char16_t* out);
// Gregorian date of a lunar date in a regular month: 0, or -1 for a lunar
// year outside 1921..2049, a month outside 1..12 or a day beyond the month.
int ze_lunar2solarA(const char* lunar, char* out);
int ze_lunar2solarW(const char16_t* lunar, char16_t* out);
// 0 on Sundays and on the solar and lunar public holidays, else 1.
int ze_is_workdayA(const char* date);
int ze_is_workdayW(const char16_t* date);
