#pragma once
// Owns every menu: the registry by ID, creation from templates, destruction by instance
// mode, one transition routine per menu, the input blocker and its counter, hiding all,
// the queue of menus shown one after the other, tags, and the invisible mode.
//
//   registry      GetMenu / LoadMenu, GetMenu<T>, CreateManagedMenu<T>, HideThenUnload<T>,
//                 UnloadMenu, UnloadAllManagedMenus, RegisterNewMenuTemplate
//   queries       DisplayedMenus, ShownOrAlmostMenus, HiddenOrAlmostMenus, MenusWithTag
//   hiding all    HideAllMenusImmediately, HideAllMenus
//   blocking      Block, Unblock, IsBlocked; the "Blocker" child (canvas order 999999)
//   transitions   PlayTransition, StopTransition (keyed by the menu itself)
//   queue         ClearMenusSequence, AddInSequence, PlayMenusSequence
//
// A scene holds the manager (it never creates itself); menus placed under it are registered
// when persistent and destroyed otherwise. Every failure is one log line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "framework/core/singletons/Singleton.h"
#include "framework/menus/Menu.h"
#include "framework/menus/MenuInstanceMode.h"
#include "framework/menus/MenuName.h"
#include "framework/menus/transitions/Transition.h"

namespace BrisvaneTools::Menus {

class NewCanvasSettings;

class MenuManager : public Core::DesignPatterns::Singleton<MenuManager> {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.Menus.MenuManager";
    static constexpr Core::DesignPatterns::SingletonAttribute singletonAttribute{
        Core::DesignPatterns::KeepAcrossScenesMode::Enable,
        Core::DesignPatterns::MultipleInstanceMode::Replace, Core::DesignPatterns::AutoCreateMode::Disable,
        Core::DesignPatterns::DestroyMode::SceneObject};
    static constexpr const char* DEFAULT_MENUS_PATH = "Assets/_Game/Menus";
    static constexpr int kBlockerSortingOrder = 999999;

    using EMenuInstanceMode = Menus::EMenuInstanceMode;
    using Transition = Transitions::Transition;
    using Action = std::function<void()>;

    // Settings the authoring side makes new menu templates with; nothing at run time reads them.
    struct NewMenuSettings {
        std::string Path = DEFAULT_MENUS_PATH;
        EMenuInstanceMode MenuInstanceMode = EMenuInstanceMode::Persistent;
        std::int32_t Layer = 5;
        bool CreateSafeArea = true;
        engine::Ref<NewCanvasSettings> CanvasSettings;
    };

    static const std::vector<std::string>& DefaultMenusTags();

    std::function<void(Menu&)> OnMenuEnabled;
    std::function<void(Menu&)> OnMenuDisabled;

    // ---- registry ----
    const std::unordered_map<std::string, engine::Ref<Menu>>& Menus() const { return menusInDictionnary; }
    const std::vector<engine::Ref<Menu>>& MenusAsList() const { return menusInList; }
    Menu* GetMenu(const std::string& name);
    Menu* LoadMenu(const std::string& name) { return GetMenu(name); }
    template <class T>
    T* GetMenu();
    template <class T>
    T* CreateManagedMenu();
    template <class T>
    void HideThenUnload() {
        HideThenUnload(MenuNameOf<T>());
    }
    void HideThenUnload(const std::string& name);
    void UnloadMenu(Menu* menu);
    void UnloadAllManagedMenus();
    void RegisterNewMenuTemplate(engine::SceneObject* menuTemplate);
    Transition* DefaultTransitionIn() const { return _defaultTransitionIn.Get(); }
    Transition* DefaultTransitionOut() const { return _defaultTransitionOut.Get(); }

    // ---- queries (new lists, registration order) ----
    std::vector<Menu*> DisplayedMenus() const;
    std::vector<Menu*> ShownOrAlmostMenus() const;
    std::vector<Menu*> HiddenOrAlmostMenus() const;

    // ---- hiding all ----
    void HideAllMenusImmediately();
    // `callback` runs once, after the last menu has hidden (at once when none is shown).
    void HideAllMenus(Action callback);

