/*
 * Drives the game as a state machine, one step per update: Board makes moves until Play can be
 * pressed, Match waits for a result menu and presses its button, Result logs the level, and Next
 * waits for the following start menu or ends the run. The Try methods find moves, and Tap and Drag
 * carry them out as pointer events given to the EventSystem, not as direct changes to the game.
 * _pause holds the bot back between steps. Totals gather along the way and become the summary in
 * Finish.
 */
#include "app/AutoplayBot.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/core/RectTransform.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/transitions/Transitioner.h"
#include "game/board/MergerDragObject.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/match/Ally.h"
#include "game/match/CustomLevel.h"
#include "game/menus/MenuDefeat.h"
#include "game/menus/MenuStart.h"
#include "game/menus/MenuVictory.h"
#include "game/session/GameManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;

bool ActiveInScene(const engine::Component* c) {
    return c && c->GetSceneObject()->IsActiveInHierarchy();
}

// The tutorial levels: bench hidden, Play left to the tutorial, spawns only when asked.
constexpr int kLastTutorialLevel = 4;

// Rounds p * (n - 1) to an index in a sorted copy: 101 samples at 0.99 give index 99, and four
// samples at 0.5 give 1.5, rounded up to index 2. The early return for no samples also keeps
// size() - 1 from wrapping around.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t i =
        std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return values[i];
}

}  // namespace

std::string AutoplayBot::SummaryLine() const {
    const double perSecond = _totals.wallSeconds > 0 ? _totals.levels / _totals.wallSeconds : 0.0;
    char text[200];
    std::snprintf(
        text, sizeof text,
        "frame time during matches: median %.3f ms, 99th percentile %.3f ms; %.2f matches per second",
        Percentile(_totals.matchFrameMs, 0.5), Percentile(_totals.matchFrameMs, 0.99), perSecond);
    return text;
}

void AutoplayBot::OnUpdate() {
    const auto now = std::chrono::steady_clock::now();
    const double frameMs = std::chrono::duration<double, std::milli>(now - _lastFrame).count();
    // Stored before any return, so an interval covers one update even while the bot pauses.
    _lastFrame = now;
    GameManager* game = GameManager::Registered();
    CustomLevel* level = game ? game->LoadedLevel() : nullptr;
    if (_phase == Phase::Match && level && level->IsMatchRunning()) _totals.matchFrameMs.push_back(frameMs);
    // Past this line a game and a loaded level exist, which Board, Match and AfterResult rely on
    // when they use GameManager::Registered() unchecked. The pause does not count down while
    // either is missing.
    if (_phase == Phase::Done || !game || !level) return;
    if (_pause > 0) {
        --_pause;
        return;
    }
    switch (_phase) {
        case Phase::Board:
            Board();
            break;
        case Phase::Match:
            Match();
            break;
        case Phase::Result:
            AfterResult();
            break;
        case Phase::Next: {
            // The next level is ready once its start menu shows and the screen is uncovered.
            auto* start = Menus::MenuStart::Instance();
            auto* cover = BrisvaneTools::Menus::Transitions::Transitioner::Instance();
            const bool covered = cover && cover->Group() && cover->Group()->GetBlocksRaycasts();
            if (start && start->State() == BrisvaneTools::Menus::Menu::States::Shown && !covered) {
                if (_totals.levels >= levelsToPlay) {
                    Finish(false);
                } else {
                    _phase = Phase::Board;
                    _phaseStart = engine::Time::GameTime();
                }
            }
            break;
        }
        case Phase::Done:
            break;
    }
}

void AutoplayBot::Board() {
    GameManager* game = GameManager::Registered();
    auto* start = Menus::MenuStart::Instance();
    MergerManager* board = MergerManager::Registered();
    if (!start || !board || start->State() != BrisvaneTools::Menus::Menu::States::Shown) return;
    auto* cover = BrisvaneTools::Menus::Transitions::Transitioner::Instance();
    if (cover && cover->Group() && cover->Group()->GetBlocksRaycasts()) return;
    // The stuck clock restarts when the level number changes, not after each move. The Next phase
    // restarts it too, which covers a level whose number stays the same.
    if (_levelNumber != game->CurrentLevel()) {
        _levelNumber = game->CurrentLevel();
        _phaseStart = engine::Time::GameTime();
    }
    // Nothing moves on the board while the bot decides.
    for (Ally* a : BoardAllies())
        if (a->DragObject && (a->DragObject->IsMoving() || a->DragObject->IsPickedUp())) return;
    if (board->skillPickedUp) return;

    // The chain stops at the first move made, so one pass makes at most one and a later pass
    // judges the board afresh. Placement comes last, when nothing can be merged or bought.
    if (TryTutorialMove() || TryMerge() || TryTutorialExchange() || TryBuy() || TryPlacement()) {
        _pause = ActionPauseFrames;
        return;
    }
    if (Clickable(start->PlayBtn.Get())) {
        Tap(*start->PlayBtn);
        _phase = Phase::Match;
        _matchStart = engine::Time::GameTime();
        _pause = 2;
        return;
    }
    // Reached only when neither a move nor a Play press was possible, so a long board phase with
    // moves left does not count as stuck.
    if (engine::Time::GameTime() - _phaseStart > StuckSeconds) {
        std::fprintf(out, "level %d stuck: no move left and no Play button, coins %d\n", _levelNumber,
                     game->Currency());
        Finish(true);
    }
}

