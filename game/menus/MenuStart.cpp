/*
 * Runs the screen before a level: it starts play, sells new players for coins and leads through
 * the merge tutorial. OnShowStart decides from the level and GameManager's tutorial index whether
 * ShowSwipeTuto runs; that method picks the hint for the step, and HideMergerTuto advances the
 * index and moves on from there. Two separate hands are used: the menu's own TutoHand is bobbed by
 * _handBob, and the session's TutoHand is swept between two world positions by _handTutoSequence.
 * Both tweens loop without end, so they run until killed.
 */
#include "game/menus/MenuStart.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenuAccessor.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/config/GameData.h"
#include "game/match/Ally.h"
#include "game/match/CustomLevel.h"
#include "game/session/GameManager.h"

namespace Menus {

namespace {
GameManager* Game() {
    return GameManager::Registered();
}

// The position of the first ally of `type` in the level's list other than `except`.
const Ally* FirstAlly(PlayerTypes type, const Ally* except = nullptr) {
    const GameManager* game = Game();
    const CustomLevel* level = game ? game->LoadedLevel() : nullptr;
    if (!level) return nullptr;
    for (const engine::Ref<Ally>& ref : level->Allies)
        if (const Ally* ally = ref.Get(); ally && ally != except && ally->Type == type) return ally;
    return nullptr;
}

engine::Vector3 PositionOf(const Ally* ally) {
    return ally ? ally->GetTransform()->GetPosition() : engine::Vector3::Zero();
}
}  // namespace

MenuStart* MenuStart::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<MenuStart>::Instance();
}

void MenuStart::OnStart() {
    if (engine::Button* play = PlayBtn.Get()) {
        // The listener holds a Ref and looks the menu up at each click, so a click with no menu
        // left does nothing.
        const engine::Ref<MenuStart> self(*this);
        play->OnClick().AddListener([self] {
            if (MenuStart* menu = self.Get()) menu->OnPlayBtnClick();
        });
    }
    if (engine::Button* spawn = SpawnPlayerBtn.Get()) {
        const engine::Ref<MenuStart> self(*this);
        spawn->OnClick().AddListener([self] {
            if (MenuStart* menu = self.Get()) menu->OnSpawnPlayerBtnClick();
        });
    }
    PopulateTutoTexts();
}

void MenuStart::PopulateTutoTexts() {
    engine::SceneObject* container = TutoTextsContainer.Get();
    if (!container) return;
    // Kept in the order of the children, which is what the index given to ShowTextTuto counts: 0
    // is the first child.
    for (engine::Transform* child : container->GetTransform()->GetChildren())
        _tutoTexts.emplace_back(child->GetSceneObject());
}

void MenuStart::OnShowStart() {
    Menu::OnShowStart();
    // Custom spawns are counted per showing, so the level's list begins again at its first entry.
    _spawnCount = 0;
    if (_tutoTexts.empty()) PopulateTutoTexts();
    RefreshSpawnButton();
    const GameManager* game = Game();
    if (!game) return;
    const int level = game->CurrentLevel();
    const int step = game->MergerTutoIndex();
    // An exact step on levels 1 and 2, an upper limit on 3 and 4: level 3 at step 2 still gets its
    // hint, at step 4 none. From level 5 on there is no tutorial.
    if ((level == 1 && step == 0) || (level == 2 && step == 1) || (level == 3 && step <= 3) ||
        (level == 4 && step <= 5))
        ShowSwipeTuto();
}

void MenuStart::OnShowEnd() {
    Menu::OnShowEnd();
}

void MenuStart::OnHideStart() {
    Menu::OnHideStart();
}

void MenuStart::OnHideEnd() {
    Menu::OnHideEnd();
}

void MenuStart::OnUpdate() {
    RefreshSpawnButton();
}

