#pragma once
// The screen shown while the user arranges the board: the Play button, the spawn button
// (a player for GameData.SpawnPrice coins, greyed out while the coins are short) and the
// first levels' tutorial: a pointing hand over the buttons, the session's 3D hand swiping
// on the pitch, and short texts. The tutorial's progress is the save record's step.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "framework/menus/Menu.h"
#include "game/config/PlayerTypes.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Menus {

class MenuStart : public BrisvaneTools::Menus::Menu {
public:
    static constexpr const char* FullTypeName = "Menus.MenuStart";
    // How far the pointing hand bobs below its place, in canvas units (pixels of the
    // reference resolution): small, but plain to see.
    static constexpr float HandBobDistance = 28.0f;
    static constexpr float HandBobSeconds = 0.5f;
    // The 3D hand floats above and in front of the points it swipes between.
    static constexpr engine::Vector3 SwipeOffset{0.0f, 3.0f, -1.5f};
    static constexpr engine::Vector3 SwipeLift{0.0f, 1.0f, 0.0f};

    static MenuStart* Instance();

    engine::Ref<engine::Button> PlayBtn;
    engine::Ref<engine::Button> SpawnPlayerBtn;
    engine::Ref<engine::RectTransform> TutoHand;
    engine::Ref<engine::SceneObject> TutoTextsContainer;
    // Shows the spawn price on the spawn button.
    engine::Ref<engine::Text> SpawnPriceTxt;
    std::int32_t _spawnCount = 0;
    engine::Sequence _handTutoSequence;
    std::vector<engine::Ref<engine::SceneObject>> _tutoTexts;

    void PopulateTutoTexts();
    void OnPlayBtnClick();
    void OnSpawnPlayerBtnClick();
    void ShowPlayBtn(bool show);
    void ShowSwipeTuto();
    void HideMergerTuto();
    void StopMergeSwipeTuto();
    void ShowTextTuto(int index);
    void HideTextTuto();
    void StartSwipeTutoAfterFrame(PlayerTypes type1, PlayerTypes type2);
    void StartSwipeTutoAfterFrame(PlayerTypes type, engine::Vector3 destination);
    void StartSwipeTuto(PlayerTypes type1, PlayerTypes type2);
    void StartSwipeTuto(PlayerTypes type, engine::Vector3 destination);
    void StartSwipeTuto(engine::Vector3 startPos, engine::Vector3 destination);
    // Interactable exactly while the coins cover the price; the label shows the price.
    void RefreshSpawnButton();
    // Whether a press of the spawn button would spawn now (coins and a slot).
    bool CanSpawn() const;

    bool IsHandBobbing() const;
    engine::Vector2 HandRestPosition() const { return _handRest; }

    void OnStart() override;

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;
    void OnHideEnd() override;

private:
    void OnUpdate() override;
    void ShowHandBob();
    void HideHand();
    void SetButtonsActive(bool play, bool spawn);
    void StartAfterFrame(std::function<void()> action);

    engine::Tween _handBob;
    engine::Vector2 _handRest;
    bool _handRestKnown = false;
};

}  // namespace Menus
