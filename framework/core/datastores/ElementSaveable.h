#pragma once
// Elements whose changing state is saved in their store's file.
//
// ElementSaveable<> is the common base (it knows the store's record);
// ElementSaveable<T> turns the element into a save record of class T and back:
//
//   struct CoinPack : ElementSaveable<CoinPackSave> {
//     void FromElementSave(const CoinPackSave* save) override;  // nullptr: nothing saved
//     CoinPackSave ToElementSave() const override;
//   };
//
// where CoinPackSave derives from ElementSaveable<CoinPackSave>::ElementSave and
// lists its fields for the save framework's JSON.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/log/Log.h"
#include "framework/core/datastores/Element.h"
#include "framework/core/datastores/StoreSave.h"
#include "framework/save/Record.h"
#include "framework/save/RecordJson.h"

namespace BrisvaneTools::Core::DesignPatterns {

template <class T = void>
class ElementSaveable;

template <>
class ElementSaveable<void> : public Element {
public:
    // The record the element's state is read from and written to; set by its store.
    void SetStoreSave(std::shared_ptr<StoreSave> save) { storeSave = std::move(save); }
    const std::shared_ptr<StoreSave>& GetStoreSave() const { return storeSave; }

    // Writes the element's state into its store's record (never the file).
    virtual void Save() {}

protected:
    ElementSaveable() = default;
    ElementSaveable(std::string guidValue, std::string name)
        : Element(std::move(guidValue), std::move(name)) {}

    std::shared_ptr<StoreSave> storeSave;
};

template <class T>
class ElementSaveable : public ElementSaveable<void> {
public:
    // Base of the element's save record class.
    class ElementSave : public Save::Record {};

    using ElementSaveable<void>::ElementSaveable;

    // Applies the saved record, or nothing saved (nullptr), then initialises the element.
    void Initialize() override {
        std::unique_ptr<T> save = ReadSave();
        FromElementSave(save.get());
        Element::Initialize();
    }

    void Save() override {
        if (!storeSave) {
            engine::LogError("[Save] Element {0} ({1}) has no store record to save into", Name(), Guid());
            return;
        }
        const T save = ToElementSave();
        storeSave->SetData(Guid(), Save::RecordJson::ToJsonText(save));
    }

protected:
    virtual void FromElementSave(const T* save) = 0;
    virtual T ToElementSave() const = 0;

private:
    std::unique_ptr<T> ReadSave() const {
        static_assert(std::is_base_of_v<ElementSave, T> && std::is_default_constructible_v<T>,
                      "the save record derives from ElementSaveable<T>::ElementSave");
        if (!storeSave) return nullptr;
        const std::string& text = storeSave->GetData(Guid());
        if (text.empty()) return nullptr;
        auto save = std::make_unique<T>();
        if (!Save::RecordJson::OverwriteFromText(*save, text)) {
            engine::LogError(
                "[Save] The saved value of element {0} ({1}) is not a valid record, it starts unsaved",
                Name(), Guid());
            return nullptr;
        }
        return save;
    }
};

}  // namespace BrisvaneTools::Core::DesignPatterns
