/*
 * Keeps the registry of menus and creates them from templates by ID. At creation it indexes the
 * templates, registers the persistent menus placed under it and destroys the other placed ones;
 * GetMenu later instantiates what is missing. Menus call back into it for a shared input block
 * counter, for unloading and for the enabled and disabled notices. Transition routines are tracked
 * per menu, a new one replacing the old. It also hides menus in bulk, shows a queue one after
 * another and selects menus by state or tag.
 */
#include "framework/menus/MenuManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/log/GameCode.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "framework/core/extensions/MasksUtility.h"
#include "framework/menus/MenuTags.h"

namespace BrisvaneTools::Menus {

const std::vector<std::string>& MenuManager::DefaultMenusTags() {
    static const std::vector<std::string> tags{"Default"};
    return tags;
}

// ---- creation ----

void MenuManager::OnCreate() {
    Singleton::OnCreate();

    for (const auto& entry : _menusTemplates) {
        engine::SceneObject* menuTemplate = entry.Get();
        Menu* menu = menuTemplate ? menuTemplate->GetComponent<Menu>() : nullptr;
        if (!menu) continue;
        const std::string id = menu->ID();
        auto [it, added] = _menusTemplatesDictionary.emplace(id, menuTemplate);
        // emplace leaves an existing entry untouched, so the first template wins. The same
        // template listed twice is no clash and passes without a log line.
        if (!added && it->second.Get() != menuTemplate) {
            engine::LogError("Menu templates " + it->second->GetName() + " and " + menuTemplate->GetName() +
                             " have the same ID " + id + ", keeping the first!");
        }
    }

    // Registration may deactivate or destroy menus: collect first.
    std::vector<engine::Ref<Menu>> placed;
    for (Menu* menu : GetSceneObject()->GetComponentsInChildren<Menu>(true)) placed.emplace_back(menu);
    for (const engine::Ref<Menu>& ref : placed) {
        Menu* menu = ref.Get();
        // Handling an earlier menu may have destroyed this one, for instance when it sits below a
        // menu that was removed.
        if (!menu || menu->GetSceneObject()->IsDestroyed()) continue;
        if (menu->basics.InstanceMode == EMenuInstanceMode::Persistent) {
            RegisterMenu(*menu);
        } else {
            // Transient and managed menus are made from templates on request, so a placed copy is
            // not kept.
            engine::Destroy(*menu->GetSceneObject());
        }
    }

    CreateBlocker();

    if (!_persistent) {
        engine::Runtime* runtime = engine::Runtime::Current();
        engine::Scene* active = runtime ? runtime->GetActiveScene() : nullptr;
        engine::SceneObject* object = GetSceneObject();
        // Only a root object is moved; a manager with a parent stays in its parent's scene.
        if (active && object->GetScene() != active && !object->GetParentObject())
            runtime->MoveObjectToScene(*object, *active);
    }
}

void MenuManager::CreateBlocker() {
    engine::SceneObject* object =
        engine::CreateInputBlocker("Blocker", GetSceneObject()->GetTransform(), kBlockerSortingOrder);
    if (!object) return;
    object->SetLayer(GetSceneObject()->GetLayer());
    // Starts inactive; Block raises it and Unblock lowers it again.
    object->SetActive(false);
    blocker = object;
}

void MenuManager::RegisterMenu(Menu& menu) {
    const std::string id = menu.ID();
    if (Menu* first = FindRegistered(id); first && first != &menu) {
        engine::LogError("Menus " + first->GetName() + " and " + menu.GetName() + " have the same ID " + id +
                         ", keeping the first!");
        // The newcomer is destroyed, not the registered menu, so a caller must not assume that its
        // menu survives this call.
        engine::Destroy(*menu.GetSceneObject());
        return;
    }
    // Assignment rather than emplace, because the ID may still have an entry whose menu is gone,
    // and that entry must be replaced.
    menusInDictionnary[id] = &menu;
    menusInList.emplace_back(&menu);
    if (engine::RectTransform* rect = menu.GetSceneObject()->GetRectTransform())
        rect->SetAnchoredPosition(engine::Vector2{0.0f, 0.0f});
    // Initialize comes last: with ShowAtStart it runs hooks and callbacks, and these already find
    // the menu in both the dictionary and the list.
    menu.Initialize();
}

Menu* MenuManager::FindRegistered(const std::string& name) const {
    auto it = menusInDictionnary.find(name);
    if (it == menusInDictionnary.end()) return nullptr;
    Menu* menu = it->second.Get();
    // An entry can outlast its menu, so a dead or destroyed one is reported as not registered.
    return menu && !menu->GetSceneObject()->IsDestroyed() ? menu : nullptr;
}

// ---- registry ----

engine::SceneObject* MenuManager::GetMenuTemplate(const std::string& name) const {
    if (auto it = _menusTemplatesDictionary.find(name); it != _menusTemplatesDictionary.end() && it->second)
        return it->second.Get();
    // The scan is needed for templates added at run time, which go into _registeredMenusTemplates
    // and not into the dictionary.
    for (const auto* list : {&_menusTemplates, &_registeredMenusTemplates}) {
        for (const auto& entry : *list) {
            engine::SceneObject* menuTemplate = entry.Get();
            Menu* menu = menuTemplate ? menuTemplate->GetComponent<Menu>() : nullptr;
            if (menu && menu->ID() == name) return menuTemplate;
        }
    }
    return nullptr;
}

Menu* MenuManager::InstantiateMenu(engine::SceneObject& menuTemplate, const std::string& name) {
    engine::SceneObject* copy = engine::Instantiate(menuTemplate, GetSceneObject()->GetTransform());
    Menu* menu = copy ? copy->GetComponent<Menu>() : nullptr;
    if (!menu) return nullptr;
    copy->SetName(name);
    RegisterMenu(*menu);
    // Registration destroys the copy if its ID is taken, and a template whose ID differs from the
    // name is not found under it. The copy is returned only if it is the menu registered under
    // that name.
    return FindRegistered(name) == menu ? menu : nullptr;
}

Menu* MenuManager::GetMenu(const std::string& name) {
    auto it = menusInDictionnary.find(name);
    if (it != menusInDictionnary.end() && it->second) return it->second.Get();
    // Also reached when the entry exists but its menu is gone; registering the new copy then
    // overwrites that entry.
    engine::SceneObject* menuTemplate = GetMenuTemplate(name);
    if (!menuTemplate) {
        engine::LogError("Unable to find prefab to instantiate " + name + "!");
        return nullptr;
    }
    return InstantiateMenu(*menuTemplate, name);
}

void MenuManager::HideThenUnload(const std::string& name) {
    Menu* menu = FindRegistered(name);
    if (!menu) {
        engine::Log("Unable to find menu with type " + name + "!");
        return;
    }
    switch (menu->basics.InstanceMode) {
        case EMenuInstanceMode::Transient:
            // No callback is needed, as a transient menu asks for its own unloading at the end of
            // the hide.
            menu->Hide();
            break;
        case EMenuInstanceMode::Managed: {
            engine::Ref<Menu> ref(menu);
            engine::Ref<MenuManager> self(this);
            // The menu does not unload itself in this mode, so the callback does it. If the menu
            // is already Hidden, Hide runs the callback at once and the unload follows within this
            // call.
            menu->Hide(
                [ref, self] {
                    if (MenuManager* manager = self.Get()) manager->UnloadMenu(ref.Get());
                },
                nullptr, true);
            break;
        }
        case EMenuInstanceMode::Persistent:
            menu->Hide();
            engine::Log("Unable to unload " + name + " as it is in persistent mode!");
            break;
    }
}

void MenuManager::UnloadMenu(Menu* menu) {
    if (!menu || menu->GetSceneObject()->IsDestroyed()) return;
    auto it = menusInDictionnary.find(menu->ID());
    // The ID alone is not enough: a rejected duplicate has the same ID as the registered menu, and
    // unloading it must not remove that one's entry.
    if (it == menusInDictionnary.end() || it->second.Get() != menu) return;
    menusInDictionnary.erase(it);
    std::erase_if(menusInList, [menu](const engine::Ref<Menu>& ref) { return ref.Get() == menu; });
    // Destroyed after both registry entries are gone, so code run by the destruction no longer
    // finds the menu there.
    engine::Destroy(*menu->GetSceneObject());
}

void MenuManager::UnloadAllManagedMenus() {
    // Select returns a separate vector, so UnloadMenu can erase from menusInList during the loop.
    // The menus go without a transition or hide hooks.
    for (Menu* menu :
         Select([](const Menu& m) { return m.basics.InstanceMode == EMenuInstanceMode::Managed; }))
        UnloadMenu(menu);
}

void MenuManager::RegisterNewMenuTemplate(engine::SceneObject* menuTemplate) {
    if (!menuTemplate) {
        engine::LogError("RegisterNewMenuTemplate was given no template!");
        return;
    }
    const std::string name = menuTemplate->GetName();
    auto known = [menuTemplate](const std::vector<engine::Ref<engine::SceneObject>>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& ref) { return ref.Get() == menuTemplate; });
    };
    // Tested before the ID, so that registering the same template again is a plain log line and
    // not reported as an ID clash with itself.
    if (known(_registeredMenusTemplates) || known(_menusTemplates)) {
        engine::Log("New menu prefab " + name + " is already registered!");
        return;
    }
    Menu* menu = menuTemplate->GetComponent<Menu>();
    if (!menu) {
        engine::LogError("New menu prefab " + name + " has no menu component!");
        return;
    }
    if (engine::SceneObject* first = GetMenuTemplate(menu->ID())) {
        engine::LogError("Menu templates " + first->GetName() + " and " + name + " have the same ID " +
                         menu->ID() + ", keeping the first!");
        return;
    }
    _registeredMenusTemplates.emplace_back(menuTemplate);
    engine::Log("New menu prefab " + name + " registered successfully!");
}

