#pragma once
// The SDK's analytics handle for one level: progression and custom events,
// reported with the level's labels.
#include <string>

#include "sdk/analytics/Data.h"

namespace BrisvaneSDK {

class ILevel {
public:
    virtual ~ILevel() = default;

    virtual void ProgressionStart() = 0;
    virtual void ProgressionStart(const ProgressionEvent& e) = 0;
    virtual void ProgressionComplete() = 0;
    virtual void ProgressionComplete(const ProgressionEndEvent& e) = 0;
    virtual void ProgressionFailed() = 0;
    virtual void ProgressionFailed(const ProgressionEndEvent& e) = 0;

    virtual void CustomEvent(const std::string& eventId) = 0;
    virtual void CustomEvent(const std::string& eventId, float eventValue) = 0;
    virtual void CustomEvent(const std::string& eventId, const Data& eventValue) = 0;
};

}  // namespace BrisvaneSDK