void MenuStart::RefreshSpawnButton() {
    const GameManager* game = Game();
    const GameData* data = game ? game->GetGameData() : nullptr;
    if (!data) return;
    // Looks at the coins alone; a full board leaves the button clickable, and
    // OnSpawnPlayerBtnClick turns the click down.
    if (engine::Button* spawn = SpawnPlayerBtn.Get())
        spawn->SetInteractable(game->Currency() >= data->SpawnPrice);
    if (engine::Text* price = SpawnPriceTxt.Get()) {
        const std::string text = std::to_string(data->SpawnPrice);
        // Reached on each update, so the text is set only when it differs.
        if (price->GetText() != text) price->SetText(text);
    }
}

bool MenuStart::CanSpawn() const {
    const GameManager* game = Game();
    const GameData* data = game ? game->GetGameData() : nullptr;
    const MergerManager* board = MergerManager::Instance();
    return data && board && game->Currency() >= data->SpawnPrice && board->CheckSlotsAvailability();
}

void MenuStart::OnPlayBtnClick() {
    if (GameManager* game = Game()) game->StartLevel();
    HideTextTuto();
    Hide();
}

void MenuStart::OnSpawnPlayerBtnClick() {
    GameManager* game = Game();
    MergerManager* board = MergerManager::Instance();
    const GameData* data = game ? game->GetGameData() : nullptr;
    if (!game || !board || !data) return;
    if (!board->CheckSlotsAvailability()) return;
    const int level = game->CurrentLevel();
    const bool custom = data->DoesLevelHaveCustomSpawns(level);
    // The slot the new player will take, found before any coin is taken: a custom spawn (and
    // any spawn on the first four levels, whose bench is hidden) needs a free pitch slot.
    MergerSlot* slot = custom || level <= 4 ? board->GetAvailableNonBenchSlot() : board->GetAvailableSlot();
    if (!slot) return;
    // The button's state dates from the last refresh, so the coins are checked again before they
    // are taken; the exits above cost nothing.
    if (game->Currency() < data->SpawnPrice) return;
    game->RemoveCurrency(data->SpawnPrice);
    if (custom) {
        // _spawnCount is raised after the lookup, so the first spawn of a showing asks for entry
        // 0, the second for entry 1.
        const PlayerTypes kind = data->GetCustomSpawn(level, _spawnCount);
        ++_spawnCount;
        board->SpawnPlayer(kind, slot);
    } else {
        board->SpawnRandomPlayer(slot);
    }
    // Steps 1, 2 and 4 are the ones that wait for a spawn, so a purchase completes them. At step
    // 2, HideMergerTuto moves on to 3 and starts the swipe between two Sprinters.
    const int step = game->MergerTutoIndex();
    if (step == 1 || step == 2 || step == 4) HideMergerTuto();
}

void MenuStart::ShowPlayBtn(bool show) {
    if (engine::Button* play = PlayBtn.Get()) play->GetSceneObject()->SetActive(show);
}

void MenuStart::SetButtonsActive(bool play, bool spawn) {
    ShowPlayBtn(play);
    if (engine::Button* button = SpawnPlayerBtn.Get()) button->GetSceneObject()->SetActive(spawn);
}

void MenuStart::ShowSwipeTuto() {
    const GameManager* game = Game();
    if (!game) return;
    switch (game->MergerTutoIndex()) {
        case 0: {
            SetButtonsActive(false, false);
            const MergerManager* board = MergerManager::Instance();
            const MergerSlot* slot = board ? board->GetAvailableNonBenchSlot() : nullptr;
            const engine::Vector3 destination =
                slot ? slot->GetTransform()->GetPosition() : engine::Vector3::Zero();
            // The destination is fixed now and passed by value, whereas the Sprinter is looked up
            // after the frame.
            StartSwipeTutoAfterFrame(PlayerTypes::Sprinter, destination);
            ShowTextTuto(0);
            break;
        }
        case 1:
        case 2:
        case 4:
            // These steps end with a spawn; while none is possible (coins short, no free pitch
            // slot) Play stays, or the level could never be played.
            ShowPlayBtn(!CanSpawn());
            ShowHandBob();
            // Text numbers do not follow the steps: step 0 shows text 0, step 1 text 1, step 4
            // text 2, and step 2 shows none.
            if (game->MergerTutoIndex() == 1) ShowTextTuto(1);
            if (game->MergerTutoIndex() == 4) ShowTextTuto(2);
            break;
        case 3:
            ShowPlayBtn(false);
            StartSwipeTutoAfterFrame(PlayerTypes::Sprinter, PlayerTypes::Sprinter);
            break;
        case 5:
            ShowPlayBtn(false);
            StartSwipeTutoAfterFrame(PlayerTypes::Passer, PlayerTypes::Shooter);
            break;
        default:
            break;
    }
}