// ---- queries ----

std::vector<Menu*> MenuManager::Select(bool (*keep)(const Menu&)) const {
    std::vector<Menu*> out;
    // Menus that are gone are skipped, and the order is that of registration. The raw pointers
    // returned are for immediate use, since a later unload can destroy what they point to.
    for (const engine::Ref<Menu>& ref : menusInList)
        if (Menu* menu = ref.Get(); menu && keep(*menu)) out.push_back(menu);
    return out;
}

std::vector<Menu*> MenuManager::DisplayedMenus() const {
    return Select([](const Menu& m) { return m.IsDisplayed(); });
}
std::vector<Menu*> MenuManager::ShownOrAlmostMenus() const {
    return Select([](const Menu& m) { return m.IsShownOrAlmost(); });
}
std::vector<Menu*> MenuManager::HiddenOrAlmostMenus() const {
    return Select([](const Menu& m) { return m.IsHiddenOrAlmost(); });
}
std::vector<Menu*> MenuManager::InInvisibleModeMenus() const {
    // The cast is needed because InInvisibleList is not const: it caches the MenuVisibility it
    // looks up.
    return Select([](const Menu& m) { return const_cast<Menu&>(m).InInvisibleList(); });
}

// ---- hiding all ----

void MenuManager::HideAllMenusImmediately() {
    for (Menu* menu : ShownOrAlmostMenus()) {
        engine::Ref<Menu> ref(menu);
        if (ref) ref->HideImmediately({});
    }
}

