/*
 * Builds analytics events and writes them as JSON lines to a sink in the data folder. Events sent
 * directly and events from level handles meet in Send, which stamps the time and asks Sink() for
 * the current file. Sink() opens the sink on demand and replaces it when the data folder changes,
 * so no separate opening step is needed.
 */
#include "sdk/analytics/AnalyticsManager.h"

#include <utility>
#include <vector>

#include "engine/io/DataFolder.h"
#include "sdk/analytics/Labels.h"

namespace BrisvaneSDK {

namespace {

// A handle reports through the manager it came from, with its level's labels.
class Level final : public ILevel {
public:
    // The handle keeps a plain reference, so the manager must outlive it; the shared pointer
    // returned by GetLevel does not extend the manager's life.
    Level(AnalyticsManager& manager, std::vector<std::string> labels)
        : m_manager(manager), m_labels(std::move(labels)) {}

    void ProgressionStart() override { Progression(ProgressionStatus::Start, nullptr); }
    void ProgressionStart(const ProgressionEvent& e) override {
        Progression(ProgressionStatus::Start, &e.data);
    }
    void ProgressionComplete() override { Progression(ProgressionStatus::Complete, nullptr); }
    void ProgressionComplete(const ProgressionEndEvent& e) override {
        Progression(ProgressionStatus::Complete, &e.data);
    }
    void ProgressionFailed() override { Progression(ProgressionStatus::Fail, nullptr); }
    void ProgressionFailed(const ProgressionEndEvent& e) override {
        Progression(ProgressionStatus::Fail, &e.data);
    }

    void CustomEvent(const std::string& eventId) override { Custom(eventId, std::nullopt, nullptr); }
    void CustomEvent(const std::string& eventId, float eventValue) override {
        Custom(eventId, eventValue, nullptr);
    }
    void CustomEvent(const std::string& eventId, const Data& eventValue) override {
        Custom(eventId, std::nullopt, &eventValue);
    }

private:
    void Progression(ProgressionStatus status, const Data* data) {
        // Labels are copied into each event, so one handle can report many times. A null data
        // pointer becomes an empty record, which ToJsonLine leaves out of the line.
        m_manager.Send(MakeEvent(EventKind::Progression, ToString(status), m_labels, std::nullopt,
                                 data ? *data : Data{}));
    }
    void Custom(const std::string& name, std::optional<double> value, const Data* data) {
        m_manager.Send(MakeEvent(EventKind::Design, name, m_labels, value, data ? *data : Data{}));
    }

    AnalyticsManager& m_manager;
    std::vector<std::string> m_labels;
};

}  // namespace

std::shared_ptr<ILevel> AnalyticsManager::GetLevel(int levelNumber) {
    return std::make_shared<Level>(*this, std::vector<std::string>{LevelLabel(levelNumber)});
}

std::shared_ptr<ILevel> AnalyticsManager::GetLevel(int levelNumber, const std::string& levelIdentifier) {
    std::vector<std::string> labels{LevelLabel(levelNumber)};
    // An empty identifier adds no second label, so the result equals that of the overload taking
    // the number alone.
    if (!levelIdentifier.empty()) labels.push_back(levelIdentifier);
    return std::make_shared<Level>(*this, std::move(labels));
}

std::shared_ptr<ILevel> AnalyticsManager::GetLevel(const std::string& levelIdentifier) {
    // Here the identifier is the sole label, and no number label is put before it.
    return std::make_shared<Level>(*this, std::vector<std::string>{levelIdentifier});
}

void AnalyticsManager::NewDesignEvent(const std::string& name) {
    Send(MakeEvent(EventKind::Design, name));
}

void AnalyticsManager::NewDesignEvent(const std::string& name, float value) {
    Send(MakeEvent(EventKind::Design, name, {}, value));
}

void AnalyticsManager::NewProgressionEvent(ProgressionStatus status, const std::string& label) {
    Send(MakeEvent(EventKind::Progression, ToString(status), {label}));
}

void AnalyticsManager::NewProgressionEvent(ProgressionStatus status, const std::string& parent,
                                           const std::string& child) {
    // Label order carries the hierarchy: parent first, then child, just as GetLevel puts the level
    // number before the identifier.
    Send(MakeEvent(EventKind::Progression, ToString(status), {parent, child}));
}

void AnalyticsManager::Send(const AnalyticsEvent& event) {
    // The time is taken here, when the event is sent, so later queueing in the sink does not alter
    // the timestamp.
    Sink().Write(ToJsonLine(event, UnixMillisecondsNow()));
}

void AnalyticsManager::Flush() {
    // Without a sink there is nothing to write, and going through Sink() would open one
    // needlessly.
    if (m_sink) m_sink->Flush();
}

void AnalyticsManager::Close() {
    // Closing is not final: the next Send or EventFilePath opens a new sink through Sink().
    m_sink.reset();
}

std::string AnalyticsManager::EventFilePath() {
    // Asking for the path opens the sink if there is none yet, or moves it to the current data
    // folder.
    return Sink().FilePath();
}

EventSink& AnalyticsManager::Sink() {
    // The folder is looked up on each call, so a change takes effect with the next event. The
    // returned reference is good until the folder changes or Close runs, so callers use it at once
    // and do not keep it.
    std::string folder = engine::DataFolder::Path();
    if (!m_sink || m_sink->Folder() != folder) {
        m_sink.reset();  // the old folder's lines are written first
        m_sink = std::make_unique<EventSink>(std::move(folder), m_options);
    }
    return *m_sink;
}

AnalyticsManager& Analytics() {
    // Destroyed at a normal exit, which writes whatever is still queued.
    static AnalyticsManager manager;
    return manager;
}

}  // namespace BrisvaneSDK
