// Dates of the data objects: conversions between a DATE (days since
// 30 December 1899, the fraction being the time of day), a SYSTEMTIME, the
// day numbers the database engine counts in, and the texts dates are stored
// as. All of them are pure functions, so they can be tested and fuzzed on
// their own.
//
// The DATE rule: the whole part counts days from 30 December 1899, and the
// fraction's absolute value is the time of day, also for negative values
// (-1.25 is 29 December 1899, 06:00). Times round to the nearest second.
// Valid dates lie between 1 January 100 and 31 December 9999.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "osl/data/variant.h"
#include "osl/kernel/clock.h"

namespace osl {

// The DATE of a calendar date and time (milliseconds included; the day of
// the week is ignored). FALSE for a field out of range or a year outside
// 100..9999.
BOOL SystemTimeToVariantTime(const SYSTEMTIME& st, DATE* date);

// The calendar date and time of a DATE, rounded to the nearest second
// (wMilliseconds 0, wDayOfWeek filled in). FALSE outside the valid range or
// for a value that is not a number.
BOOL VariantTimeToSystemTime(DATE date, SYSTEMTIME* st);

// The engine counts numeric dates as Julian day numbers (noon-based); this
// turns one into a DATE and back.
DATE VariantTimeFromJulianDay(double julianDay);
double JulianDayFromVariantTime(DATE date);

// Reads a date text as the engine stores it:
//   "YYYY-MM-DD", optionally followed by " " or "T" and a time;
//   a time alone: "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" (any number of
//   fraction digits, milliseconds kept), dated 30 December 1899;
//   the compact forms "YYYYMMDD", "YYYYMMDDHHMM" and "YYYYMMDDHHMMSS".
// Leading and trailing blanks are allowed; anything else, and any field out
// of range, gives nothing.
std::optional<SYSTEMTIME> ParseDateText(std::u16string_view text);

// "YYYY-MM-DD HH:MM:SS", the form in which dates are written to the engine.
std::u16string FormatDateText(const SYSTEMTIME& st);

}  // namespace osl
