/*
 * Tells the type registry the names, bases, fields and methods of the menu system's classes,
 * nested structs and enums. RegisterMenusTypes is the entry: it registers the enums directly with
 * their labels, and the other types by passing MenusTypeAccess::Describe, whose overloads fill in
 * one builder each. The registered name is also what MenuNameOf looks up, so it decides the name a
 * menu class is kept under. A new class or struct needs both an overload of Describe and a call in
 * RegisterMenusTypes.
 */
#include "framework/menus/MenusTypes.h"

#include "engine/core/RectTransform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/menus/Body.h"
#include "framework/menus/Menu.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/MenuVisibility.h"
#include "framework/menus/NewCanvasSettings.h"
#include "framework/menus/transitions/Transition.h"
#include "framework/menus/transitions/TransitionKinds.h"
#include "framework/menus/transitions/FullScreenUi.h"
#include "framework/menus/transitions/Transitioner.h"
#include "framework/menus/transitions/UiFader.h"
#include "framework/menus/transitions/UiSizeAnimator.h"
#include "framework/menus/transitions/Wait.h"
#include "framework/menus/utils/SafeArea.h"

namespace BrisvaneTools::Menus {

// Gathers the descriptions in one struct because MenuManager names it as a friend: pointers such
// as &MenuManager::_persistent compile here, while a free function with the same body would not
// build. The isPublic option is only data in the description and grants no access itself.
struct MenusTypeAccess {
    // Has just a name and a base; the transition kinds below add their own settings and link back
    // through Base<Transitions::Transition>.
    static void Describe(engine::TypeBuilder<Transitions::Transition>& t) {
        t.Name("BrisvaneTools.Menus.Transitions.Transition").Base<engine::Asset>();
    }

    static void Describe(engine::TypeBuilder<Transitions::Wait>& t) {
        t.Name("BrisvaneTools.Menus.Transitions.Wait")
            .Base<Transitions::Transition>()
            .Field("duration", &Transitions::Wait::duration);
    }

    // There is one value field for each of the Float, Int and Bool parameter types; the fourth,
    // Trigger, has none.
    static void Describe(engine::TypeBuilder<Transitions::Animate>& t) {
        using A = Transitions::Animate;
        t.Name("BrisvaneTools.Menus.Transitions.Animate")
            .Base<Transitions::Transition>()
            .Field("duration", &A::duration)
            .Field("parameterType", &A::parameterType)
            .Field("parameterName", &A::parameterName)
            .Field("parameterValueFloat", &A::parameterValueFloat)
            .Field("parameterValueInt", &A::parameterValueInt)
            .Field("parameterValueBool", &A::parameterValueBool);
    }

    // The leading underscore is part of the registered name. Name and member pointer are separate
    // arguments, so renaming the C++ member alone leaves the registered name as it was.
    static void Describe(engine::TypeBuilder<Transitions::Fade>& t) {
        using F = Transitions::Fade;
        t.Name("BrisvaneTools.Menus.Transitions.Fade")
            .Base<Transitions::Transition>()
            .Field("_duration", &F::_duration, {.isPublic = false})
            .Field("_fromAlpha", &F::_fromAlpha, {.isPublic = false})
            .Field("_toAlpha", &F::_toAlpha, {.isPublic = false})
            .Field("_curve", &F::_curve, {.isPublic = false});
    }

    // Move and Scale register the same four field names, each bound to its own class, so the type
    // name is what tells their fields apart.
    static void Describe(engine::TypeBuilder<Transitions::Move>& t) {
        using M = Transitions::Move;
        t.Name("BrisvaneTools.Menus.Transitions.Move")
            .Base<Transitions::Transition>()
            .Field("_duration", &M::_duration, {.isPublic = false})
            .Field("_curve", &M::_curve, {.isPublic = false})
            .Field("_from", &M::_from, {.isPublic = false})
            .Field("_to", &M::_to, {.isPublic = false});
    }

