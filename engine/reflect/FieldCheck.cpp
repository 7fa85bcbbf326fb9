// Sections: instances | sample values | the check.
#include "engine/reflect/FieldCheck.h"

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Serializer.h"

namespace engine {

namespace {

// ---------------------------------------------------------------- instances

// Owns whatever the check builds and frees it at the end.
class Workshop : public ReferenceContext {
public:
    explicit Workshop(const TypeRegistry& registry) : m_registry(registry) {}
    // Scene objects can only be destroyed while a runtime exists, and one that has already gone is
    // skipped. The objects in m_objects free themselves after this body.
    ~Workshop() override {
        if (Runtime::Current())
            for (auto& o : m_sceneObjects)
                if (SceneObject* so = o.Get()) DestroyImmediate(*so);
        // Records are held as untyped pointers, so the type that created each one has to destroy
        // it.
        for (auto& [type, p] : m_records) type->DestroyRecord(p);
    }

    // A fresh instance in root form, or nullptr when the class cannot be built alone.
    void* Make(const TypeInfo& type) {
        // How an instance is built depends on the category: records and objects stand alone, while
        // components and assets need a runtime and a scene object to sit on.
        switch (type.Category()) {
            case TypeCategory::Record: {
                void* p = type.CreateRecord();
                if (p) m_records.emplace_back(&type, p);
                return p;
            }
            case TypeCategory::Object: {
                if (!type.ObjectFactory()) return nullptr;
                m_objects.push_back(type.ObjectFactory()());
                return type.Instance(m_objects.back().get());
            }
            case TypeCategory::Component:
            case TypeCategory::Asset: {
                if (!type.ComponentFactory() || !Runtime::Current()) return nullptr;
                // Transforms come with their object: try both kinds of object.
                for (TransformKind kind : {TransformKind::Plain, TransformKind::Rect}) {
                    SceneObject* o = SceneObject::Create("FieldCheck", nullptr, kind);
                    if (!o) return nullptr;
                    // Stored at once, so the object is freed whichever way the loop ends.
                    m_sceneObjects.emplace_back(o);
                    if (m_registry.TypeOf(*o->GetTransform()) == &type)
                        return type.Instance(o->GetTransform());
                    const TypeInfo* transform = m_registry.Find<Transform>();
                    // A transform class is not added as a component; the loop moves on to the
                    // other kind of object. For RectTransform the plain object fails the
                    // comparison above, and the second object, made with the Rect kind, passes it.
                    if (transform && type.IsA(*transform)) continue;
                    if (Component* c = type.AddTo(*o)) return type.Instance(c);
                    return nullptr;
                }
                return nullptr;
            }
        }
        return nullptr;
    }

    // Something a reference field of this type may hold, made on demand.
    Object* TargetFor(const FieldType& field) {
        // Reusing an earlier target means that fields accepting the same object share one sample.
        for (Object* o : m_targets)
            if (field.accepts(o)) return o;
        if (Runtime::Current()) {
            SceneObject* so = SceneObject::Create("FieldCheckTarget");
            m_sceneObjects.emplace_back(so);
            if (field.accepts(so)) return Keep(so);
            if (field.accepts(so->GetTransform())) return Keep(so->GetTransform());
        }
        // Last resort: find the registered type the field points to, then try the concrete types
        // that count as it until one can be built and is accepted.
        for (const TypeInfo* t : m_registry.All()) {
            if (t->CppType() != field.targetType) continue;
            for (const TypeInfo* candidate : m_registry.All()) {
                if (!candidate->IsA(*t) || candidate->IsAbstract() ||
                    candidate->Category() == TypeCategory::Record)
                    continue;
                if (void* p = Make(*candidate)) {
                    Object* o = static_cast<Object*>(p);
                    if (field.accepts(o)) return Keep(o);
                }
            }
        }
        return nullptr;
    }