    // ---- blocking and transitions ----
    void Block();
    void Unblock(bool force = false);
    bool IsBlocked() const { return block > 0; }
    std::int32_t BlockCount() const { return block; }
    engine::SceneObject* Blocker() const { return blocker.Get(); }
    // Runs `routine` for the menu on this manager (first step inside the call), after
    // stopping the one still running for it.
    void PlayTransition(Menu& menu, engine::Routine routine);
    void StopTransition(Menu& menu);
    // Stops the menu's routine and drops its entry without releasing a block (an immediate
    // hide has released the menu's block itself).
    void CancelTransition(Menu& menu);
    bool IsTransitionRunning(const Menu& menu) const;

    // ---- queue ----
    void ClearMenusSequence();
    void AddInSequence(Menu& menu);
    template <class T>
    void AddInSequence() {
        AddInSequence(MenuNameOf<T>());
    }
    void AddInSequence(const std::string& name);
    void PlayMenusSequence() { ShowNextMenuInSequence(); }

    // ---- tags ----
    // The tags file's names when a holder exists, else the manager's own list when it has
    // an entry, else DefaultMenusTags.
    std::vector<std::string> MenusTags() const;
    std::vector<Menu*> MenusWithTag(const std::string& tag) const;
    std::vector<Menu*> MenusWithTag(const std::vector<std::string>& tags) const;

    // ---- other ----
    bool InvisibleMode() const { return _invisibleMode; }
    void SetInvisibleMode(bool value);
    void MenuWasEnabled(Menu& menu);
    void MenuWasDisabled(Menu& menu);
    // Paths are kept as they are on every platform: the runtime's paths use "/" everywhere.
    static std::string CheckPathForPlatform(const std::string& path) { return path; }

    void OnCreate() override;

private:
    friend struct MenusTypeAccess;

    struct TransitionEntry {
        engine::Ref<Menu> menu;
        engine::RoutineHandle handle;
        std::uint64_t serial = 0;
    };

    void RegisterMenu(Menu& menu);
    engine::SceneObject* GetMenuTemplate(const std::string& name) const;
    Menu* InstantiateMenu(engine::SceneObject& menuTemplate, const std::string& name);
    Menu* FindRegistered(const std::string& name) const;
    std::vector<Menu*> Select(bool (*keep)(const Menu&)) const;
    std::vector<Menu*> InInvisibleModeMenus() const;
    std::vector<Menu*> MenusWithTagIndexes(const std::vector<int>& indexes) const;
    int GetTagIndex(const std::string& tag) const;
    void ShowNextMenuInSequence();
    void CreateBlocker();
    TransitionEntry* FindEntry(const Menu& menu);
    const TransitionEntry* FindEntry(const Menu& menu) const;
    void EraseEntry(const Menu& menu);

    bool _persistent = true;
    std::vector<engine::Ref<engine::SceneObject>> _menusTemplates;
    std::vector<engine::Ref<engine::SceneObject>> _registeredMenusTemplates;
    std::unordered_map<std::string, engine::Ref<engine::SceneObject>> _menusTemplatesDictionary;
    std::vector<std::string> _menusTags = DefaultMenusTags();
    engine::Ref<Transition> _defaultTransitionIn;
    engine::Ref<Transition> _defaultTransitionOut;
    std::unordered_map<std::string, engine::Ref<Menu>> menusInDictionnary;
    std::vector<engine::Ref<Menu>> menusInList;
    engine::Ref<engine::SceneObject> blocker;
    std::int32_t block = 0;
    bool _invisibleMode = false;
    // Few menus animate at once: a small list keyed by the menu's own reference.
    std::vector<TransitionEntry> _transitioners;
    std::uint64_t m_transitionSerial = 0;
    std::optional<std::vector<engine::Ref<Menu>>> _sequence;
};

template <class T>
T* MenuManager::GetMenu() {
    for (const engine::Ref<Menu>& ref : menusInList) {
        if (T* menu = dynamic_cast<T*>(ref.Get())) return menu;
    }
    return CreateManagedMenu<T>();
}

template <class T>
T* MenuManager::CreateManagedMenu() {
    const std::string name = MenuNameOf<T>();
    if (Menu* live = FindRegistered(name)) {
        if (live->basics.InstanceMode != EMenuInstanceMode::Persistent)
            engine::Log("Did not create " + name + " as it was already instantiated!");
        return dynamic_cast<T*>(live);
    }
    engine::SceneObject* menuTemplate = GetMenuTemplate(name);
    if (!menuTemplate) {
        engine::LogError("Unable to find prefab for menu " + name + "!");
        return nullptr;
    }
    return dynamic_cast<T*>(InstantiateMenu(*menuTemplate, name));
}

}  // namespace BrisvaneTools::Menus
