#pragma once
// The saved state of one saveable store: for each element identifier, the JSON
// text of that element's save record. One file per store:
//
//   {"datas":[{"guid":"<element guid>","value":"<record as JSON text>"},...]}
//
// Entries stay in the order their identifiers were first stored, so entries of
// elements a store no longer lists survive its saves unchanged.

#include <string>
#include <string_view>
#include <vector>

#include "framework/save/Record.h"
#include "framework/save/SaveData.h"

namespace BrisvaneTools::Core::DesignPatterns {

class StoreSave : public Save::SaveData<StoreSave> {
public:
    class Data : public Save::Record {
    public:
        Data() = default;
        explicit Data(std::string guidValue) : guid(std::move(guidValue)) {}

        const std::string& Guid() const { return guid; }
        const std::string& Value() const { return value; }
        void SetValue(std::string text) { value = std::move(text); }

        void VisitFields(Save::FieldVisitor& v) override {
            v.Field("guid", guid);
            v.Field("value", value);
        }

    private:
        std::string guid;
        std::string value;
    };

    // The value of the first entry with that identifier; "" when there is none.
    const std::string& GetData(std::string_view guid) const;
    // Sets the first entry with that identifier, appending one when there is none.
    void SetData(std::string_view guid, std::string data);

    const std::vector<Data>& Datas() const { return datas; }

    void VisitFields(Save::FieldVisitor& v) override { v.Field("datas", datas); }

protected:
    // A file that could not be read leaves no stale entries behind.
    void ResetData() override { datas.clear(); }
    // Entries without an identifier can belong to no element; they are dropped
    // (and reported) so later lookups and saves see only usable entries.
    void OnAfterLoad() override;

private:
    std::vector<Data> datas;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
