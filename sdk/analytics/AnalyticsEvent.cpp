/*
 * Turns an analytics event into one line of JSON stamped with UTC time. ToJsonLine takes the time
 * as an argument and does not read the clock itself, so the same event and time give the same
 * text; UnixMillisecondsNow supplies the current time.
 */
#include "sdk/analytics/AnalyticsEvent.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/io/Json.h"

namespace BrisvaneSDK {

const char* ToString(EventKind kind) {
    return kind == EventKind::Design ? "design" : "progression";
}

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the three enumerators; the switch has no default.
    return "Start";
}

namespace {

std::string Timestamp(long long unixMilliseconds) {
    // Whole seconds go through the calendar conversion and the remainder is printed as the
    // fraction: 1500 becomes 1970-01-01T00:00:01.500Z. The tm structure counts years from 1900 and
    // months from 0, hence the additions.
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, unixMilliseconds % 1000);
}

}  // namespace

std::string ToJsonLine(const AnalyticsEvent& event, long long unixMilliseconds) {
    engine::Json j = engine::Json::object();
    j["timestamp"] = Timestamp(unixMilliseconds);
    j["kind"] = ToString(event.kind);
    j["name"] = event.name;
    j["labels"] = event.labels;
    // JSON has no NaN or infinity: such values are written as null.
    if (event.value && std::isfinite(*event.value)) {
        j["value"] = *event.value;
    } else {
        j["value"] = nullptr;
    }
    if (!event.data.Empty()) {
        engine::Json data = engine::Json::object();
        for (const auto& [key, value] : event.data.Entries()) {
            // An entry holds either a number or a string, so whatever is not a double is read as a
            // string.
            if (const double* number = std::get_if<double>(&value)) {
                data[key] = std::isfinite(*number) ? engine::Json(*number) : engine::Json(nullptr);
            } else {
                data[key] = std::get<std::string>(value);
            }
        }
        j["data"] = std::move(data);
    }
    // Names come from game code: invalid UTF-8 is replaced rather than refused.
    return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

long long UnixMillisecondsNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace BrisvaneSDK
