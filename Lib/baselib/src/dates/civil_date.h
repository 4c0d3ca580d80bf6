// Gregorian date arithmetic shared by the compact-date and lunar functions.
#pragma once

namespace ze_date {

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // month 1..12
// Day number, 0001-01-01 being day 1 (proleptic Gregorian).
long DayNumber(const CivilDate& date);
CivilDate FromDayNumber(long dayNumber);

// Reads n ASCII digits; false when one of them is not a digit or the text ends.
bool ReadDigits(const char* text, int n, int* value);
// The first eight characters as YYYYMMDD, digits only (not checked further).
bool ReadDate(const char* text, CivilDate* date);
// "%04d%02d%02d" into out (9 bytes); false, out untouched, for years
// outside 1..9999, which do not fit.
bool WriteDate(const CivilDate& date, char* out);

}  // namespace ze_date
