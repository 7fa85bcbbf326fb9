#pragma once
// Field lists of plain records, for the save files' JSON.
//
//   Record          a record that lists its serialized fields, in declaration order
//   FieldVisitor    what a record's field list is shown to (the JSON writer and reader)
//   FieldFlags      per-field options (NotLoaded: written, never read back)
//
// A record describes itself once:
//   void VisitFields(FieldVisitor& v) override {
//     v.Field("CurrentLevel", CurrentLevel);
//     v.Field("saveConfig", saveConfig, FieldFlags::NotLoaded);
//   }
// Writers only read the fields; readers assign them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace BrisvaneTools::Core::Save {

enum class FieldFlags : std::uint32_t { None = 0, NotLoaded = 1 };

class FieldVisitor;

class Record {
public:
    virtual ~Record() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;

protected:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
};

// A list of records seen element by element, so visitors need not know the type.
class RecordList {
public:
    virtual ~RecordList() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual Record& At(std::size_t index) = 0;
    // A fresh element, for checking a list's shape without touching the list.
    virtual std::unique_ptr<Record> NewElement() const = 0;
};

template <class R>
class RecordListOf final : public RecordList {
public:
    explicit RecordListOf(std::vector<R>& items) : m_items(items) {}
    std::size_t Size() const override { return m_items.size(); }
    void Resize(std::size_t size) override { m_items.resize(size); }
    Record& At(std::size_t index) override { return m_items[index]; }
    std::unique_ptr<Record> NewElement() const override { return std::make_unique<R>(); }

private:
    std::vector<R>& m_items;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, std::int32_t& value, FieldFlags flags = FieldFlags::None) = 0;
    virtual void Field(const char* name, float& value, FieldFlags flags = FieldFlags::None) = 0;
    virtual void Field(const char* name, bool& value, FieldFlags flags = FieldFlags::None) = 0;
    virtual void Field(const char* name, std::string& value, FieldFlags flags = FieldFlags::None) = 0;
    virtual void Field(const char* name, Record& nested, FieldFlags flags = FieldFlags::None) = 0;
    virtual void Field(const char* name, std::vector<std::int32_t>& values,
                       FieldFlags flags = FieldFlags::None) = 0;
    virtual void Field(const char* name, RecordList& list, FieldFlags flags = FieldFlags::None) = 0;

    // Enumerations travel as their 32-bit number. Readers may check the number
    // against the enumeration's registered members (enumType); by default it is
    // read as a plain integer.
    virtual void EnumField(const char* name, std::int32_t& value, const std::type_info& enumType,
                           FieldFlags flags) {
        (void)enumType;
        Field(name, value, flags);
    }
    virtual void EnumField(const char* name, std::vector<std::int32_t>& values,
                           const std::type_info& enumType, FieldFlags flags) {
        (void)enumType;
        Field(name, values, flags);
    }

    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& value, FieldFlags flags = FieldFlags::None) {
        auto raw = static_cast<std::int32_t>(value);
        EnumField(name, raw, typeid(E), flags);
        value = static_cast<E>(raw);
    }

    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* name, std::vector<E>& values, FieldFlags flags = FieldFlags::None) {
        std::vector<std::int32_t> raw;
        raw.reserve(values.size());
        for (E e : values) raw.push_back(static_cast<std::int32_t>(e));
        EnumField(name, raw, typeid(E), flags);
        values.clear();
        for (std::int32_t r : raw) values.push_back(static_cast<E>(r));
    }

    template <class R>
    requires std::is_base_of_v<Record, R>
    void Field(const char* name, std::vector<R>& items, FieldFlags flags = FieldFlags::None) {
        RecordListOf<R> list(items);
        Field(name, static_cast<RecordList&>(list), flags);
    }
};

}  // namespace BrisvaneTools::Core::Save
