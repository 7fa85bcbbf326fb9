/*
 * Breaks the system time into calendar fields, local or UTC, at whole-second resolution.
 */
#include "engine/time/DateTime.h"

#include <ctime>

namespace engine {

namespace {

DateTime FromTm(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0.
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

DateTime DateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return FromTm(t);
}

DateTime DateTime::UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    return FromTm(t);
}

}  // namespace engine