    static void Describe(engine::TypeBuilder<Transitions::Scale>& t) {
        using S = Transitions::Scale;
        t.Name("BrisvaneTools.Menus.Transitions.Scale")
            .Base<Transitions::Transition>()
            .Field("_duration", &S::_duration, {.isPublic = false})
            .Field("_curve", &S::_curve, {.isPublic = false})
            .Field("_from", &S::_from, {.isPublic = false})
            .Field("_to", &S::_to, {.isPublic = false});
    }

    // A plain value with no Base call, reached through the _moveFadeProperties field of
    // MoveAndFade. Fade and move have separate delay, duration and curve fields.
    static void Describe(engine::TypeBuilder<Transitions::MoveAndFade::MoveFadeProperties>& t) {
        using P = Transitions::MoveAndFade::MoveFadeProperties;
        t.Name("BrisvaneTools.Menus.Transitions.MoveAndFade.MoveFadeProperties")
            .Field("FromAlpha", &P::FromAlpha)
            .Field("ToAlpha", &P::ToAlpha)
            .Field("FadeDelay", &P::FadeDelay)
            .Field("FadeDuration", &P::FadeDuration)
            .Field("FadeCurve", &P::FadeCurve)
            .Field("MoveDelay", &P::MoveDelay)
            .Field("MoveDuration", &P::MoveDuration)
            .Field("MoveCurve", &P::MoveCurve)
            .Field("FromPosition", &P::FromPosition)
            .Field("ToPosition", &P::ToPosition);
    }

    static void Describe(engine::TypeBuilder<Transitions::MoveAndFade>& t) {
        t.Name("BrisvaneTools.Menus.Transitions.MoveAndFade")
            .Base<Transitions::Transition>()
            .Field("_moveFadeProperties", &Transitions::MoveAndFade::_moveFadeProperties,
                   {.isPublic = false});
    }

    // Shares its five alpha and fade names with MoveFadeProperties, and has scale fields where
    // that struct has move and position fields.
    static void Describe(engine::TypeBuilder<Transitions::Pop::PopProperties>& t) {
        using P = Transitions::Pop::PopProperties;
        t.Name("BrisvaneTools.Menus.Transitions.Pop.PopProperties")
            .Field("FromAlpha", &P::FromAlpha)
            .Field("ToAlpha", &P::ToAlpha)
            .Field("FadeDelay", &P::FadeDelay)
            .Field("FadeDuration", &P::FadeDuration)
            .Field("FadeCurve", &P::FadeCurve)
            .Field("ScaleDelay", &P::ScaleDelay)
            .Field("ScaleDuration", &P::ScaleDuration)
            .Field("ScaleCurve", &P::ScaleCurve)
            .Field("FromScale", &P::FromScale)
            .Field("ToScale", &P::ToScale);
    }

    static void Describe(engine::TypeBuilder<Transitions::Pop>& t) {
        t.Name("BrisvaneTools.Menus.Transitions.Pop")
            .Base<Transitions::Transition>()
            .Field("_popProperties", &Transitions::Pop::_popProperties, {.isPublic = false});
    }

    // Base of both UiFader and UiSizeAnimator, so these three fields are described once and the
    // derived types list only what they add.
    static void Describe(engine::TypeBuilder<Transitions::UiCover>& t) {
        using C = Transitions::UiCover;
        t.Name("BrisvaneTools.Menus.Transitions.UiCover")
            .Base<engine::UiBehaviour>()
            .Field("_background", &C::_background, {.isPublic = false})
            .Field("_closeDuration", &C::_closeDuration, {.isPublic = false})
            .Field("_openDuration", &C::_openDuration, {.isPublic = false});
    }

    static void Describe(engine::TypeBuilder<Transitions::UiFader>& t) {
        t.Name("BrisvaneTools.Menus.Transitions.UiFader").Base<Transitions::UiCover>();
    }

    static void Describe(engine::TypeBuilder<Transitions::UiSizeAnimator>& t) {
        using A = Transitions::UiSizeAnimator;
        t.Name("BrisvaneTools.Menus.Transitions.UiSizeAnimator")
            .Base<Transitions::UiCover>()
            .Field("_spriteImage", &A::_spriteImage, {.isPublic = false})
            .Field("_fullSize", &A::_fullSize, {.isPublic = false});
    }

