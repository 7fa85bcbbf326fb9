#pragma once
// Type-erased attributes on fields, methods and classes. Any module defines its
// own attribute types (plain structs); the registry only stores and finds them.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class Attribute {
public:
    template <class A>
    Attribute(A value)  // NOLINT: implicit on purpose, so `{.attributes = {X(1)}}` reads well
        : m_type(typeid(A)), m_value(std::make_shared<const A>(std::move(value))) {}

    std::type_index Type() const { return m_type; }
    template <class A>
    const A* As() const {
        return m_type == typeid(A) ? static_cast<const A*>(m_value.get()) : nullptr;
    }

private:
    std::type_index m_type;
    std::shared_ptr<const void> m_value;
};

class AttributeList {
public:
    AttributeList() = default;
    AttributeList(std::initializer_list<Attribute> items) : m_items(items) {}

    void Add(Attribute a) { m_items.push_back(std::move(a)); }
    bool Empty() const { return m_items.empty(); }
    const std::vector<Attribute>& Items() const { return m_items; }

    // First attribute of type A, or nullptr.
    template <class A>
    const A* Find() const {
        for (const auto& a : m_items)
            if (const A* p = a.As<A>()) return p;
        return nullptr;
    }
    template <class A>
    std::vector<const A*> FindAll() const {
        std::vector<const A*> out;
        for (const auto& a : m_items)
            if (const A* p = a.As<A>()) out.push_back(p);
        return out;
    }
    template <class A>
    bool Has() const {
        return Find<A>() != nullptr;
    }

private:
    std::vector<Attribute> m_items;
};

}  // namespace engine