void MenuManager::HideAllMenus(Action callback) {
    std::vector<engine::Ref<Menu>> menus;
    // Held as Refs because a hide runs game code that may destroy menus further down the list.
    for (Menu* menu : ShownOrAlmostMenus()) menus.emplace_back(menu);
    if (menus.empty()) {
        if (callback) engine::CallGameCode(typeid(*this), "HideAllMenus callback", callback);
        return;
    }
    struct Countdown {
        int remaining;
        Action callback;
    };
    // Shared by the hide callbacks, which may run long after this call has returned. With three
    // menus, remaining goes 3, 2, 1, 0, and the callback runs when the third hide ends.
    auto countdown =
        std::make_shared<Countdown>(Countdown{static_cast<int>(menus.size()), std::move(callback)});
    for (const engine::Ref<Menu>& ref : menus) {
        Menu* menu = ref.Get();
        if (!menu) continue;
        menu->Hide(
            [countdown] {
                if (--countdown->remaining > 0 || !countdown->callback) return;
                Action done = std::move(countdown->callback);
                countdown->callback = nullptr;
                // Called without a guard of its own, because Menu::RunCallback already wraps this
                // closure in CallGameCode.
                done();
            },
            nullptr, true);
    }
}

// ---- blocking ----

void MenuManager::Block() {
    // A counter rather than a flag, so that overlapping transitions can each hold a block.
    ++block;
    if (engine::SceneObject* object = blocker.Get()) object->SetActive(true);
}