    bool ResolveLocal(std::int64_t id, const FieldType& type, Ref<Object>& out, std::string& error) override {
        // The range is tested before the index is used, and the type after it, so an id for an
        // object of the wrong type fails as well.
        if (id < 0 || static_cast<std::size_t>(id) >= m_targets.size() || !type.accepts(m_targets[id])) {
            error = "unknown sample id";
            return false;
        }
        out = Ref<Object>(m_targets[static_cast<std::size_t>(id)]);
        return true;
    }
    // The id of a target is its index in m_targets, the same number ResolveLocal() turns back into
    // the object.
    std::optional<std::int64_t> LocalId(const Object& o) const override {
        for (std::size_t i = 0; i < m_targets.size(); ++i)
            if (m_targets[i] == &o) return static_cast<std::int64_t>(i);
        return std::nullopt;
    }

private:
    Object* Keep(Object* o) {
        m_targets.push_back(o);
        return o;
    }
    const TypeRegistry& m_registry;
    std::vector<std::unique_ptr<Object>> m_objects;
    std::vector<Ref<SceneObject>> m_sceneObjects;
    std::vector<std::pair<const TypeInfo*, void*>> m_records;
    // Not owning: the objects belong to the lists above. Entries are only ever appended, because
    // moving or removing one would change ids already written to JSON.
    std::vector<Object*> m_targets;
};

// ---------------------------------------------------------------- sample values

// A value of the same kind unlike `current`.
Value Altered(const FieldType& type, const Value& current, const TypeRegistry& registry, Workshop& shop) {
    switch (type.kind) {
        case FieldKind::Bool:
            // A missing value counts as false, so it becomes true.
            return Value(!(current.Get<bool>() && *current.Get<bool>()));
        case FieldKind::Int:
            return Value((current.Get<std::int32_t>() ? *current.Get<std::int32_t>() : 0) + 7);
        case FieldKind::Float:
            return Value((current.Get<float>() ? *current.Get<float>() : 0.0f) + 1.5f);
        case FieldKind::String:
            return Value((current.Get<std::string>() ? *current.Get<std::string>() : "") + "~check");
        case FieldKind::Enum: {
            const std::int32_t now = current.Get<std::int32_t>() ? *current.Get<std::int32_t>() : 0;
            // Takes the first member whose value differs from the current one. An enum that is
            // unregistered, or has no other value, falls through to now + 1.
            if (const EnumInfo* e = registry.FindEnum(type.cppType))
                for (const auto& [name, v] : e->members)
                    if (v != now) return Value(v);
            return Value(now + 1);
        }
        case FieldKind::Vector2:
            // The vector, quaternion and colour cases read the value without a test, so it must
            // already hold that kind. The step differs for each axis, so swapped axes show up too.
            return Value(*current.Get<Vector2>() + Vector2{1, 2});
        case FieldKind::Vector3:
            return Value(*current.Get<Vector3>() + Vector3{1, 2, 3});
        case FieldKind::Vector4:
            return Value(*current.Get<Vector4>() + Vector4{1, 2, 3, 4});
        case FieldKind::Quaternion:
            // Multiplying by a rotation gives another rotation, which adding to the components
            // would not.
            return Value(Quaternion::Euler(10, 20, 30) * *current.Get<Quaternion>());
        case FieldKind::Color: {
            const Color c = *current.Get<Color>();
            // Halving before adding keeps components from 0 to 1 inside that range, with a
            // different offset for each of red, green and blue: opaque white becomes (0.625, 0.75,
            // 0.875, 0.5).
            return Value(Color{c.r * 0.5f + 0.125f, c.g * 0.5f + 0.25f, c.b * 0.5f + 0.375f, c.a * 0.5f});
        }
        case FieldKind::Curve:
            return Value(AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 0.75f));
        case FieldKind::Reference:
            return Value(Ref<Object>(shop.TargetFor(type)));
        case FieldKind::Sprite:
        case FieldKind::Font: {
            // Another known name: an unknown one would only test the warning.
            const std::string now = current.Get<std::string>() ? *current.Get<std::string>() : "";
            for (const std::string& name : type.choices())
                if (name != now) return Value(name);
            // With no other name to choose from, the field keeps its value.
            return current;
        }
        default:
            return current;
    }
}

// Declared ahead because Fill() and FillFields() call each other for nested records.
void Fill(const FieldType& type, void* address, const TypeRegistry& registry, Workshop& shop, int depth);

void FillFields(const TypeInfo& type, void* instance, const TypeRegistry& registry, Workshop& shop,
                int depth) {
    for (const FieldInfo* f : type.Fields()) {
        // Fields that are not serialized are left at their defaults.
        if (!f->serialized) continue;
        // A property is changed through its getter and setter, while a plain field is handed over
        // by address so that lists and records can be filled in place.
        if (f->IsProperty())
            f->Set(instance, Altered(*f->type, f->Get(instance), registry, shop));
        else
            Fill(*f->type, f->Address(instance), registry, shop, depth);
    }
}

void Fill(const FieldType& type, void* address, const TypeRegistry& registry, Workshop& shop, int depth) {
    switch (type.kind) {
        case FieldKind::List:
            // Stops types that contain themselves. A record holding a list of its own type goes
            // list 0, record 1, list 2, record 3, and the list at depth 4 is left as it is.
            if (depth > 3) return;
            // Two elements rather than one, so that losing or mixing up later elements is noticed.
            type.resize(address, 2);
            for (std::size_t i = 0; i < 2; ++i)
                Fill(*type.element, type.at(address, i), registry, shop, depth + 1);
            return;
        case FieldKind::Record:
            // A record type the registry does not know is left unchanged.
            if (const TypeInfo* record = registry.Find(type.cppType); record && depth <= 3)
                FillFields(*record, address, registry, shop, depth + 1);
            return;
        // The sample call carries a constant argument, so the target, the method name and the
        // argument are all put to the test. Without a target no call is added.
        case FieldKind::EventList: {
            // A scene object's registered SetActive serves as the sample call.
            if (Object* target = shop.TargetFor(FieldTypeOf<Ref<SceneObject>>()))
                type.asEventList(address)->AddPersistentCall({Ref<Object>(target), "SetActive", Value(true)});
            return;
        }
        default:
            type.set(address, Altered(type, type.get(address), registry, shop));
    }
}

}  // namespace