    // Its _closeDuration and _openDuration are separate from the UiCover fields of the same names,
    // as the base here is engine::Behaviour.
    static void Describe(engine::TypeBuilder<Transitions::Transitioner>& t) {
        using T = Transitions::Transitioner;
        t.Name("BrisvaneTools.Menus.Transitions.Transitioner")
            .Base<engine::Behaviour>()
            .Field("_mode", &T::_mode, {.isPublic = false})
            .Field("_startClosed", &T::_startClosed, {.isPublic = false})
            .Field("_autoOpenAtStart", &T::_autoOpenAtStart, {.isPublic = false})
            .Field("_hideAllMenusOnClosed", &T::_hideAllMenusOnClosed, {.isPublic = false})
            .Field("_sprite", &T::_sprite, {.isPublic = false})
            .Field("_color", &T::_color, {.isPublic = false})
            .Field("_closeDuration", &T::_closeDuration, {.isPublic = false})
            .Field("_closeCurve", &T::_closeCurve, {.isPublic = false})
            .Field("_openDuration", &T::_openDuration, {.isPublic = false})
            .Field("_openCurve", &T::_openCurve, {.isPublic = false});
    }

    static void Describe(engine::TypeBuilder<Transitions::FullScreenUi>& t) {
        t.Name("BrisvaneTools.Menus.Transitions.FullScreenUi").Base<engine::UiBehaviour>();
    }

    static void Describe(engine::TypeBuilder<Utils::SafeArea>& t) {
        t.Name("BrisvaneTools.Menus.Utils.SafeArea")
            .Base<engine::UiBehaviour>()
            .Field("usingAdsHeight", &Utils::SafeArea::usingAdsHeight);
    }

    // CreateManagedMenu reads InstanceMode through basics to decide whether a repeated creation is
    // logged: Persistent stays silent, Transient and Managed log a line.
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

    // The fields state and invisibleMode are known to the registry but marked as not serialized,
    // unlike Tags, basics and events. The casts choose the overloads of Show and Hide that take no
    // arguments and return void; a bare &Menu::Show is ambiguous as soon as the method has several
    // overloads.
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

    // The registered names frame and group differ from the members m_frame and m_group, so the
    // members can be renamed without changing what the registry calls them.
    static void Describe(engine::TypeBuilder<Body>& t) {
        t.Name("BrisvaneTools.Menus.Body")
            .Base<engine::Behaviour>()
            .Field("frame", &Body::m_frame)
            .Field("group", &Body::m_group);
    }

    // The members m_menu and m_looked are left out, being only the cache that GetMenu fills at run
    // time.
    static void Describe(engine::TypeBuilder<MenuVisibility>& t) {
        t.Name("BrisvaneTools.Menus.MenuVisibility")
            .Base<engine::Behaviour>()
            .Field("InInvisibleList", &MenuVisibility::InInvisibleList);
    }

    // The default values come from the struct's own initializers, such as 5 for Layer and true for
    // CreateSafeArea, not from this description.
    static void Describe(engine::TypeBuilder<MenuManager::NewMenuSettings>& t) {
        using S = MenuManager::NewMenuSettings;
        t.Name("BrisvaneTools.Menus.MenuManager.NewMenuSettings")
            .Field("Path", &S::Path)
            .Field("MenuInstanceMode", &S::MenuInstanceMode)
            .Field("Layer", &S::Layer)
            .Field("CreateSafeArea", &S::CreateSafeArea)
            .Field("CanvasSettings", &S::CanvasSettings);
    }

    // The name is taken from MenuManager::FullTypeName, so the class and the registry share one
    // spelling. The base given is engine::Behaviour; the Singleton<MenuManager> that the C++ class
    // derives from is not mentioned. Both block and _invisibleMode are marked as not serialized: a
    // block count kept from an earlier run would make IsBlocked true with no Block call behind it.
    // The menu containers, the blocker object, the running transitions and the queue are not
    // described at all.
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

