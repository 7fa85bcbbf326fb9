#pragma once
// The static accessor every concrete menu class offers:
//   static MenuStart* Instance() { return MenuAccessor<MenuStart>::Instance(); }
// A live cached menu, or no menu manager at all, gives the cached value (possibly none);
// otherwise the manager's CreateManagedMenu<T>() is cached and returned.
#include "engine/core/Ref.h"
#include "framework/menus/MenuManager.h"

namespace BrisvaneTools::Menus {

template <class T>
class MenuAccessor {
public:
    static T* Instance() {
        if (T* cached = m_instance.Get()) return cached;
        MenuManager* manager = MenuManager::Instance();
        if (!manager) return nullptr;
        m_instance = manager->template CreateManagedMenu<T>();
        return m_instance.Get();
    }

private:
    static inline engine::Ref<T> m_instance;
};

}  // namespace BrisvaneTools::Menus
