#pragma once
// The base component of every menu screen: its show/hide state machine, the hooks and
// event lists run at fixed points, the input blocks taken around transitions, and the
// hand-back to the manager when a transient menu has hidden.
//
//   States            NotInit, Hidden, Hide (hide running), Shown, Show (show running)
//   Initialize        called once by the manager when it registers the menu
//   Show / Hide       animated through the menu's (or the manager's default) transition,
//                     immediate when there is none; see each form's ignore rules
//   ShowImmediately / HideImmediately   no state test, no transition
//
// Adding a Menu gives its object the canvas, canvas scaler and raycaster it needs.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "framework/menus/MenuInstanceMode.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace BrisvaneTools::Menus {

namespace Transitions {
class Transition;
}
class Body;
class MenuVisibility;

class Menu : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    using Transition = Transitions::Transition;

    enum class States : std::int32_t { NotInit = 0, Hidden = 1, Hide = 2, Shown = 3, Show = 4 };

    struct Basics {
        EMenuInstanceMode InstanceMode = EMenuInstanceMode::Persistent;
        engine::Ref<Transition> TransitionIn;
        engine::Ref<Transition> TransitionOut;
        bool ShowAtStart = false;
        engine::Ref<::BrisvaneTools::Menus::Body> Body;
        engine::Ref<engine::CanvasGroup> OverrideGroup;
    };

    struct Events {
        engine::EventList<> OnShowStart;
        engine::EventList<> OnShowEnd;
        engine::EventList<> OnHideStart;
        engine::EventList<> OnHideEnd;
    };

    // Tag mask: -1 every tag, 0 or another negative value none, bit k = tag index k + 1.
    std::int32_t Tags = 0;
    Basics basics;
    Events events;

    // The registry name: the concrete class's full type name after its last ".".
    std::string ID() const;
    States State() const { return state; }
    bool IsDisplayed() const {
        return state == States::Hide || state == States::Shown || state == States::Show;
    }
    bool IsShownOrAlmost() const { return state == States::Shown || state == States::Show; }
    bool IsHiddenOrAlmost() const { return state == States::Hidden || state == States::Hide; }
    // A menu without a MenuVisibility is outside the invisible list.
    bool InInvisibleList();
    bool InvisibleMode() const { return invisibleMode; }
    void SetInvisibleMode(bool value);
    Body* GetBody() const;

    virtual void Initialize();

    void ShowImmediately(Action callback = {}, bool closeShownMenus = false);
    void Show();
    void Show(Action onHide);
    void Show(bool autoBlock);
    void Show(Action callback, bool closeShownMenus, Transition* transition, bool autoBlock);

    void HideImmediately(Action callback = {});
    void Hide();
    void Hide(bool autoBlock);
    void Hide(Action callback, Transition* transition, bool autoBlock);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnShowStart() {}
    virtual void OnShowEnd() {}
    virtual void OnHideStart() {}
    virtual void OnHideEnd() {}

    MenuVisibility* GetMenuVisibility();

    States state = States::NotInit;

private:
    friend struct MenusTypeAccess;

    // The transition to use: the given one when set, else the menu's own, else the
    // manager's default (set = present and not destroyed).
    Transition* ShowTransition(Transition* given) const;
    Transition* HideTransition(Transition* given) const;
    void EnsureCanvas();
    void PlayShow(Transition& transition, bool autoBlock, Action callback);
    void PlayHide(Transition& transition, bool autoBlock, Action callback);
    void UnloadIfTransient();
    void RunOnHide();
    void RunHook(void (Menu::*hook)(), const engine::EventList<>& list, const char* name);
    void RunCallback(const Action& callback, const char* what);
    void RunShowStart();
    void RunShowEnd();
    void RunHideStart();
    void RunHideEnd();
    void SetObjectActive(bool active);
    // The manager's block counter; nothing when no manager exists.
    static void Block();
    static void Unblock();

    bool invisibleMode = false;
    engine::Ref<MenuVisibility> _menuVisibility;
    bool m_visibilityLooked = false;
    Action _onHide;
    // The transition of the show or hide last started.
    engine::Ref<Transition> m_playing;
};

}  // namespace BrisvaneTools::Menus
