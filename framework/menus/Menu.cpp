/*
 * Drives a menu screen between hidden and shown. An animated show or hide picks a transition, sets
 * the running state, runs the start hooks and gives the transition a closure that settles the
 * final state, releases the block and runs the end hooks. With no transition, the immediate forms
 * do all of it in one call. The manager calls Initialize on registration, counts the input blocks
 * and tracks running transitions, and a transient menu goes back to it for unloading once hidden.
 */
#include "framework/menus/Menu.h"

#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/log/GameCode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/menus/Body.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/MenuName.h"
#include "framework/menus/MenuVisibility.h"
#include "framework/menus/NewCanvasSettings.h"
#include "framework/menus/transitions/Transition.h"

namespace BrisvaneTools::Menus {

namespace {

MenuManager* Manager() {
    return MenuManager::Instance();
}

// Channel flags of the three extra texture coordinates.
constexpr int kExtraTexCoordChannels = 7;

}  // namespace

std::string Menu::ID() const {
    // typeid on the object gives its concrete class, so two menus of one class share an ID and the
    // manager keeps just the first.
    return MenuNameOf(typeid(*this));
}

MenuVisibility* Menu::GetMenuVisibility() {
    // A miss is not cached: while the reference is empty the search is repeated, so a
    // MenuVisibility added later is still found.
    if (!m_visibilityLooked || !_menuVisibility) {
        _menuVisibility = GetComponent<MenuVisibility>();
        m_visibilityLooked = true;
    }
    return _menuVisibility.Get();
}

bool Menu::InInvisibleList() {
    MenuVisibility* visibility = GetMenuVisibility();
    return visibility && visibility->InInvisibleList;
}

void Menu::SetInvisibleMode(bool value) {
    invisibleMode = value;
    // Changes opacity alone; the show state and the object's active flag stay as they are.
    if (engine::CanvasGroup* group = basics.OverrideGroup.Get()) group->SetAlpha(value ? 0.0f : 1.0f);
}

Body* Menu::GetBody() const {
    return basics.Body.Get();
}

void Menu::OnCreate() {
    EnsureCanvas();
}

void Menu::OnEnable() {
    if (MenuManager* manager = Manager()) manager->MenuWasEnabled(*this);
}

void Menu::OnDisable() {
    if (MenuManager* manager = Manager()) manager->MenuWasDisabled(*this);
}

void Menu::EnsureCanvas() {
    engine::SceneObject* object = GetSceneObject();
    if (!object || object->IsDestroyed()) return;
    if (!object->GetRectTransform()) object->UseRectTransform();
    // Comes before the scaler step, which dereferences the canvas.
    if (!object->GetComponent<engine::Canvas>()) object->AddComponent<engine::Canvas>();
    if (!object->GetComponent<engine::CanvasScaler>()) {
        // A scaler that was not authored gets the settings new menus are made with.
        NewCanvasSettings defaults;
        defaults.ApplyTo(*object->GetComponent<engine::Canvas>(),
                         *object->AddComponent<engine::CanvasScaler>());
    }
    if (!object->GetComponent<engine::CanvasRaycaster>()) object->AddComponent<engine::CanvasRaycaster>();
}

void Menu::SetObjectActive(bool active) {
    if (engine::SceneObject* object = GetSceneObject()) object->SetActive(active);
}

void Menu::Block() {
    if (MenuManager* manager = Manager()) manager->Block();
}

void Menu::Unblock() {
    if (MenuManager* manager = Manager()) manager->Unblock(false);
}

namespace {

// Present and not being destroyed.
Menu::Transition* IfSet(Menu::Transition* transition) {
    return transition && !transition->IsDestroyPending() ? transition : nullptr;
}

}  // namespace

Menu::Transition* Menu::ShowTransition(Transition* given) const {
    if (Transition* t = IfSet(given)) return t;
    if (Transition* t = IfSet(basics.TransitionIn.Get())) return t;
    MenuManager* manager = Manager();
    return manager ? IfSet(manager->DefaultTransitionIn()) : nullptr;
}

Menu::Transition* Menu::HideTransition(Transition* given) const {
    if (Transition* t = IfSet(given)) return t;
    if (Transition* t = IfSet(basics.TransitionOut.Get())) return t;
    MenuManager* manager = Manager();
    return manager ? IfSet(manager->DefaultTransitionOut()) : nullptr;
}

void Menu::Initialize() {
    EnsureCanvas();
    if (auto* canvas = GetComponent<engine::Canvas>())
        canvas->SetAdditionalShaderChannels(kExtraTexCoordChannels);
    if (basics.ShowAtStart) {
        ShowImmediately({}, false);
    } else {
        // A menu that starts hidden gets here without the hide hooks or callbacks being run.
        state = States::Hidden;
        SetObjectActive(false);
    }
}

// Hooks, lists and callbacks are game code: one that throws is logged and skipped, and the
// show or hide goes on, so no state or block is left half-way.
void Menu::RunHook(void (Menu::*hook)(), const engine::EventList<>& list, const char* name) {
    // Two guarded calls, so a hook that throws does not keep the event list from running.
    engine::CallGameCode(typeid(*this), name, [&] { (this->*hook)(); });
    engine::CallGameCode(typeid(*this), name, [&] { list.Invoke(); });
}

void Menu::RunCallback(const Action& callback, const char* what) {
    if (callback) engine::CallGameCode(typeid(*this), what, callback);
}

void Menu::RunShowStart() {
    RunHook(&Menu::OnShowStart, events.OnShowStart, "OnShowStart");
}
void Menu::RunShowEnd() {
    RunHook(&Menu::OnShowEnd, events.OnShowEnd, "OnShowEnd");
}
void Menu::RunHideStart() {
    RunHook(&Menu::OnHideStart, events.OnHideStart, "OnHideStart");
}
void Menu::RunHideEnd() {
    RunHook(&Menu::OnHideEnd, events.OnHideEnd, "OnHideEnd");
}

// Taken out before it runs: the callback may start another hide of this menu.
void Menu::RunOnHide() {
    if (!_onHide) return;
    Action onHide = std::move(_onHide);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onHide = nullptr;
    RunCallback(onHide, "onHide callback");
}

void Menu::ShowImmediately(Action callback, bool closeShownMenus) {
    if (closeShownMenus) {
        if (MenuManager* manager = Manager()) manager->HideAllMenusImmediately();
    }
    // There is no state test, so on a menu already Shown the hooks and callback run again.
    // OnShowStart sees the state Shown here, but Show when a transition plays.
    state = States::Shown;
    SetObjectActive(true);
    RunShowStart();
    RunCallback(callback, "show callback");
    RunShowEnd();
}

void Menu::Show() {
    Show(true);
}

void Menu::Show(Action onHide) {
    // Returning before the assignment keeps the onHide of the show already in effect; the new one
    // is dropped.
    if (IsShownOrAlmost()) return;
    _onHide = std::move(onHide);
    Show(true);
}

void Menu::Show(bool autoBlock) {
    if (IsShownOrAlmost()) return;
    if (Transition* transition = ShowTransition(nullptr)) {
        PlayShow(*transition, autoBlock, {});
    } else {
        ShowImmediately({}, false);
    }
}

void Menu::Show(Action callback, bool closeShownMenus, Transition* given, bool autoBlock) {
    // Closing comes before the state tests and can include this menu: if it was Shown, it has by
    // then moved to Hide or Hidden and is shown again instead of returning early.
    if (closeShownMenus) {
        if (MenuManager* manager = Manager()) manager->HideAllMenus({});
    }
    // A show still running drops this call's callback, while a finished one runs it at once.
    if (state == States::Show) return;
    if (state == States::Shown) {
        RunCallback(callback, "show callback");
        return;
    }
    if (Transition* transition = ShowTransition(given)) {
        PlayShow(*transition, autoBlock, std::move(callback));
    } else {
        ShowImmediately(std::move(callback), false);
    }
}

void Menu::PlayShow(Transition& transition, bool autoBlock, Action callback) {
    m_playing = &transition;
    state = States::Show;
    SetObjectActive(true);
    RunShowStart();
    if (autoBlock) Block();
    engine::Ref<Menu> self(this);
    transition.Play(*this, [self, autoBlock, callback = std::move(callback)] {
        Menu* menu = self.Get();
        if (!menu) return;
        // State and block are settled before game code runs, so the callback may start a hide from
        // Shown. The callback precedes the end hooks here, the reverse of the order in a hide.
        menu->state = States::Shown;
        if (autoBlock) Unblock();
        menu->RunCallback(callback, "show callback");
        menu->RunShowEnd();
    });
}

void Menu::HideImmediately(Action callback) {
    // Saved before the overwrite, because the look to leave the body in depends on whether a show
    // or a hide was cut short.
    const States was = state;
    state = States::Hidden;
    Unblock();
    // A show (or hide) still running would otherwise end later and mark this menu Shown.
    // Stopped here, it leaves the body where its end would have: a show at its end look,
    // a hide back at its start look.
    MenuManager* manager = Manager();
    // Has to be asked before the cancel, which erases the entry this test reads.
    const bool running = manager && manager->IsTransitionRunning(*this);
    if (manager) manager->CancelTransition(*this);
    // m_playing is not cleared when a transition ends, so it counts only if one was really
    // running.
    if (Transition* playing = running ? m_playing.Get() : nullptr) {
        if (was == States::Show) playing->SetToTo(*this);
        if (was == States::Hide) playing->SetToFrom(*this);
    }
    SetObjectActive(false);
    RunOnHide();
    RunHideStart();
    RunHideEnd();
    RunCallback(callback, "hide callback");
    UnloadIfTransient();
}

void Menu::Hide() {
    Hide(true);
}

void Menu::Hide(bool autoBlock) {
    if (IsHiddenOrAlmost()) return;
    if (Transition* transition = HideTransition(nullptr)) {
        PlayHide(*transition, autoBlock, {});
    } else {
        HideImmediately({});
    }
}

void Menu::Hide(Action callback, Transition* given, bool autoBlock) {
    if (state == States::Hide) return;
    if (state == States::Hidden) {
        RunCallback(callback, "hide callback");
        return;
    }
    if (Transition* transition = HideTransition(given)) {
        PlayHide(*transition, autoBlock, std::move(callback));
    } else {
        HideImmediately(std::move(callback));
    }
}

void Menu::PlayHide(Transition& transition, bool autoBlock, Action callback) {
    m_playing = &transition;
    state = States::Hide;
    // The onHide callback runs as the hide starts, not when it ends, so the next menu of a
    // sequence begins to show while this one is still leaving.
    RunOnHide();
    RunHideStart();
    if (autoBlock) Block();
    engine::Ref<Menu> self(this);
    engine::Ref<Transition> played(&transition);
    transition.Play(*this, [self, played, autoBlock, callback = std::move(callback)] {
        Menu* menu = self.Get();
        if (!menu) return;
        menu->state = States::Hidden;
        menu->SetObjectActive(false);
        // Puts the body back to its look before the hide, so the end look is not left for the next
        // show. The Ref covers a transition destroyed in the meantime.
        if (Transition* t = played.Get()) t->SetToFrom(*menu);
        if (autoBlock) Unblock();
        menu->RunHideEnd();
        menu->RunCallback(callback, "hide callback");
        menu->UnloadIfTransient();
    });
}

void Menu::UnloadIfTransient() {
    // Called as the last step of both hide paths, since unloading destroys the menu's object.
    // Managed menus are not unloaded here but through HideThenUnload.
    if (basics.InstanceMode != EMenuInstanceMode::Transient) return;
    if (MenuManager* manager = Manager()) manager->UnloadMenu(this);
}

}  // namespace BrisvaneTools::Menus
