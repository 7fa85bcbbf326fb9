#pragma once
// The SDK's analytics manager, reached through BrisvaneSDK::Analytics(). The
// analytics service lies outside this program: events go to the local sink, a
// file of JSON lines in the persistent data folder (see AnalyticsEvent.h).
//
//   GetLevel(...)           a level handle whose calls reach the service
//   NewDesignEvent          a name, optionally a value
//   NewProgressionEvent     a status with one label, or a parent and a child label
//   Flush / Close           wait for the file; Close also ends the writer
//
// Main thread only. The sink follows the data folder: when the folder changes
// (tests point it elsewhere), the next event starts a sink there.
#include <memory>
#include <string>

#include "sdk/analytics/AnalyticsEvent.h"
#include "sdk/analytics/EventSink.h"
#include "sdk/analytics/ILevel.h"

namespace BrisvaneSDK {

class AnalyticsManager {
public:
    AnalyticsManager() = default;
    explicit AnalyticsManager(EventSinkOptions options) : m_options(std::move(options)) {}

    // Labels: "Level_0007"; with an identifier, "Level_0007" and the identifier as
    // parent and child; the identifier alone for the third form.
    std::shared_ptr<ILevel> GetLevel(int levelNumber);
    std::shared_ptr<ILevel> GetLevel(int levelNumber, const std::string& levelIdentifier);
    std::shared_ptr<ILevel> GetLevel(const std::string& levelIdentifier);

    void NewDesignEvent(const std::string& name);
    void NewDesignEvent(const std::string& name, float value);
    void NewProgressionEvent(ProgressionStatus status, const std::string& label);
    void NewProgressionEvent(ProgressionStatus status, const std::string& parent, const std::string& child);

    void Send(const AnalyticsEvent& event);
    void Flush();
    void Close();
    // The file the next event goes to.
    std::string EventFilePath();
    const EventSinkOptions& Options() const { return m_options; }

private:
    EventSink& Sink();

    EventSinkOptions m_options;
    std::unique_ptr<EventSink> m_sink;
};

AnalyticsManager& Analytics();

}  // namespace BrisvaneSDK