void MenuStart::ShowHandBob() {
    engine::RectTransform* hand = TutoHand.Get();
    if (!hand) return;
    // Taken once, before the first bob; read later, it could be a point halfway through a bob and
    // the hand would drift.
    if (!_handRestKnown) {
        _handRest = hand->GetAnchoredPosition();
        _handRestKnown = true;
    }
    // The old tween must go before the position is reset, or it would move the hand off its rest
    // again.
    _handBob.Kill();
    hand->SetAnchoredPosition(_handRest);
    hand->GetSceneObject()->SetActive(true);
    const engine::Ref<engine::RectTransform> ref(*hand);
    _handBob = engine::Tweens::To(
                   [ref] {
                       const engine::RectTransform* r = ref.Get();
                       return r ? r->GetAnchoredPosition().y : 0.0f;
                   },
                   [ref](float y) {
                       if (engine::RectTransform* r = ref.Get()) {
                           engine::Vector2 p = r->GetAnchoredPosition();
                           p.y = y;
                           r->SetAnchoredPosition(p);
                       }
                   },
                   _handRest.y - HandBobDistance, HandBobSeconds)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetTarget(*hand);
}

void MenuStart::HideHand() {
    engine::RectTransform* hand = TutoHand.Get();
    if (!hand) return;
    hand->GetSceneObject()->SetActive(false);
    _handBob.Kill();
    if (_handRestKnown) hand->SetAnchoredPosition(_handRest);
}

bool MenuStart::IsHandBobbing() const {
    return _handBob.IsActive();
}

void MenuStart::HideMergerTuto() {
    GameManager* game = Game();
    if (!game) return;
    // The index goes up first, and the branches test the new step: 2 leads to 3 and 4 to 5, each
    // with a swipe after the frame. Those two leave the buttons as they are; other steps bring
    // both back.
    game->IncrementMergerTutoIndex();
    HideHand();
    const int step = game->MergerTutoIndex();
    if (step == 3) {
        StartSwipeTutoAfterFrame(PlayerTypes::Sprinter, PlayerTypes::Sprinter);
    } else if (step == 5) {
        StartSwipeTutoAfterFrame(PlayerTypes::Passer, PlayerTypes::Shooter);
    } else {
        SetButtonsActive(true, true);
        StopMergeSwipeTuto();
    }
}

void MenuStart::StopMergeSwipeTuto() {
    if (_handTutoSequence.IsActive()) _handTutoSequence.Kill();
    // This is the session's hand, swept by the sequence; HideHand deals with the menu's own.
    const GameManager* game = Game();
    if (engine::Transform* hand = game ? game->TutoHand.Get() : nullptr)
        hand->GetSceneObject()->SetActive(false);
}

void MenuStart::ShowTextTuto(int index) {
    engine::SceneObject* container = TutoTextsContainer.Get();
    if (!container) return;
    for (const engine::Ref<engine::SceneObject>& text : _tutoTexts)
        if (text) text->SetActive(false);
    container->SetActive(true);
    // An index outside the list still opens the container, with no text in it, and logs a warning.
    if (index >= 0 && static_cast<std::size_t>(index) < _tutoTexts.size()) {
        if (engine::SceneObject* text = _tutoTexts[static_cast<std::size_t>(index)].Get())
            text->SetActive(true);
    } else {
        engine::LogWarning("MenuStart: there is no tutorial text {0}!", index);
    }
    engine::Transform& t = *container->GetTransform();
    // Ends a shrink begun by HideTextTuto, which would otherwise work against the growth from 0 to
    // 1.
    engine::Tweens::Kill(t);
    t.SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    engine::Tweens::Scale(t, 1.0f, 1.0f).SetEase(engine::Ease::OutBack);
}