// ---------------------------------------------------------------- the check

std::vector<std::string> CheckFieldRoundTrip(const TypeInfo& type, const TypeRegistry& registry) {
    std::vector<std::string> problems;
    Workshop shop(registry);
    void* fresh = shop.Make(type);
    void* sample = shop.Make(type);
    // A class that cannot be built alone gives an empty list, so an empty result can also mean
    // that nothing was checked.
    if (!fresh || !sample) return problems;
    FillFields(type, sample, registry, shop, 0);

    // The workshop is the reference context for writing and reading alike, which is what lets
    // sample references survive the trip as ids.
    const FieldWriter writer(&shop, registry);
    const Json defaults = writer.WriteFields(type, fresh);
    const Json saved = writer.WriteFields(type, sample);
    // Equal JSON on both sides means the altered value never arrived. If a setter limits a float
    // to its default of 1, the 2.5 it is given comes back as 1 and is reported.
    for (auto it = saved.begin(); it != saved.end(); ++it)
        if (defaults.contains(it.key()) && defaults[it.key()] == it.value())
            problems.push_back(type.Name() + "." + it.key() + ": a new value did not take (" +
                               DumpCompact(it.value()) + ")");

    // Walks the saved keys only: a key missing from the other side is reported as "nothing", while
    // an extra one there goes unmentioned.
    auto compare = [&](const Json& other, const char* what) {
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            const Json* got = FindJson(other, it.key());
            if (!got || *got != it.value())
                problems.push_back(type.Name() + "." + it.key() + ": " + what + " (expected " +
                                   DumpCompact(it.value()) + ", got " +
                                   (got ? DumpCompact(*got) : std::string("nothing")) + ")");
        }
    };

    // Loading goes into another new instance, so a field the reader misses still shows its default
    // instead of the sample value.
    void* loaded = shop.Make(type);
    FieldReader reader("field check of " + type.Name(), &shop, registry);
    reader.ReadFields(type, loaded, saved);
    // The comparison below runs even after read errors, so the fields affected are named as well.
    if (reader.ErrorCount() > 0) problems.push_back(type.Name() + ": its own saved fields do not load back");
    compare(writer.WriteFields(type, loaded), "lost in save and load");

    // Copying is tested apart from save and load: the values go straight from sample to copy, and
    // JSON serves only to compare the result.
    void* copy = shop.Make(type);
    CopyFields(type, sample, copy, nullptr, registry);
    compare(writer.WriteFields(type, copy), "not copied");
    return problems;
}

}  // namespace engine
