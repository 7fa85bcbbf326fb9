#pragma once
// What the analytics service received, read back from the SDK's local sink as
// short lines: "progression Start Level_0007", "design Score:Level_0007 =120".
#include <fmt/format.h>

#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsManager.h"
#include "tests/sdk/analytics/SinkTestSupport.h"

inline std::string Describe(const engine::Json& event) {
    std::string text = event["kind"].get<std::string>() + " " + event["name"].get<std::string>();
    for (const auto& label : event["labels"]) text += " " + label.get<std::string>();
    if (!event["value"].is_null()) text += fmt::format(" ={}", event["value"].get<double>());
    return text;
}

// Every event sent so far, in order.
inline std::vector<std::string> SentEvents() {
    BrisvaneSDK::Analytics().Flush();
    std::vector<std::string> lines;
    for (const engine::Json& event : ReadEvents(BrisvaneSDK::Analytics().EventFilePath())) {
        lines.push_back(Describe(event));
    }
    return lines;
}
