/*
 * Sends level analytics by two separate routes. The static SetLevel, progression and custom-event
 * calls go to one current SDK level handle and are dropped while there is none. GetLevel instead
 * returns a cached LevelEvent, which builds event names from its number, identifier and world and
 * sends them straight to the analytics service; its StepEvents do the same for parts of a level.
 * Both measure durations by stamping the session playtime at ProgressionStart and subtracting it
 * at the end.
 */
#include "framework/ads/Analytics.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/ads/AnalyticsTime.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/Labels.h"

namespace BrisvaneTools::VuroManager {

namespace {

using BrisvaneSDK::PaddedNumber;
using BrisvaneSDK::ProgressionStatus;

void Design(const std::string& name) {
    BrisvaneSDK::Analytics().NewDesignEvent(name);
}
void Design(const std::string& name, float value) {
    BrisvaneSDK::Analytics().NewDesignEvent(name, value);
}
void Progress(ProgressionStatus status, const std::string& label) {
    BrisvaneSDK::Analytics().NewProgressionEvent(status, label);
}
void Progress(ProgressionStatus status, const std::string& parent, const std::string& child) {
    BrisvaneSDK::Analytics().NewProgressionEvent(status, parent, child);
}
float Playtime() {
    return Utils::AnalyticsTime::SessionPlaytime();
}

}  // namespace

// ---- Analytics: the SDK level handle ----

void Analytics::SetLevel(int levelNumber) {
    m_currentLevel = BrisvaneSDK::Analytics().GetLevel(levelNumber);
}

void Analytics::SetLevel(int levelNumber, const std::string& levelIdentifier) {
    m_currentLevel = BrisvaneSDK::Analytics().GetLevel(levelNumber, levelIdentifier);
}

void Analytics::SetLevel(const std::string& levelIdentifier) {
    m_currentLevel = BrisvaneSDK::Analytics().GetLevel(levelIdentifier);
}

BrisvaneSDK::ILevel* Analytics::Current() {
    // The warning is logged once, and Clear arms it again.
    if (!m_currentLevel && !m_reportedNoLevel) {
        m_reportedNoLevel = true;
        engine::LogWarning(
            "[VuroManager.Analytics] No level chosen yet (SetLevel); level events are dropped!");
    }
    return m_currentLevel.get();
}

void Analytics::ProgressionStart(const BrisvaneSDK::ProgressionEvent* e) {
    // A null record selects the SDK overload without arguments, so the event is still sent.
    if (BrisvaneSDK::ILevel* level = Current()) e ? level->ProgressionStart(*e) : level->ProgressionStart();
}

void Analytics::ProgressionCompleted(const BrisvaneSDK::ProgressionEndEvent* e) {
    if (BrisvaneSDK::ILevel* level = Current())
        e ? level->ProgressionComplete(*e) : level->ProgressionComplete();
}

void Analytics::ProgressionFailed(const BrisvaneSDK::ProgressionEndEvent* e) {
    if (BrisvaneSDK::ILevel* level = Current()) e ? level->ProgressionFailed(*e) : level->ProgressionFailed();
}

void Analytics::CustomEvent(const std::string& eventId) {
    if (BrisvaneSDK::ILevel* level = Current()) level->CustomEvent(eventId);
}

void Analytics::CustomEvent(const std::string& eventId, float eventValue) {
    if (BrisvaneSDK::ILevel* level = Current()) level->CustomEvent(eventId, eventValue);
}

void Analytics::CustomEvent(const std::string& eventId, const BrisvaneSDK::Data& eventValue) {
    if (BrisvaneSDK::ILevel* level = Current()) level->CustomEvent(eventId, eventValue);
}

Analytics::LevelEvent& Analytics::GetLevel(int index, const std::string& id) {
    // The id counts only when the entry is created: GetLevel(7, "boss") followed by GetLevel(7,
    // "other") returns the same object, still with "LvlId_boss".
    std::unique_ptr<LevelEvent>& slot = levelEvents[index];
    if (!slot) slot = std::make_unique<LevelEvent>(index, id);
    return *slot;
}

void Analytics::Clear() {
    // Destroys the level events and their steps, so references obtained from GetLevel or GetStep
    // must not be used afterwards.
    levelEvents.clear();
    m_currentLevel.reset();
    m_reportedNoLevel = false;
}

std::string Analytics::FormatFloat(float value) {
    // Seven significant digits: 2.5 gives "2.5", 1234567 stays "1234567", and 10000000 becomes
    // "1e+07" before the exponent letter is changed.
    std::string text = fmt::format("{:.7g}", value);
    // The general format writes its exponent as "E+07"; the digits already match.
    if (const std::size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

// ---- LevelEvent ----

Analytics::LevelEvent::LevelEvent(int levelNumber, const std::string& identifier)
    : index("Level_" + PaddedNumber(levelNumber)), indexAndWorld(index) {
    // An empty identifier leaves hasId false, and progression events then go out under the index
    // alone.
    if (!identifier.empty()) {
        id = "LvlId_" + identifier;
        hasId = true;
    }
}

Analytics::LevelEvent& Analytics::LevelEvent::SetWorld(int worldNumber) {
    world = "World_" + PaddedNumber(worldNumber);
    // Rebuilt from index each time, so a second SetWorld replaces the world instead of adding
    // another. Level 7 in world 2 gives "Level_0007:World_0002". Until the first call
    // indexAndWorld equals index.
    indexAndWorld = index + ":" + world;
    hasWorld = true;
    return *this;
}

Analytics::LevelEvent::StepEvent& Analytics::LevelEvent::GetStep(int stepNumber) {
    std::unique_ptr<StepEvent>& slot = stepEvents[stepNumber];
    // The step keeps a reference to this level event, which also owns it, so a step never outlives
    // its level. LevelEvent cannot be copied, which keeps that reference valid.
    if (!slot) slot = std::make_unique<StepEvent>(*this, stepNumber);
    return *slot;
}

Analytics::LevelEvent& Analytics::LevelEvent::ProgressionStart() {
    Progress(ProgressionStatus::Start, index);
    // A level with an identifier is reported twice, once by number and once by identifier.
    if (hasId) Progress(ProgressionStatus::Start, id);
    // The stamp that ProgressionTime subtracts from; a retry needs a new ProgressionStart to
    // measure its own duration.
    sessionPlaytimeStart = Playtime();
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::ProgressionComplete() {
    Progress(ProgressionStatus::Complete, index);
    if (hasId) Progress(ProgressionStatus::Complete, id);
    ProgressionTime();
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::ProgressionFailed() {
    Progress(ProgressionStatus::Fail, index);
    if (hasId) Progress(ProgressionStatus::Fail, id);
    ProgressionTime();
    return *this;
}

void Analytics::LevelEvent::ProgressionTime() {
    // ProgressionStart has to come first, because the stamp is 0 until then. A start at 12.5 s and
    // an end at 42 s sends 29.5 under "Time:Level_0007". The world is not part of this name.
    Design("Time:" + index, Playtime() - sessionPlaytimeStart);
}

Analytics::LevelEvent& Analytics::LevelEvent::Reset() {
    Design("Reset:" + index);
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::Skip() {
    Design("Skip:" + index);
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::CustomEvent(const std::string& name) {
    // Uses index without the world, so the name stays the same after SetWorld.
    Design(index + ":" + name);
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::CustomEvent(const std::string& name, float value) {
    Design(index + ":" + name, value);
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::Money(float value, float valueInWallet) {
    // Two events share the same level and world suffix: the amount to claim, then the wallet
    // total.
    Design("ClaimableMoney:" + indexAndWorld, value);
    Design("TotalMoney:" + indexAndWorld, valueInWallet);
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::Score(float value) {
    Design("Score:" + indexAndWorld, value);
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::Progression(float value) {
    Design("Progression:" + indexAndWorld, value);
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::PlayerPerformance(const std::string& name, int value) {
    // The number overloads turn the value into text and end in the string overload, so all of them
    // produce names of the same shape.
    return PlayerPerformance(name, std::to_string(value));
}

Analytics::LevelEvent& Analytics::LevelEvent::PlayerPerformance(const std::string& name, float value) {
    return PlayerPerformance(name, FormatFloat(value));
}

Analytics::LevelEvent& Analytics::LevelEvent::PlayerPerformance(const std::string& name,
                                                                const std::string& value) {
    // The value is part of the event name, not a numeric value: "speed" with 2.5 on level 7 gives
    // "PlayerPerformance:Level_0007:speed:2.5".
    Design("PlayerPerformance:" + indexAndWorld + ":" + name + ":" + value);
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::IncrementalUpgrade(const std::string& name, int level) {
    // "Lvl" is joined to the name without a separator, and the upgrade level is the last part of
    // the event name.
    Design(name + "Lvl:" + indexAndWorld + ":" + std::to_string(level));
    return *this;
}

Analytics::LevelEvent& Analytics::LevelEvent::IncrementalOfflineReward(float value) {
    Design("OfflineReward:" + indexAndWorld, value);
    return *this;
}

// ---- StepEvent ----

Analytics::LevelEvent::StepEvent::StepEvent(LevelEvent& owner, int stepNumber)
    : levelEvent(owner), index("Part_" + PaddedNumber(stepNumber)) {}

using StepEvent = Analytics::LevelEvent::StepEvent;

StepEvent& StepEvent::ProgressionStart() {
    // Sent as parent and child, such as "Level_0003" and "Part_0002"; the level's own progression
    // is not touched.
    Progress(ProgressionStatus::Start, levelEvent.index, index);
    // Each step has its own stamp, so step and level durations are measured independently.
    sessionPlaytimeStart = Playtime();
    return *this;
}

StepEvent& StepEvent::ProgressionComplete() {
    Progress(ProgressionStatus::Complete, levelEvent.index, index);
    return ProgressionTime();
}

StepEvent& StepEvent::ProgressionFailed() {
    Progress(ProgressionStatus::Fail, levelEvent.index, index);
    return ProgressionTime();
}

StepEvent& StepEvent::ProgressionTime() {
    // Step 2 of level 3 reports under "Time:Level_0003:Part_0002". As in the level event,
    // ProgressionStart must have set the stamp.
    Design("Time:" + levelEvent.index + ":" + index, Playtime() - sessionPlaytimeStart);
    return *this;
}

StepEvent& StepEvent::Reset() {
    Design("Reset:" + levelEvent.index + ":" + index);
    return *this;
}

StepEvent& StepEvent::Skip() {
    Design("Skip:" + levelEvent.index + ":" + index);
    return *this;
}

StepEvent& StepEvent::CustomEvent(const std::string& name) {
    // Step names are built on the level's index, so a world set on the level does not appear in
    // them.
    Design(levelEvent.index + ":" + index + ":" + name);
    return *this;
}

StepEvent& StepEvent::CustomEvent(const std::string& name, float value) {
    Design(levelEvent.index + ":" + index + ":" + name, value);
    return *this;
}

}  // namespace BrisvaneTools::VuroManager
