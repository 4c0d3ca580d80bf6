// Ze_DateTime: a moment as a double in the OLE Automation date form;
// Ze_DateTimeSpan: a signed length in days.
//
// The stored double's whole part counts days from 1899-12-30 and the
// magnitude of its fraction is the time of that day, so -1.25 is 1899-12-29
// 06:00. The "linear day count" is the continuous count of days since
// 1899-12-30 00:00 (-0.75 for the same moment). Every number that enters a
// date is a linear count and every number that leaves one (ToDouble,
// ToInteger, differences, ordering) is a linear count too; only == and !=
// compare the stored doubles. Dates split into parts between the years 100
// and 9999 (stored -657434.0 .. 2958465.0).
#pragma once

#include <cstdint>
#include <ctime>

#include "ze_string.h"

class Ze_DateTimeSpan {
public:
    Ze_DateTimeSpan() noexcept = default;
    Ze_DateTimeSpan(double days) noexcept : m_days(days) {}
    Ze_DateTimeSpan(int days, int hours, int minutes, int seconds) noexcept {
        SetDateTimeSpan(days, hours, minutes, seconds);
    }

    void SetDateTimeSpan(int days, int hours, int minutes, int seconds) noexcept;
    Ze_DateTimeSpan& operator=(double days) noexcept {
        m_days = days;
        return *this;
    }
    operator double() const noexcept { return m_days; }

    double GetTotalDays() const noexcept { return m_days; }
    // Whole hours, minutes and seconds, rounded up from just below.
    double GetTotalHours() const noexcept;
    double GetTotalMinutes() const noexcept;
    double GetTotalSeconds() const noexcept;
    // Whole days, truncated toward zero.
    int GetDays() const noexcept;
    // The parts of the fraction of a day: 0..23, 0..59, 0..59 (negative for
    // a negative span).
    int GetHours() const noexcept;
    int GetMinutes() const noexcept;
    int GetSeconds() const noexcept;

    int operator==(const Ze_DateTimeSpan& o) const noexcept { return m_days == o.m_days ? 1 : 0; }
    int operator!=(const Ze_DateTimeSpan& o) const noexcept { return m_days != o.m_days ? 1 : 0; }
    int operator<(const Ze_DateTimeSpan& o) const noexcept { return m_days < o.m_days ? 1 : 0; }
    int operator>(const Ze_DateTimeSpan& o) const noexcept { return m_days > o.m_days ? 1 : 0; }
    int operator<=(const Ze_DateTimeSpan& o) const noexcept { return m_days <= o.m_days ? 1 : 0; }
    int operator>=(const Ze_DateTimeSpan& o) const noexcept { return m_days >= o.m_days ? 1 : 0; }

    Ze_DateTimeSpan operator+(const Ze_DateTimeSpan& o) const noexcept { return Ze_DateTimeSpan(m_days + o.m_days); }
    Ze_DateTimeSpan operator-(const Ze_DateTimeSpan& o) const noexcept { return Ze_DateTimeSpan(m_days - o.m_days); }
    Ze_DateTimeSpan& operator+=(Ze_DateTimeSpan o) noexcept {
        m_days += o.m_days;
        return *this;
    }
    Ze_DateTimeSpan& operator-=(Ze_DateTimeSpan o) noexcept {
        m_days -= o.m_days;
        return *this;
    }
    Ze_DateTimeSpan operator-() const noexcept { return Ze_DateTimeSpan(-m_days); }

private:
    double m_days = 0.0;
};

class Ze_DateTime {
public:
    Ze_DateTime() noexcept = default;
    Ze_DateTime(const Ze_DateTime&) noexcept = default;
    // From a linear day count.
    explicit Ze_DateTime(double linearDays) noexcept;
    explicit Ze_DateTime(std::uint32_t linearDays) noexcept : Ze_DateTime(static_cast<double>(linearDays)) {}
    // Day 0, then SetDateTime with the parts (refused parts leave day 0).
    Ze_DateTime(int year, int month, int day, int hour, int minute, int second) noexcept {
        SetDateTime(year, month, day, hour, minute, second);
    }

    // The device's local time, to the second.
    static Ze_DateTime GetCurrentTime() noexcept;

    Ze_DateTime& operator=(const Ze_DateTime&) noexcept = default;
    // From a linear day count.
    Ze_DateTime& operator=(double linearDays) noexcept;

    // 1 and the value set, or 0 and the value unchanged when a part is out of
    // range (each part is taken as an unsigned 16-bit number, so negative
    // parts are refused).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second) noexcept;
    int SetDate(int year, int month, int day) noexcept { return SetDateTime(year, month, day, 0, 0, 0); }
    // The time on day 0.
    int SetTime(int hour, int minute, int second) noexcept { return SetDateTime(1899, 12, 30, hour, minute, second); }
    // Compact text: YYYY, MM, DD, then optionally hh, mm and ss, each pair
    // read as a number where the text reaches it (0 elsewhere). Returns the
    // result of SetDateTime: 0 for refused parts, the value then unchanged.
    int SetDateTime(const char16_t* text);

    // Parts of the moment rounded to the nearest second. Outside the range
    // the date parts are -1 and the time parts 0.
    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    // 1 Sunday .. 7 Saturday.
    int GetDayOfWeek() const noexcept;
    // 1 .. 366.
    int GetDayOfYear() const noexcept;

    int operator==(const Ze_DateTime& o) const noexcept { return m_value == o.m_value ? 1 : 0; }
    int operator!=(const Ze_DateTime& o) const noexcept { return m_value != o.m_value ? 1 : 0; }
    int operator<(const Ze_DateTime& o) const noexcept { return ToDouble() < o.ToDouble() ? 1 : 0; }
    int operator>(const Ze_DateTime& o) const noexcept { return ToDouble() > o.ToDouble() ? 1 : 0; }
    int operator<=(const Ze_DateTime& o) const noexcept { return ToDouble() <= o.ToDouble() ? 1 : 0; }
    int operator>=(const Ze_DateTime& o) const noexcept { return ToDouble() >= o.ToDouble() ? 1 : 0; }

    Ze_DateTime operator+(const Ze_DateTimeSpan& span) const noexcept {
        return Ze_DateTime(ToDouble() + span.GetTotalDays());
    }
    Ze_DateTime operator-(const Ze_DateTimeSpan& span) const noexcept {
        return Ze_DateTime(ToDouble() - span.GetTotalDays());
    }
    Ze_DateTime& operator+=(Ze_DateTimeSpan span) noexcept { return *this = *this + span; }
    Ze_DateTime& operator-=(Ze_DateTimeSpan span) noexcept { return *this = *this - span; }
    Ze_DateTimeSpan operator-(const Ze_DateTime& other) const noexcept {
        return Ze_DateTimeSpan(ToDouble() - other.ToDouble());
    }

    // The linear day count, truncated toward zero (saturating at 32 bits).
    int ToInteger() const noexcept;
    // The linear day count.
    double ToDouble() const noexcept;
    // "YYYYMMDD", followed by " hh:mm:ss" unless the time is midnight; empty
    // outside the range. format is not used.
    Ze_WString ToString(const char16_t* format = nullptr) const;
    // The parts in the C library's layout (the daylight flag is not touched);
    // outside the range out is left as it is.
    void ConvertToTm(std::tm& out) const noexcept;

    // The stored double.
    double GetStoredValue() const noexcept { return m_value; }
    void SetStoredValue(double value) noexcept { m_value = value; }

private:
    double m_value = 0.0;
};
