#include "framework/menus/MenusTypes.h"

#include "engine/core/RectTransform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/menus/Body.h"
#include "framework/menus/Menu.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/MenuVisibility.h"
#include "framework/menus/NewCanvasSettings.h"
#include "framework/menus/transitions/Transition.h"
#include "framework/menus/transitions/Wait.h"

namespace BrisvaneTools::Menus {

struct MenusTypeAccess {
    static void Describe(engine::TypeBuilder<Transitions::Transition>& t) {
        t.Name("BrisvaneTools.Menus.Transitions.Transition").Base<engine::Asset>();
    }

    static void Describe(engine::TypeBuilder<Transitions::Wait>& t) {
        t.Name("BrisvaneTools.Menus.Transitions.Wait")
            .Base<Transitions::Transition>()
            .Field("duration", &Transitions::Wait::duration);
    }

    static void Describe(engine::TypeBuilder<Menu::Basics>& t) {
        t.Name("BrisvaneTools.Menus.Menu.Basics")
            .Field("InstanceMode", &Menu::Basics::InstanceMode)
            .Field("TransitionIn", &Menu::Basics::TransitionIn)
            .Field("TransitionOut", &Menu::Basics::TransitionOut)
            .Field("ShowAtStart", &Menu::Basics::ShowAtStart)
            .Field("Body", &Menu::Basics::Body)
            .Field("OverrideGroup", &Menu::Basics::OverrideGroup);
    }

    static void Describe(engine::TypeBuilder<Menu::Events>& t) {
        t.Name("BrisvaneTools.Menus.Menu.Events")
            .Field("OnShowStart", &Menu::Events::OnShowStart)
            .Field("OnShowEnd", &Menu::Events::OnShowEnd)
            .Field("OnHideStart", &Menu::Events::OnHideStart)
            .Field("OnHideEnd", &Menu::Events::OnHideEnd);
    }

    static void Describe(engine::TypeBuilder<Menu>& t) {
        t.Name("BrisvaneTools.Menus.Menu")
            .Base<engine::Behaviour>()
            .Field("Tags", &Menu::Tags)
            .Field("state", &Menu::state, {.serialized = false, .isPublic = false})
            .Field("basics", &Menu::basics)
            .Field("invisibleMode", &Menu::invisibleMode, {.serialized = false, .isPublic = false})
            .Field("events", &Menu::events)
            .Method("Show", static_cast<void (Menu::*)()>(&Menu::Show))
            .Method("Hide", static_cast<void (Menu::*)()>(&Menu::Hide));
    }

    static void Describe(engine::TypeBuilder<Body>& t) {
        t.Name("BrisvaneTools.Menus.Body")
            .Base<engine::Behaviour>()
            .Field("frame", &Body::m_frame)
            .Field("group", &Body::m_group);
    }

    static void Describe(engine::TypeBuilder<MenuVisibility>& t) {
        t.Name("BrisvaneTools.Menus.MenuVisibility")
            .Base<engine::Behaviour>()
            .Field("InInvisibleList", &MenuVisibility::InInvisibleList);
    }

    static void Describe(engine::TypeBuilder<MenuManager::NewMenuSettings>& t) {
        using S = MenuManager::NewMenuSettings;
        t.Name("BrisvaneTools.Menus.MenuManager.NewMenuSettings")
            .Field("Path", &S::Path)
            .Field("MenuInstanceMode", &S::MenuInstanceMode)
            .Field("Layer", &S::Layer)
            .Field("CreateSafeArea", &S::CreateSafeArea)
            .Field("CanvasSettings", &S::CanvasSettings);
    }

    static void Describe(engine::TypeBuilder<MenuManager>& t) {
        t.Name(MenuManager::FullTypeName)
            .Base<engine::Behaviour>()
            .Field("_persistent", &MenuManager::_persistent, {.isPublic = false})
            .Field("_menusTemplates", &MenuManager::_menusTemplates, {.isPublic = false})
            .Field("_menusTags", &MenuManager::_menusTags, {.isPublic = false})
            .Field("_defaultTransitionIn", &MenuManager::_defaultTransitionIn, {.isPublic = false})
            .Field("_defaultTransitionOut", &MenuManager::_defaultTransitionOut, {.isPublic = false})
            .Field("block", &MenuManager::block, {.serialized = false, .isPublic = false})
            .Field("_invisibleMode", &MenuManager::_invisibleMode, {.serialized = false, .isPublic = false})
            .Method("HideAllMenusImmediately", &MenuManager::HideAllMenusImmediately)
            .Method("PlayMenusSequence", &MenuManager::PlayMenusSequence)
            .Method("ClearMenusSequence", &MenuManager::ClearMenusSequence)
            .Method("UnloadAllManagedMenus", &MenuManager::UnloadAllManagedMenus);
    }

    static void Describe(engine::TypeBuilder<NewCanvasSettings>& t) {
        using S = NewCanvasSettings;
        t.Name("BrisvaneTools.Menus.NewCanvasSettings")
            .Base<engine::Asset>()
            .Field("renderMode", &S::renderMode, {.isPublic = false})
            .Field("scaleMode", &S::scaleMode, {.isPublic = false})
            .Field("scaleFactor", &S::scaleFactor, {.isPublic = false})
            .Field("referenceResolution", &S::referenceResolution, {.isPublic = false})
            .Field("screenMatchMode", &S::screenMatchMode, {.isPublic = false})
            .Field("matchWidthOrHeight", &S::matchWidthOrHeight, {.isPublic = false})
            .Field("physicalUnit", &S::physicalUnit, {.isPublic = false})
            .Field("fallbackScreenDPI", &S::fallbackScreenDPI, {.isPublic = false})
            .Field("defaultSpriteDPI", &S::defaultSpriteDPI, {.isPublic = false})
            .Field("referencePixelsPerUnit", &S::referencePixelsPerUnit, {.isPublic = false});
    }
};

void RegisterMenusTypes(engine::TypeRegistry& registry) {
    registry.Enum<EMenuInstanceMode>("BrisvaneTools.Menus.MenuManager.EMenuInstanceMode",
                                     {{"Persistent", EMenuInstanceMode::Persistent},
                                      {"Transient", EMenuInstanceMode::Transient},
                                      {"Managed", EMenuInstanceMode::Managed}});
    registry.Enum<Menu::States>("BrisvaneTools.Menus.Menu.States", {{"NotInit", Menu::States::NotInit},
                                                                    {"Hidden", Menu::States::Hidden},
                                                                    {"Hide", Menu::States::Hide},
                                                                    {"Shown", Menu::States::Shown},
                                                                    {"Show", Menu::States::Show}});
    registry.Register<Transitions::Transition>(MenusTypeAccess::Describe);
    registry.Register<Transitions::Wait>(MenusTypeAccess::Describe);
    registry.Register<Menu::Basics>(MenusTypeAccess::Describe);
    registry.Register<Menu::Events>(MenusTypeAccess::Describe);
    registry.Register<Menu>(MenusTypeAccess::Describe);
    registry.Register<Body>(MenusTypeAccess::Describe);
    registry.Register<MenuVisibility>(MenusTypeAccess::Describe);
    registry.Register<MenuManager::NewMenuSettings>(MenusTypeAccess::Describe);
    registry.Register<MenuManager>(MenusTypeAccess::Describe);
    registry.Register<NewCanvasSettings>(MenusTypeAccess::Describe);
}

}  // namespace BrisvaneTools::Menus
