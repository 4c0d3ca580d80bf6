// Calendar checks shared by the DATE conversions and the date text reader.
#pragma once

#include "osl/kernel/clock.h"

namespace osl {

// Days of a month of the proleptic Gregorian calendar; 0 for a month
// outside 1..12.
unsigned DaysInMonth(unsigned year, unsigned month);

// Every field of a calendar date and time in range, the year in 100..9999.
bool IsValidSystemTime(const SYSTEMTIME& st);

}  // namespace osl