void AutoplayBot::Match() {
    // The match's length runs from Play to the result, not to the result screen.
    CustomLevel* level = GameManager::Registered()->LoadedLevel();
    if (level->IsMatchRunning()) _matchSeconds = engine::Time::GameTime() - _matchStart;
    auto* victory = Menus::MenuVictory::Instance();
    auto* defeat = Menus::MenuDefeat::Instance();
    const bool won = victory && victory->State() == BrisvaneTools::Menus::Menu::States::Shown;
    const bool lost = defeat && defeat->State() == BrisvaneTools::Menus::Menu::States::Shown;
    if (!won && !lost) return;
    Menus::ResultMenu* menu = won ? static_cast<Menus::ResultMenu*>(victory) : defeat;
    // Counts updates with a result menu shown: with a pause of 45 frames the first 44 return here
    // and the 45th may press. If the button is not clickable by then, the count goes on and the
    // press comes as soon as it is.
    if (++_resultShownFor < ResultPauseFrames || !Clickable(menu->_button.Get())) return;
    _resultShownFor = 0;
    _result = won ? "victory" : "defeat";
    if (won) ++_totals.victories;
    Tap(*menu->_button);
    _phase = Phase::Result;
    _pause = 2;
}

void AutoplayBot::AfterResult() {
    GameManager* game = GameManager::Registered();
    // A defeat counts as a level played too. _levelNumber was stored in Board, so the line names
    // the level just played even if the game has already moved on.
    ++_totals.levels;
    std::fprintf(out, "level %d %s, match %.2f s, coins %d\n", _levelNumber, _result.c_str(), _matchSeconds,
                 game->Currency());
    std::fflush(out);
    _phase = Phase::Next;
    _pause = 10;
}

// The wall time must be set before SummaryLine divides by it, and Done keeps later updates from
// taking another step. The flush also covers the line Board prints when stuck.
void AutoplayBot::Finish(bool stuck) {
    _totals.stuck = stuck;
    _totals.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
    _phase = Phase::Done;
    std::fprintf(out, "%s\n", SummaryLine().c_str());
    std::fflush(out);
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->Quit();
}

// Level 1's first step: the hand shows a player going to the free pitch slot.
bool AutoplayBot::TryTutorialMove() {
    GameManager* game = GameManager::Registered();
    auto* start = Menus::MenuStart::Instance();
    if (game->CurrentLevel() != 1 || game->MergerTutoIndex() != 0) return false;
    // A hidden Play button is taken as the sign that the tutorial still waits for a move.
    if (ActiveInScene(start->PlayBtn.Get())) return false;
    MergerSlot* free = MergerManager::Registered()->GetAvailableNonBenchSlot();
    const std::vector<Ally*> allies = BoardAllies();
    if (!free || allies.empty()) return false;
    Ally* mover = allies.front();
    for (Ally* a : allies)
        if (a->Type == PlayerTypes::Sprinter) {
            mover = a;
            break;
        }
    Drag(*mover, free->GetTransform()->GetPosition());
    return true;
}

// Checks pairs in slot order and drags the first with the same type and level, leaving players at
// MaxLevel alone. It returns after one drag because the list may no longer match the board; the
// next pass collects a new one.
bool AutoplayBot::TryMerge() {
    const std::vector<Ally*> allies = BoardAllies();
    for (std::size_t i = 0; i < allies.size(); ++i)
        for (std::size_t j = i + 1; j < allies.size(); ++j) {
            Ally* a = allies[i];
            Ally* b = allies[j];
            if (a->Type != b->Type || a->Level != b->Level || a->Level >= Ally::MaxLevel) continue;
            // The one on the bench goes to the one on the pitch, so the merged player plays.
            MergerManager* board = MergerManager::Registered();
            // b is the drop target. With a on the pitch and b on the bench they swap, so the bench
            // player is the one dragged; otherwise a goes to b as found.
            if (board->IsBenchSlot(b->DragObject->CurrentSlot.Get()) &&
                !board->IsBenchSlot(a->DragObject->CurrentSlot.Get()))
                std::swap(a, b);
            Drag(*a, b->GetTransform()->GetPosition());
            return true;
        }
    return false;
}

