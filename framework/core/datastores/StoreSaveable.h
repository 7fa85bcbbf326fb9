#pragma once
// A store whose elements keep their state in one save file of the store's own,
// named by saveName (saveName.save in the persistent data folder).

#include <memory>
#include <string>
#include <type_traits>

#include "engine/log/Log.h"
#include "framework/core/datastores/ElementSaveable.h"
#include "framework/core/datastores/Guid.h"
#include "framework/core/datastores/Store.h"
#include "framework/core/datastores/StoreSave.h"

namespace BrisvaneTools::Core::DesignPatterns {

template <class T>
class StoreSaveable : public Store<T> {
    static_assert(std::is_base_of_v<ElementSaveable<>, T>, "a saveable store lists saveable elements");

public:
    StoreSaveable() : saveName(NewGuid()) {}

    const std::string& SaveName() const { return saveName; }
    void SetSaveName(std::string name) { saveName = std::move(name); }
    const std::shared_ptr<StoreSave>& GetStoreSave() const { return storeSave; }

    // Loads the store's file (a missing one leaves the record empty), hands the
    // record to every element, then initialises the elements in list order.
    void Initialize() override {
        storeSave = StoreSave::Create(saveName);
        storeSave->Load();
        for (const engine::Ref<T>& ref : this->elements)
            if (T* element = ref.Get()) element->SetStoreSave(storeSave);
        Store<T>::Initialize();
    }

    // Registers "elements" and "saveName" on a concrete store's description.
    template <class S>
    static void DescribeFields(engine::TypeBuilder<S>& t) {
        Store<T>::DescribeFields(t);
        t.Field("saveName", &StoreSaveable::saveName, {.isPublic = false});
    }

    // Every element writes its record, then the file is written once.
    virtual void Save() {
        if (!storeSave) {
            engine::LogError("[Save] Store {0} was saved before it was initialised", saveName);
            return;
        }
        for (const engine::Ref<T>& ref : this->elements)
            if (T* element = ref.Get()) element->Save();
        storeSave->Save();
    }

protected:
    std::string saveName;
    std::shared_ptr<StoreSave> storeSave;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