void MenuManager::Unblock(bool force) {
    --block;
    // With two blocks held, the first release goes from 2 to 1 and the blocker stays up; the
    // second reaches 0 and lowers it. A release with none held gives -1 and is reset to 0, and
    // force drops whatever count is left.
    if (block < 1 || force) {
        block = 0;
        if (engine::SceneObject* object = blocker.Get()) object->SetActive(false);
    }
}

// ---- transition routines ----

MenuManager::TransitionEntry* MenuManager::FindEntry(const Menu& menu) {
    for (TransitionEntry& entry : _transitioners)
        if (entry.menu.GetHandle() == menu.GetHandle()) return &entry;
    return nullptr;
}

const MenuManager::TransitionEntry* MenuManager::FindEntry(const Menu& menu) const {
    return const_cast<MenuManager*>(this)->FindEntry(menu);
}

void MenuManager::EraseEntry(const Menu& menu) {
    std::erase_if(_transitioners,
                  [&](const TransitionEntry& e) { return e.menu.GetHandle() == menu.GetHandle(); });
}

void MenuManager::PlayTransition(Menu& menu, engine::Routine routine) {
    // A menu has one transition at a time, so the earlier routine is stopped before the new entry
    // is added.
    StopTransition(menu);
    // Entries of menus that are gone would only grow the list.
    std::erase_if(_transitioners, [](const TransitionEntry& e) { return !e.menu; });
    // The entry exists before the first step runs: a routine that ends in that step (a
    // zero-length transition) may start another transition for this menu from its end
    // callback, and that newer entry must not be overwritten by this one's finished handle.
    const std::uint64_t serial = ++m_transitionSerial;
    _transitioners.push_back({engine::Ref<Menu>(&menu), {}, serial});
    const engine::RoutineHandle handle = StartRoutine(std::move(routine));
    // The entry is looked up again because the first step may have changed the list. If this call
    // has serial 1 and an end callback starts serial 2, the entry found has serial 2 and keeps its
    // own handle.
    if (TransitionEntry* entry = FindEntry(menu); entry && entry->serial == serial) entry->handle = handle;
}

void MenuManager::StopTransition(Menu& menu) {
    TransitionEntry* entry = FindEntry(menu);
    if (!entry) return;
    // Copied first, since entry points into the list that EraseEntry changes.
    const engine::RoutineHandle handle = entry->handle;
    EraseEntry(menu);
    // The handle is still empty while a routine is in its first step, and then there is nothing to
    // stop.
    if (handle) StopRoutine(handle);
    Unblock(false);
}

void MenuManager::CancelTransition(Menu& menu) {
    TransitionEntry* entry = FindEntry(menu);
    if (!entry) return;
    const engine::RoutineHandle handle = entry->handle;
    // Unlike StopTransition, this leaves the block count alone: Menu::HideImmediately has already
    // called Unblock, and a second release could take away a block held for another menu.
    EraseEntry(menu);
    if (handle) StopRoutine(handle);
}

bool MenuManager::IsTransitionRunning(const Menu& menu) const {
    const TransitionEntry* entry = FindEntry(menu);
    // An entry may outlast its routine, so its presence alone does not mean that a transition is
    // running.
    return entry && entry->handle && IsRoutineRunning(entry->handle);
}

// ---- queue ----

void MenuManager::ClearMenusSequence() {
    // Replaces the queue with an empty one. A menu already shown from it stays up, and its onHide
    // callback then finds nothing to show.
    _sequence.emplace();
}

void MenuManager::AddInSequence(Menu& menu) {
    if (!_sequence) _sequence.emplace();
    _sequence->emplace_back(&menu);
}

void MenuManager::AddInSequence(const std::string& name) {
    if (Menu* menu = FindRegistered(name)) {
        AddInSequence(*menu);
    } else {
        engine::Log("Unable to find menu named " + name + "!");
    }
}