void MenuStart::HideTextTuto() {
    engine::SceneObject* container = TutoTextsContainer.Get();
    if (!container) return;
    engine::Transform& t = *container->GetTransform();
    engine::Tweens::Complete(t);
    engine::Tweens::Kill(t);
    // The texts vanish at once; the container is switched off when its shrink completes.
    for (const engine::Ref<engine::SceneObject>& text : _tutoTexts)
        if (text) text->SetActive(false);
    const engine::Ref<engine::SceneObject> ref(*container);
    engine::Tweens::Scale(t, 0.0f, 1.0f).SetEase(engine::Ease::InBack).OnComplete([ref] {
        if (engine::SceneObject* c = ref.Get()) c->SetActive(false);
    });
}

void MenuStart::StartAfterFrame(std::function<void()> action) {
    StartRoutine([action = std::move(action)]() -> engine::Routine {
        co_await engine::EndOfFrame();
        action();
    });
}

// The two kinds are turned into allies and positions only after the wait, so the swipe follows the
// board as it stands then.
void MenuStart::StartSwipeTutoAfterFrame(PlayerTypes type1, PlayerTypes type2) {
    const engine::Ref<MenuStart> self(*this);
    StartAfterFrame([self, type1, type2] {
        if (MenuStart* menu = self.Get()) menu->StartSwipeTuto(type1, type2);
    });
}

void MenuStart::StartSwipeTutoAfterFrame(PlayerTypes type, engine::Vector3 destination) {
    const engine::Ref<MenuStart> self(*this);
    StartAfterFrame([self, type, destination] {
        if (MenuStart* menu = self.Get()) menu->StartSwipeTuto(type, destination);
    });
}

void MenuStart::StartSwipeTuto(PlayerTypes type1, PlayerTypes type2) {
    const Ally* first = FirstAlly(type1);
    // Leaves out the first ally so that Sprinter to Sprinter finds two different figures; with a
    // single Sprinter the second position is zero.
    const Ally* second = first ? FirstAlly(type2, first) : FirstAlly(type2);
    StartSwipeTuto(PositionOf(first), PositionOf(second));
}

void MenuStart::StartSwipeTuto(PlayerTypes type, engine::Vector3 destination) {
    StartSwipeTuto(PositionOf(FirstAlly(type)), destination);
}

void MenuStart::StartSwipeTuto(engine::Vector3 startPos, engine::Vector3 destination) {
    const GameManager* game = Game();
    engine::Transform* hand = game ? game->TutoHand.Get() : nullptr;
    if (!hand) {
        engine::LogWarning("MenuStart: the session has no tutorial hand; the swipe is not shown!");
        return;
    }
    // A sequence left running would move the same hand alongside the new one.
    if (_handTutoSequence.IsActive()) _handTutoSequence.Kill();
    const engine::Vector3 start = startPos + SwipeOffset;
    const engine::Vector3 end = destination + SwipeOffset;
    hand->SetPosition(start + SwipeLift);
    hand->GetSceneObject()->SetActive(true);
    _handTutoSequence = engine::Tweens::NewSequence();
    // One round takes 1.5 s: 0.1 wait, 0.1 to the start, 0.1 wait, 0.5 across, 0.1 wait, 0.1 to
    // the lifted end, 0.25 wait and 0.25 back to the lifted start. That is where the hand was
    // first placed, so Restart shows no jump.
    _handTutoSequence.AppendInterval(0.1f)
        .Append(engine::Tweens::Move(*hand, start, 0.1f))
        .AppendInterval(0.1f)
        .Append(engine::Tweens::Move(*hand, end, 0.5f))
        .AppendInterval(0.1f)
        .Append(engine::Tweens::Move(*hand, end + SwipeLift, 0.1f))
        .AppendInterval(0.25f)
        .Append(engine::Tweens::Move(*hand, start + SwipeLift, 0.25f));
    _handTutoSequence.SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace Menus