// Level 4's last step: the hand shows a Passer and a Shooter changing places.
bool AutoplayBot::TryTutorialExchange() {
    GameManager* game = GameManager::Registered();
    auto* start = Menus::MenuStart::Instance();
    if (game->CurrentLevel() != kLastTutorialLevel || game->MergerTutoIndex() != 5) return false;
    if (ActiveInScene(start->PlayBtn.Get())) return false;
    Ally* passer = nullptr;
    Ally* shooter = nullptr;
    for (Ally* a : BoardAllies()) {
        if (!passer && a->Type == PlayerTypes::Passer) passer = a;
        if (!shooter && a->Type == PlayerTypes::Shooter) shooter = a;
    }
    if (!passer || !shooter) return false;
    Drag(*passer, shooter->GetTransform()->GetPosition());
    return true;
}

bool AutoplayBot::TryBuy() {
    GameManager* game = GameManager::Registered();
    auto* start = Menus::MenuStart::Instance();
    const GameData* data = game->GetGameData();
    if (!data || !Clickable(start->SpawnPlayerBtn.Get())) return false;
    if (game->Currency() < data->SpawnPrice || !MergerManager::Registered()->CheckSlotsAvailability())
        return false;
    // On level 3 with Play visible nothing is bought, even with enough coins. From level 5 on, a
    // clickable button, the price and an available slot are enough.
    const bool tutorialAsks = !ActiveInScene(start->PlayBtn.Get());
    if (game->CurrentLevel() <= kLastTutorialLevel && !tutorialAsks) return false;
    Tap(*start->SpawnPlayerBtn);
    return true;
}

// From level 5 on: the best players play, the others wait on the bench.
bool AutoplayBot::TryPlacement() {
    GameManager* game = GameManager::Registered();
    MergerManager* board = MergerManager::Registered();
    if (game->CurrentLevel() <= kLastTutorialLevel) return false;
    Ally* bestBench = nullptr;
    Ally* weakestPitch = nullptr;
    for (Ally* a : BoardAllies()) {
        const bool bench = board->IsBenchSlot(a->DragObject->CurrentSlot.Get());
        if (bench && (!bestBench || a->Level > bestBench->Level)) bestBench = a;
        if (!bench && (!weakestPitch || a->Level < weakestPitch->Level)) weakestPitch = a;
    }
    if (!bestBench) return false;
    if (MergerSlot* free = board->GetAvailableNonBenchSlot()) {
        Drag(*bestBench, free->GetTransform()->GetPosition());
        return true;
    }
    // Equal levels must not trade places, or the same drag could be found again on each pass and
    // Play would not be reached. A level 3 on the bench goes onto a level 2 on the pitch, but not
    // onto another 3.
    if (weakestPitch && bestBench->Level > weakestPitch->Level) {
        Drag(*bestBench, weakestPitch->GetTransform()->GetPosition());
        return true;
    }
    return false;
}

bool AutoplayBot::Clickable(const engine::Component* button) const {
    const auto* b = dynamic_cast<const engine::Button*>(button);
    return b && ActiveInScene(b) && b->IsInteractable();
}

// Players come in slot order, and each has a DragObject, so the callers use it without a check.
// Without a board the list is empty.
std::vector<Ally*> AutoplayBot::BoardAllies() const {
    std::vector<Ally*> allies;
    MergerManager* board = MergerManager::Registered();
    if (!board) return allies;
    for (const engine::Ref<MergerSlot>& slot : board->Slots) {
        MergerSlot* s = slot.Get();
        Ally* a = s && !s->Available ? s->CurrentPlayer.Get() : nullptr;
        if (a && a->DragObject) allies.push_back(a);
    }
    return allies;
}

void AutoplayBot::Tap(const engine::Component& widget) {
    engine::EventSystem* events = engine::EventSystem::Current();
    const auto* rect = dynamic_cast<const engine::RectTransform*>(widget.GetTransform());
    if (!events || !rect) return;
    // The click goes to the middle of the widget's screen rectangle: x 100 and width 40 give 120.
    const engine::Rect r = engine::RectLayout::ScreenRect(*rect);
    events->InjectClick(Vector2(r.x + r.width / 2, r.y + r.height / 2));
}

// A finger on the player, moved over a third of a second to the target and lifted there.
void AutoplayBot::Drag(const Ally& ally, Vector3 to) {
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::Camera* camera = engine::Camera::Main();
    if (!events || !camera) return;
    const auto screen = [camera](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    };
    // Both ends are projected before the press. The start lies 0.9 above the player's position,
    // while the target is the given point itself.
    const Vector2 from = screen(ally.GetTransform()->GetPosition() + Vector3(0, 0.9f, 0));
    const Vector2 target = screen(to);
    events->InjectPointer(from, true);
    // Twenty steps from 0.05 to 1, so the fifth is a quarter of the way. Ten more reports hold the
    // pointer at the target before the release.
    for (int i = 1; i <= 20; ++i) events->InjectPointer(Vector2::Lerp(from, target, i / 20.0f), true);
    for (int i = 0; i < 10; ++i) events->InjectPointer(target, true);
    events->InjectPointer(target, false);
}
