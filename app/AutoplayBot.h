#pragma once
// Plays the game as a user would, through pointer input on the real menus and board: on the
// start menu it follows the tutorial's hand, merges equal players, buys players when it can
// afford them (on the tutorial levels only when the tutorial asks, so the next tutorial's
// spawn stays affordable), puts its best players on pitch slots and presses Play; on the
// result screen it presses the button. One line per level played; after the last one a
// summary of frame times during matches, then the run ends.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Ally;
class MergerSlot;
namespace engine {
class Component;
}

class AutoplayBot : public engine::Behaviour {
public:
    // Frames the bot waits after each of its actions, so moves, merges and menus settle.
    static constexpr int ActionPauseFrames = 30;
    // Frames the result screen stays before the bot presses its button, as a user reads it.
    static constexpr int ResultPauseFrames = 45;
    // A board phase longer than this (game seconds) means the bot cannot go on.
    static constexpr double StuckSeconds = 120.0;

    long levelsToPlay = 1;
    std::FILE* out = stdout;

    struct Totals {
        long levels = 0;
        long victories = 0;
        double wallSeconds = 0.0;
        std::vector<double> matchFrameMs;
        bool stuck = false;
    };
    const Totals& Result() const { return _totals; }
    // "frame time during matches: median ... ms, 99th percentile ... ms; ... matches per second"
    std::string SummaryLine() const;

    void OnUpdate() override;

private:
    enum class Phase { Board, Match, Result, Next, Done };

    void Board();
    void Match();
    void AfterResult();
    void Finish(bool stuck);

    bool TryTutorialMove();
    bool TryMerge();
    bool TryTutorialExchange();
    bool TryBuy();
    bool TryPlacement();

    void Tap(const engine::Component& widget);
    void Drag(const Ally& ally, engine::Vector3 to);
    bool Clickable(const engine::Component* button) const;
    std::vector<Ally*> BoardAllies() const;

    Phase _phase = Phase::Board;
    int _pause = ActionPauseFrames;
    int _resultShownFor = 0;
    double _phaseStart = 0.0;
    double _matchStart = 0.0;
    int _levelNumber = 0;
    std::string _result;
    double _matchSeconds = 0.0;
    std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _lastFrame = _started;
    Totals _totals;
};