    // An asset of its own, which NewMenuSettings refers to through CanvasSettings; its ten fields
    // are all marked as not public.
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

// The calls keep an order: bases go in before the types derived from them, and nested structs
// before their owners, as with Transition before Wait and PopProperties before Pop. References
// between objects do not follow it: NewMenuSettings goes in ahead of NewCanvasSettings, which its
// CanvasSettings field refers to.
void RegisterMenusTypes(engine::TypeRegistry& registry) {
    // The name places the enum under MenuManager, matching the alias inside that class, although
    // the C++ type belongs to the Menus namespace. Labels are paired with enumerators by hand, so
    // a new enumerator needs its own pair here.
    registry.Enum<EMenuInstanceMode>("BrisvaneTools.Menus.MenuManager.EMenuInstanceMode",
                                     {{"Persistent", EMenuInstanceMode::Persistent},
                                      {"Transient", EMenuInstanceMode::Transient},
                                      {"Managed", EMenuInstanceMode::Managed}});
    registry.Enum<Menu::States>("BrisvaneTools.Menus.Menu.States", {{"NotInit", Menu::States::NotInit},
                                                                    {"Hidden", Menu::States::Hidden},
                                                                    {"Hide", Menu::States::Hide},
                                                                    {"Shown", Menu::States::Shown},
                                                                    {"Show", Menu::States::Show}});
    // Describe is an overload set, not one function: the parameter type that Register expects for
    // the given type selects the member taking that TypeBuilder, so a type lacking an overload
    // stops the build.
    registry.Register<Transitions::Transition>(MenusTypeAccess::Describe);
    registry.Enum<Transitions::Animate::ParameterTypes>(
        "BrisvaneTools.Menus.Transitions.Animate.ParameterTypes",
        {{"Float", Transitions::Animate::ParameterTypes::Float},
         {"Int", Transitions::Animate::ParameterTypes::Int},
         {"Bool", Transitions::Animate::ParameterTypes::Bool},
         {"Trigger", Transitions::Animate::ParameterTypes::Trigger}});
    registry.Register<Transitions::Wait>(MenusTypeAccess::Describe);
    registry.Register<Transitions::Animate>(MenusTypeAccess::Describe);
    registry.Register<Transitions::Fade>(MenusTypeAccess::Describe);
    registry.Register<Transitions::Move>(MenusTypeAccess::Describe);
    registry.Register<Transitions::Scale>(MenusTypeAccess::Describe);
    registry.Register<Transitions::MoveAndFade::MoveFadeProperties>(MenusTypeAccess::Describe);
    registry.Register<Transitions::MoveAndFade>(MenusTypeAccess::Describe);
    registry.Register<Transitions::Pop::PopProperties>(MenusTypeAccess::Describe);
    registry.Register<Transitions::Pop>(MenusTypeAccess::Describe);
    registry.Enum<Transitions::Transitioner::EMode>(
        "BrisvaneTools.Menus.Transitions.Transitioner.EMode",
        {{"ColorFade", Transitions::Transitioner::EMode::ColorFade},
         {"SpriteMask", Transitions::Transitioner::EMode::SpriteMask}});
    registry.Register<Transitions::UiCover>(MenusTypeAccess::Describe);
    registry.Register<Transitions::UiFader>(MenusTypeAccess::Describe);
    registry.Register<Transitions::UiSizeAnimator>(MenusTypeAccess::Describe);
    registry.Register<Transitions::Transitioner>(MenusTypeAccess::Describe);
    registry.Register<Transitions::FullScreenUi>(MenusTypeAccess::Describe);
    registry.Register<Utils::SafeArea>(MenusTypeAccess::Describe);
    registry.Register<Menu::Basics>(MenusTypeAccess::Describe);
    registry.Register<Menu::Events>(MenusTypeAccess::Describe);
    // With this entry MenuNameOf finds "BrisvaneTools.Menus.Menu" and cuts it to "Menu"; without
    // it, the demangled C++ name would be used.
    registry.Register<Menu>(MenusTypeAccess::Describe);
    registry.Register<Body>(MenusTypeAccess::Describe);
    registry.Register<MenuVisibility>(MenusTypeAccess::Describe);
    registry.Register<MenuManager::NewMenuSettings>(MenusTypeAccess::Describe);
    registry.Register<MenuManager>(MenusTypeAccess::Describe);
    registry.Register<NewCanvasSettings>(MenusTypeAccess::Describe);
}

}  // namespace BrisvaneTools::Menus