void MenuManager::ShowNextMenuInSequence() {
    if (!_sequence || _sequence->empty()) return;
    // Taken off before it shows, so that a show which hides at once finds the next one.
    engine::Ref<Menu> first = _sequence->front();
    const bool hasFollower = _sequence->size() >= 2;
    _sequence->erase(_sequence->begin());
    Menu* menu = first.Get();
    if (!menu) return;
    if (hasFollower) {
        engine::Ref<MenuManager> self(this);
        // Passed as onHide, so the chain advances when this menu starts to hide. With A, B and C
        // queued, A's hide shows B, B's hide shows C, and C is shown without a callback, which
        // ends the chain.
        menu->Show([self] {
            if (MenuManager* manager = self.Get()) manager->ShowNextMenuInSequence();
        });
    } else {
        menu->Show();
    }
}

// ---- tags ----

std::vector<std::string> MenuManager::MenusTags() const {
    // The shared MenuTags come first, then this manager's own list, then the built-in default, so
    // the result is not empty merely because no tags were set on the manager.
    if (MenuTags::Exists()) return MenuTags::Instance()->Tags;
    if (!_menusTags.empty()) return _menusTags;
    return DefaultMenusTags();
}

int MenuManager::GetTagIndex(const std::string& tag) const {
    auto it = std::find(_menusTags.begin(), _menusTags.end(), tag);
    // Indexes start at 1, which leaves 0 free to mean an unknown tag: the second entry of
    // _menusTags gives 2.
    return it == _menusTags.end() ? 0 : static_cast<int>(it - _menusTags.begin()) + 1;
}

std::vector<Menu*> MenuManager::MenusWithTagIndexes(const std::vector<int>& indexes) const {
    std::vector<Menu*> out;
    for (const engine::Ref<Menu>& ref : menusInList) {
        Menu* menu = ref.Get();
        if (!menu) continue;
        // Must come before the test for values of 0 or less, which would otherwise reject the mask
        // that stands for all tags.
        if (menu->Tags == -1) {
            out.push_back(menu);
            continue;
        }
        if (menu->Tags <= 0) continue;
        const std::vector<int> own = Core::Extensions::MasksUtility::MaskIndexes(menu->Tags);
        // One shared tag is enough. Tags of 5 has bits 0 and 2 set, hence tag indexes 1 and 3, and
        // matches a request for index 3.
        if (std::any_of(own.begin(), own.end(),
                        [&](int i) { return std::find(indexes.begin(), indexes.end(), i) != indexes.end(); }))
            out.push_back(menu);
    }
    return out;
}

std::vector<Menu*> MenuManager::MenusWithTag(const std::string& tag) const {
    const int index = GetTagIndex(tag);
    if (index == 0) {
        engine::LogError("Unable to find " + tag + " tag!");
        return {};
    }
    return MenusWithTagIndexes({index});
}

std::vector<Menu*> MenuManager::MenusWithTag(const std::vector<std::string>& tags) const {
    std::vector<int> indexes;
    // Names missing from _menusTags are passed over silently as long as one is known; the error is
    // logged only if none is. Walking _menusTags rather than the request gives the indexes in
    // ascending order.
    for (std::size_t i = 0; i < _menusTags.size(); ++i)
        if (std::find(tags.begin(), tags.end(), _menusTags[i]) != tags.end())
            indexes.push_back(static_cast<int>(i) + 1);
    if (indexes.empty()) {
        engine::LogError("Unable to find {0} tags!", fmt::format("[{}]", fmt::join(tags, ", ")));
        return {};
    }
    return MenusWithTagIndexes(indexes);
}

// ---- other ----

void MenuManager::SetInvisibleMode(bool value) {
    if (value == _invisibleMode) return;
    _invisibleMode = value;
    // Only menus whose MenuVisibility puts them in the invisible list are changed; the others keep
    // their opacity.
    for (Menu* menu : InInvisibleModeMenus()) menu->SetInvisibleMode(value);
}

void MenuManager::MenuWasEnabled(Menu& menu) {
    // Reached from Menu::OnEnable, possibly in the middle of a show, so a listener that throws is
    // contained here and the show can go on.
    if (OnMenuEnabled) engine::CallGameCode(typeid(*this), "OnMenuEnabled", [&] { OnMenuEnabled(menu); });
}

void MenuManager::MenuWasDisabled(Menu& menu) {
    if (OnMenuDisabled) engine::CallGameCode(typeid(*this), "OnMenuDisabled", [&] { OnMenuDisabled(menu); });
}

}  // namespace BrisvaneTools::Menus
