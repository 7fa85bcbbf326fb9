#pragma once
// One event as the local sink writes it: a JSON object on one line,
//   {"timestamp":"2026-12-24T11:20:00.123Z","kind":"progression","name":"Start",
//    "labels":["Level_0001"],"value":null}
// with "data" after "value" when the event carries a key/value record.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/Data.h"

namespace BrisvaneSDK {

enum class EventKind { Design, Progression };
enum class ProgressionStatus { Start, Complete, Fail };

struct AnalyticsEvent {
    EventKind kind = EventKind::Design;
    std::string name;
    std::vector<std::string> labels;
    std::optional<double> value;
    Data data;
};

inline AnalyticsEvent MakeEvent(EventKind kind, std::string name, std::vector<std::string> labels = {},
                                std::optional<double> value = std::nullopt, Data data = {}) {
    AnalyticsEvent e;
    e.kind = kind;
    e.name = std::move(name);
    e.labels = std::move(labels);
    e.value = value;
    e.data = std::move(data);
    return e;
}

const char* ToString(EventKind kind);
const char* ToString(ProgressionStatus status);

// The event's line (no newline), stamped with the given UTC time in milliseconds
// since the epoch.
std::string ToJsonLine(const AnalyticsEvent& event, long long unixMilliseconds);
// Now, in UTC milliseconds since the epoch.
long long UnixMillisecondsNow();

}  // namespace BrisvaneSDK
