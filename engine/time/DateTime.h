#pragma once
// Calendar date and time of day from the wall clock, for stamps people read (log
// lines, report mails, file names). Game logic uses the frame clocks instead.
#include <cstdint>

namespace engine {

struct DateTime {
    std::int32_t year = 1970;
    std::int32_t month = 1;  // 1..12
    std::int32_t day = 1;    // 1..31
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;

    // The device's local time and UTC.
    static DateTime Now();
    static DateTime UtcNow();

    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
