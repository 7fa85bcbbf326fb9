/*
 * Turns live object hierarchies into JSON in two passes. The first walks each hierarchy and gives
 * its objects, transforms and components local ids; the second walks it again and writes them out.
 * Both passes share one id table, which the field writer also holds by pointer, so numbering has
 * to be finished before writing starts and the table has to outlive the writer.
 */
#include "engine/scene/SceneWriter.h"

#include <unordered_map>

#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

class IdTable final : public ReferenceContext {
public:
    // An object with one extra component and one child gets 1, its transform 2, the component 3,
    // and the child object 4.
    void Number(const SceneObject& o) {
        Add(o);
        Add(*o.GetTransform());
        for (std::size_t i = 0; i < o.GetComponentCount(); ++i)
            if (const Component* c = o.GetComponentAt(i); c && c != o.GetTransform()) Add(*c);
        for (const Transform* child : o.GetTransform()->GetChildren()) Number(*child->GetSceneObject());
    }
    bool ResolveLocal(std::int64_t, const FieldType&, Ref<Object>&, std::string& error) override {
        error = "the writer does not read";
        return false;
    }
    std::optional<std::int64_t> LocalId(const Object& o) const override {
        auto it = m_ids.find(&o);
        if (it == m_ids.end()) return std::nullopt;
        return it->second;
    }

private:
    // A second Add of the same object changes nothing: emplace keeps the first id and the size
    // does not grow.
    void Add(const Object& o) { m_ids.emplace(&o, static_cast<std::int64_t>(m_ids.size() + 1)); }
    std::unordered_map<const Object*, std::int64_t> m_ids;
};

// Needs `o` and everything below it numbered in `ids` first, since the LocalId results are
// dereferenced unchecked. Default values (active, layer 0, no components, no children) are left
// out.
Json WriteObject(const SceneObject& o, const IdTable& ids, const FieldWriter& writer) {
    const TypeRegistry& registry = TypeRegistry::Global();
    Json out = Json::object();
    out["id"] = *ids.LocalId(o);
    out["name"] = o.GetName();
    if (!o.IsActiveSelf()) out["active"] = false;
    if (o.GetLayer() != 0) out["layer"] = o.GetLayer();

    const Transform* t = o.GetTransform();
    Json transform = Json::object();
    transform["id"] = *ids.LocalId(*t);
    if (t->IsRect()) transform["type"] = "RectTransform";
    // Transform fields are merged beside "id" and "type", while components nest theirs under
    // "fields".
    if (const TypeInfo* type = registry.TypeOf(*t)) {
        const Json fields = writer.WriteFields(*type, type->Instance(const_cast<Transform*>(t)));
        for (auto it = fields.begin(); it != fields.end(); ++it) transform[it.key()] = it.value();
    }
    out["transform"] = std::move(transform);

    Json components = Json::array();
    for (std::size_t i = 0; i < o.GetComponentCount(); ++i) {
        const Component* c = o.GetComponentAt(i);
        // The transform may also sit in the component list, but it has its own key above.
        if (!c || c == t) continue;
        const TypeInfo* type = registry.TypeOf(*c);
        if (!type) continue;  // unregistered classes cannot be read back either
        components.push_back(
            {{"id", *ids.LocalId(*c)},
             {"type", type->Name()},
             {"fields", writer.WriteFields(*type, type->Instance(const_cast<Component*>(c)))}});
    }
    if (!components.empty()) out["components"] = std::move(components);

    Json children = Json::array();
    for (const Transform* child : t->GetChildren())
        children.push_back(WriteObject(*child->GetSceneObject(), ids, writer));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace

Json WriteScene(const std::vector<SceneObject*>& roots) {
    IdTable ids;
    // Numbering all roots before writing lets a field in the first root refer to an object in a
    // later one.
    for (const SceneObject* r : roots)
        if (r) ids.Number(*r);
    const FieldWriter writer(&ids);
    Json objects = Json::array();
    for (const SceneObject* r : roots)
        if (r) objects.push_back(WriteObject(*r, ids, writer));
    return Json{{"objects", std::move(objects)}};
}

Json WriteTemplate(const SceneObject& root) {
    IdTable ids;
    ids.Number(root);
    const FieldWriter writer(&ids);
    return Json{{"root", WriteObject(root, ids, writer)}};
}

}  // namespace engine
