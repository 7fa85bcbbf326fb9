/*
 * Tells the engine's type registry the names, base types, fields and methods of the game's menus
 * and of the flying coin. RegisterGameMenusTypes hands the registry one describing function per
 * type, and each of these fills the TypeBuilder it is given. The quoted names stand apart from the
 * C++ identifiers: renaming a member in code leaves its registered name as it was, and a new
 * member stays undescribed until a line is added for it.
 */
#include "game/menus/GameMenusTypes.h"

#include "engine/camera/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/Currency.h"
#include "game/menus/CurrencyObject.h"
#include "game/menus/MenuCurrencyInfo.h"
#include "game/menus/MenuDefeat.h"
#include "game/menus/MenuInGame.h"
#include "game/menus/MenuLevelProgress.h"
#include "game/menus/MenuStart.h"
#include "game/menus/MenuVictory.h"
#include "game/menus/TestMenu.h"

namespace {

using BrisvaneTools::Menus::Menu;
using namespace Menus;

// The fields marked serialized = false are run-time state: OnShowStart resets _spawnCount, and
// _tutoTexts is collected from the children of TutoTextsContainer. The other fields are references
// that the menu reads but does not set itself.
void Describe(engine::TypeBuilder<MenuStart>& t) {
    t.Name(MenuStart::FullTypeName)
        .Base<Menu>()
        .Field("PlayBtn", &MenuStart::PlayBtn)
        .Field("SpawnPlayerBtn", &MenuStart::SpawnPlayerBtn)
        .Field("TutoHand", &MenuStart::TutoHand)
        .Field("TutoTextsContainer", &MenuStart::TutoTextsContainer)
        .Field("SpawnPriceTxt", &MenuStart::SpawnPriceTxt)
        .Field("_spawnCount", &MenuStart::_spawnCount, {.serialized = false, .isPublic = false})
        .Field("_tutoTexts", &MenuStart::_tutoTexts, {.serialized = false, .isPublic = false})
        .Method("OnPlayBtnClick", &MenuStart::OnPlayBtnClick)
        .Method("OnSpawnPlayerBtnClick", &MenuStart::OnSpawnPlayerBtnClick)
        .Method("ShowPlayBtn", &MenuStart::ShowPlayBtn, {.params = {{"show", true}}})
        .Method("ShowSwipeTuto", &MenuStart::ShowSwipeTuto)
        .Method("HideMergerTuto", &MenuStart::HideMergerTuto)
        .Method("StopMergeSwipeTuto", &MenuStart::StopMergeSwipeTuto)
        .Method("ShowTextTuto", &MenuStart::ShowTextTuto, {.params = {{"index", 0}}})
        .Method("HideTextTuto", &MenuStart::HideTextTuto);
}

// One description serves both result screens, so a member named here must exist under the same
// name in MenuVictory and in MenuDefeat, be it declared there or inherited.
template <class T>
void DescribeResult(engine::TypeBuilder<T>& t) {
    t.Name(T::FullTypeName)
        .template Base<Menu>()
        .Field("CoinsEarnedTxt", &T::CoinsEarnedTxt)
        .Field("_button", &T::_button, {.isPublic = false})
        .Field("_currencyEarned", &T::_currencyEarned, {.serialized = false, .isPublic = false})
        .Method("OnBtnClick", &T::OnBtnClick);
}

void Describe(engine::TypeBuilder<MenuInGame>& t) {
    t.Name(MenuInGame::FullTypeName)
        .Base<Menu>()
        .Field("levelTxt", &MenuInGame::levelTxt)
        .Method("SetLevel", &MenuInGame::SetLevel, {.params = {{"level", 1}}});
}

void Describe(engine::TypeBuilder<Currency>& t) {
    t.Name(Currency::FullTypeName)
        .Base<Menu>()
        .Field("currencyTxt", &Currency::currencyTxt)
        .Method("UpdateDisplay", &Currency::UpdateDisplay, {.params = {{"currency", 0}}});
}

// _currentValue is run-time state, written by SetFill together with the bar's fill; _refresher,
// the handle of the running fill, is private to the class and is not described.
void Describe(engine::TypeBuilder<MenuLevelProgress>& t) {
    t.Name(MenuLevelProgress::FullTypeName)
        .Base<Menu>()
        .Field("_levelInfoText", &MenuLevelProgress::_levelInfoText, {.isPublic = false})
        .Field("_fillMask", &MenuLevelProgress::_fillMask, {.isPublic = false})
        .Field("_currentValue", &MenuLevelProgress::_currentValue, {.serialized = false, .isPublic = false})
        .Method("Setup", &MenuLevelProgress::Setup, {.params = {{"level", 1}}})
        .Method("Refresh", &MenuLevelProgress::Refresh, {.params = {{"value", 1.0f}}});
}

void Describe(engine::TypeBuilder<TestMenu>& t) {
    t.Name(TestMenu::FullTypeName)
        .Base<Menu>()
        .Field("m_currentLevelText", &TestMenu::m_currentLevelText, {.isPublic = false})
        .Field("m_nextButton", &TestMenu::m_nextButton, {.isPublic = false})
        .Method("LockNextButton", &TestMenu::LockNextButton)
        .Method("UnlockNextButton", &TestMenu::UnlockNextButton);
}

// Neither Refresh overload is described: &MenuCurrencyInfo::Refresh alone does not say which one
// is meant, so adding one takes a cast to the wanted signature.
void Describe(engine::TypeBuilder<MenuCurrencyInfo>& t) {
    // Shared by the fields that keep the default for serialization; _value, m_camera and
    // _allCurrencyObjects are run-time state and spell out both flags, since they need serialized
    // = false as well.
    const engine::FieldOptions priv{.isPublic = false};
    t.Name(MenuCurrencyInfo::FullTypeName)
        .Base<Menu>()
        .Field("_valueText", &MenuCurrencyInfo::_valueText, priv)
        .Field("_currencyObjectPrefab", &MenuCurrencyInfo::_currencyObjectPrefab, priv)
        .Field("_iconTransform", &MenuCurrencyInfo::_iconTransform, priv)
        .Field("_bounceTransform", &MenuCurrencyInfo::_bounceTransform, priv)
        .Field("_bounceDuration", &MenuCurrencyInfo::_bounceDuration, priv)
        .Field("_bounceCurve", &MenuCurrencyInfo::_bounceCurve, priv)
        .Field("_value", &MenuCurrencyInfo::_value, {.serialized = false, .isPublic = false})
        .Field("m_camera", &MenuCurrencyInfo::m_camera, {.serialized = false, .isPublic = false})
        .Field("_allCurrencyObjects", &MenuCurrencyInfo::_allCurrencyObjects,
               {.serialized = false, .isPublic = false})
        .Method("SetInstantly", &MenuCurrencyInfo::SetInstantly, {.params = {{"value", 0.0f}}})
        .Method("Bounce", &MenuCurrencyInfo::Bounce);
}

// The name is written out because CurrencyObject, a Behaviour and not a Menu, declares no
// FullTypeName.
void Describe(engine::TypeBuilder<CurrencyObject>& t) {
    t.Name("Menus.CurrencyObject")
        .Base<engine::Behaviour>()
        .Field("_moveDuration", &CurrencyObject::_moveDuration, {.isPublic = false})
        .Field("_moveCurve", &CurrencyObject::_moveCurve, {.isPublic = false})
        .Method("RemoveNow", &CurrencyObject::RemoveNow);
}

}  // namespace

// Describe is overloaded: the type in angle brackets picks the overload whose TypeBuilder
// parameter matches, and without a matching one the line does not compile. DescribeResult is a
// template and is named with its type.
void RegisterGameMenusTypes(engine::TypeRegistry& registry) {
    registry.Register<MenuStart>(Describe);
    registry.Register<MenuVictory>(DescribeResult<MenuVictory>);
    registry.Register<MenuDefeat>(DescribeResult<MenuDefeat>);
    registry.Register<MenuInGame>(Describe);
    registry.Register<Currency>(Describe);
    registry.Register<MenuLevelProgress>(Describe);
    registry.Register<TestMenu>(Describe);
    registry.Register<MenuCurrencyInfo>(Describe);
    registry.Register<CurrencyObject>(Describe);
}
