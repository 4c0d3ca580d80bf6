// Month lengths and leap months of the Korean lunisolar calendar.
#pragma once

struct Ze_LunarYear {
    unsigned char leapMonth;   // the leap month follows this month; 0: none
    unsigned char leapDays;    // 29 or 30; 0: none
    unsigned short yearDays;   // the twelve months and the leap month
    unsigned short monthBits;  // bit 11 for month 1 .. bit 0 for month 12; 1 = 30 days
};

inline constexpr int kZeLunarFirstYear = 1920;  // its row is unused
inline constexpr int kZeLunarLastYear = 2050;

// One row per lunar year kZeLunarFirstYear..kZeLunarLastYear.
extern const Ze_LunarYear g_zeLunarYears[kZeLunarLastYear - kZeLunarFirstYear + 1];
