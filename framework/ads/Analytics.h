#pragma once
// Level analytics, two ways:
//   Analytics::SetLevel + Progression*/CustomEvent   forwarded to the SDK's level handle
//   Analytics::GetLevel(n, id) -> LevelEvent          named design and progression events
//                                                     sent straight to the analytics service
// Event names are read by the service's dashboards and are fixed to the
// character: "Level_0007", "LvlId_boss", "World_0002", "Part_0003",
// "Score:Level_0007:World_0002", "SpeedLvl:Level_0003:4", ...
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "sdk/analytics/Data.h"
#include "sdk/analytics/ILevel.h"

namespace BrisvaneTools::VuroManager {

class Analytics {
public:
    class LevelEvent {
    public:
        class StepEvent {
        public:
            StepEvent(LevelEvent& levelEvent, int stepNumber);

            StepEvent& ProgressionStart();
            StepEvent& ProgressionComplete();
            StepEvent& ProgressionFailed();
            StepEvent& ProgressionTime();
            StepEvent& Reset();
            StepEvent& Skip();
            StepEvent& CustomEvent(const std::string& name);
            StepEvent& CustomEvent(const std::string& name, float value);

            const std::string& Index() const { return index; }

        private:
            LevelEvent& levelEvent;
            std::string index;
            float sessionPlaytimeStart = 0.0f;
        };

        LevelEvent(int levelNumber, const std::string& identifier);
        LevelEvent(const LevelEvent&) = delete;
        LevelEvent& operator=(const LevelEvent&) = delete;

        LevelEvent& SetWorld(int worldNumber);
        StepEvent& GetStep(int stepNumber);

        LevelEvent& ProgressionStart();
        LevelEvent& ProgressionComplete();
        LevelEvent& ProgressionFailed();
        void ProgressionTime();
        LevelEvent& Reset();
        LevelEvent& Skip();
        LevelEvent& CustomEvent(const std::string& name);
        LevelEvent& CustomEvent(const std::string& name, float value);
        LevelEvent& Money(float value, float valueInWallet);
        LevelEvent& Score(float value);
        LevelEvent& Progression(float value);
        LevelEvent& PlayerPerformance(const std::string& name, int value);
        LevelEvent& PlayerPerformance(const std::string& name, float value);
        LevelEvent& PlayerPerformance(const std::string& name, const std::string& value);
        LevelEvent& PlayerPerformance(const std::string& name, const char* value) {
            return PlayerPerformance(name, std::string(value));
        }
        LevelEvent& IncrementalUpgrade(const std::string& name, int level);
        LevelEvent& IncrementalOfflineReward(float value);

        const std::string& Index() const { return index; }
        const std::string& Id() const { return id; }
        bool HasId() const { return hasId; }
        const std::string& World() const { return world; }
        const std::string& IndexAndWorld() const { return indexAndWorld; }
        bool HasWorld() const { return hasWorld; }

    private:
        std::string index;
        std::string id;
        bool hasId = false;
        std::string world;
        std::string indexAndWorld;
        bool hasWorld = false;
        std::map<int, std::unique_ptr<StepEvent>> stepEvents;
        float sessionPlaytimeStart = 0.0f;
    };

    static void SetLevel(int levelNumber);
    static void SetLevel(int levelNumber, const std::string& levelIdentifier);
    static void SetLevel(const std::string& levelIdentifier);

    // The event record may be absent (nullptr).
    static void ProgressionStart(const BrisvaneSDK::ProgressionEvent* e = nullptr);
    static void ProgressionCompleted(const BrisvaneSDK::ProgressionEndEvent* e = nullptr);
    static void ProgressionFailed(const BrisvaneSDK::ProgressionEndEvent* e = nullptr);
    static void CustomEvent(const std::string& eventId);
    static void CustomEvent(const std::string& eventId, float eventValue);
    static void CustomEvent(const std::string& eventId, const BrisvaneSDK::Data& eventValue);

    // The stored level event for `index`, or a new one made with (index, id).
    static LevelEvent& GetLevel(int index, const std::string& id);

    // The handle of the last SetLevel; nullptr before any.
    static BrisvaneSDK::ILevel* CurrentLevel() { return m_currentLevel.get(); }
    // Forgets every level event and the current level (tests, a new session).
    static void Clear();

    // The general format of a float with up to seven significant digits ("2.5", "1E-05").
    static std::string FormatFloat(float value);

private:
    // The current handle; before any SetLevel one log line (once) and nullptr.
    static BrisvaneSDK::ILevel* Current();

    static inline std::map<int, std::unique_ptr<LevelEvent>> levelEvents;
    static inline std::shared_ptr<BrisvaneSDK::ILevel> m_currentLevel;
    static inline bool m_reportedNoLevel = false;
};

}  // namespace BrisvaneTools::VuroManager
