// Sections: set-up and steps | bare objects | components and template instances |
// fields and overrides | references.
#include "engine/scene/SceneBuilder.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"

namespace engine {

namespace {

std::string EntryName(const Json& json, const char* fallback) {
    std::string name = fallback;
    if (json.is_object()) TryGetJson(json, "name", name);
    return name;
}

// Entries the object step will visit: the object and, unless it places a template, its
// children.
std::size_t CountEntries(const Json& json) {
    // An entry counts as one even when it is malformed, and a template entry counts as one
    // whatever it lists under "children", because CreateOne drops those. An object with a plain
    // child and a template child gives 3.
    std::size_t n = 1;
    if (!json.is_object() || FindJson(json, "template")) return n;
    if (const Json* children = FindJson(json, "children"); children && children->is_array())
        for (const Json& c : *children) n += CountEntries(c);
    return n;
}

}  // namespace

// The document is taken over by value because the pending and finished entries hold pointers into
// it; it must stay unchanged until Finish is done.
SceneBuilder::SceneBuilder(std::string file, Json document, Scene* scene, Transform* parent)
    : m_file(std::move(file)), m_doc(std::move(document)), m_scene(scene), m_parent(parent) {}

SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::Error(const std::string& object, const std::string& problem) {
    if (object.empty())
        LogError("{}: {}", m_file, problem);
    else
        LogError("{}: object '{}': {}", m_file, object, problem);
}

// Checks the document and queues its top-level entries; nothing is created yet. On false m_begun
// stays unset, so Build reports that it is done and Finish only marks the builder finished.
bool SceneBuilder::Begin() {
    // Parsed files are limited already; a document built in code is checked here,
    // since counting, copying and printing parts of it recurse.
    if (JsonDeeperThan(m_doc)) {
        Error("", "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels; the file is refused");
        return false;
    }
    std::vector<const Json*> roots;
    if (m_doc.is_object()) {
        // "objects" wins when both keys are present. An empty list is valid: it queues nothing and
        // Progress reports 1.
        if (const Json* list = FindJson(m_doc, "objects"); list && list->is_array()) {
            for (const Json& o : *list) roots.push_back(&o);
        } else if (const Json* root = FindJson(m_doc, "root"); root && root->is_object()) {
            roots.push_back(root);
        } else {
            Error("", "expected an \"objects\" list or a \"root\" object");
            return false;
        }
    } else {
        Error("", "expected a JSON object at the top");
        return false;
    }
    // New roots go after the children or scene roots that are already there, so their sibling
    // indices start at that count.
    int base = 0;
    if (Transform* p = m_parent.Get())
        base = static_cast<int>(p->GetChildCount());
    else if (m_scene)
        base = static_cast<int>(m_scene->GetRootCount());
    std::size_t entries = 0;
    // The queue is a stack, so pushing backwards makes the first root come off first. With 2
    // existing children and three new roots, the indices 4, 3, 2 are pushed and 2 is handled
    // first.
    for (std::size_t i = roots.size(); i-- > 0;) {
        m_pending.push_back({roots[i], m_parent, true, base + static_cast<int>(i)});
        entries += CountEntries(*roots[i]);
    }
    // Each entry is made, then given its components, then its fields.
    m_totalSteps = 3 * entries;
    m_begun = true;
    return true;
}

// Does at most `budget` steps and returns true once no work is left, or when there was none to
// begin with. The roots remain inactive even then; Finish must still be called to switch them on.
bool SceneBuilder::Build(std::size_t budget) {
    if (!m_begun || m_finished) return true;
    // One batch spans all the calls: it is resumed for the work here and suspended before control
    // goes back, so other objects created between two calls do not fall into it.
    if (!m_batch)
        m_batch = std::make_unique<CreationBatch>();
    else
        m_batch->Resume();
    const bool done = Work(budget);
    m_batch->Suspend();
    return done;
}

float SceneBuilder::Progress() const {
    if (m_finished || m_totalSteps == 0) return 1.0f;
    // Entries that fail drop out of the later phases, so the count may stay short of the total
    // until Finish sets it to 1. With 2 entries the total is 6, and 3 steps give 0.5.
    return std::min(1.0f, static_cast<float>(m_steps) / static_cast<float>(m_totalSteps));
}

// The steps in order; fields come after every component exists, so references may
// point forwards.
bool SceneBuilder::Work(std::size_t budget) {
    // Changing phase costs no budget but needs a pass with some left. With 2 entries Build(6) does
    // all six steps yet returns false; the next call with a budget above zero moves to Done and
    // returns true.
    while (budget > 0 && m_phase != Phase::Done) {
        if (m_phase == Phase::Objects) {
            if (m_pending.empty()) {
                m_phase = Phase::Components;
                m_next = 0;
                continue;
            }
            // A copy, not a reference: CreateOne pushes children onto the same vector, which may
            // move its elements.
            const Pending p = m_pending.back();
            m_pending.pop_back();
            CreateOne(p);
        } else if (m_phase == Phase::Components) {
            if (m_next == m_entries.size()) {
                m_phase = Phase::Fields;
                m_next = 0;
                continue;
            }
            // The reference holds because only CreateOne adds to m_entries, and that phase is
            // over.
            Entry& e = m_entries[m_next++];
            if (e.isInstance)
                CloneInstance(e);
            else
                AddComponents(e);
        } else {
            if (m_next == m_entries.size()) {
                m_phase = Phase::Done;
                continue;
            }
            // One reader serves all entries handled in this stretch. The inner loop counts its own
            // steps, and the continue after it skips the shared counting below.
            FieldReader reader(m_file, this);
            while (budget > 0 && m_next < m_entries.size()) {
                Entry& e = m_entries[m_next++];
                ReadEntryFields(e, reader);
                // Overrides come after the entry's own transform values, so an override that sets
                // the same field of the instance's root transform wins.
                if (e.isInstance) ApplyOverrides(e, reader);
                ++m_steps;
                --budget;
            }
            continue;
        }
        ++m_steps;
        --budget;
    }
    return m_phase == Phase::Done;
}

// ---------------------------------------------------------------- bare objects

void SceneBuilder::CreateOne(const Pending& p) {
    // Makes one plain object and queues its children, or just records a template entry for the
    // component phase. An entry refused here never reaches m_entries, so the later phases do not
    // see it.
    const Json& json = *p.json;
    if (!json.is_object()) {
        Error("", "an object entry must be a JSON object");
        return;
    }
    Transform* parent = p.parent.Get();
    if (!p.root && !parent) return;  // the parent could not be made
    Entry e{&json, {}, p.root, true, false, p.siblingIndex, p.parent, {}, {}, {}};
    TryGetJson(json, "active", e.intendedActive);

    if (const Json* tmpl = FindJson(json, "template")) {
        e.isInstance = true;
        if (!tmpl->is_string()) {
            Error(EntryName(json, "?"), "\"template\" needs a path");
            return;
        }
        e.templatePath = tmpl->get<std::string>();
        if (FindJson(json, "children"))
            Error(EntryName(json, e.templatePath.c_str()),
                  "a template instance takes no \"children\"; they are left out");
        // No object yet: CloneInstance makes it after all plain objects exist, which is why the
        // entry carries its parent and sibling index along.
        m_entries.push_back(std::move(e));
        return;
    }

    const std::string name = EntryName(json, "SceneObject");
    TransformKind kind = TransformKind::Plain;
    const Json* transform = FindJson(json, "transform");
    if (transform && transform->is_object()) {
        std::string typeName = "Transform";
        TryGetJson(*transform, "type", typeName);
        if (typeName == "RectTransform")
            kind = TransformKind::Rect;
        else if (typeName != "Transform")
            Error(name, "unknown transform type '" + typeName + "'; a plain Transform is used");
    }
    // A root whose given parent has gone falls back to the scene; with no scene either, the entry
    // is dropped without a message.
    SceneObject* o = parent ? SceneObject::Create(name, parent, kind)
                            : (m_scene ? SceneObject::CreateIn(*m_scene, name, kind) : nullptr);
    if (!o) return;
    // Roots stay off until Finish, so nothing below them is active in the meantime. Children can
    // therefore take their own flag at once.
    o->SetActive(p.root ? false : e.intendedActive);
    ReadLayer(json, *o);
    RegisterId(json, o, name);
    // The transform may carry an id of its own, so that references can name it apart from its
    // object.
    if (transform && transform->is_object()) RegisterId(*transform, o->GetTransform(), name);
    e.object = Ref<SceneObject>(o);

    if (const Json* children = FindJson(json, "children")) {
        if (!children->is_array()) {
            Error(name, "\"children\" must be a list");
        } else {
            // Pushed backwards so the first child is handled first, together with its whole
            // subtree, before the second. Plain siblings thus get their order from creation; the
            // index stored here matters only for template instances.
            for (std::size_t i = children->size(); i-- > 0;)
                m_pending.push_back(
                    {&(*children)[i], Ref<Transform>(o->GetTransform()), false, static_cast<int>(i)});
        }
    }
    m_entries.push_back(std::move(e));
}

void SceneBuilder::ReadLayer(const Json& json, SceneObject& o) {
    const Json* value = FindJson(json, "layer");
    if (!value) return;
    const std::optional<std::int32_t> layer = Int32Of(*value, true);
    // A bad layer is reported and the object keeps the one it has, for an instance the layer
    // copied from the template.
    if (!layer || *layer < 0 || *layer > 31) {
        Error(o.GetName(), "\"layer\" must be an integer 0..31, got " + DumpShort(*value));
        return;
    }
    o.SetLayer(*layer);
}

void SceneBuilder::RegisterId(const Json& json, Object* o, const std::string& objectName) {
    const Json* id = FindJson(json, "id");
    if (!id) return;
    if (!id->is_number_integer()) {
        Error(objectName, "an \"id\" must be an integer");
        return;
    }
    const std::int64_t value = id->get<std::int64_t>();
    // The first holder keeps the id. The second object stays in the scene but cannot be referred
    // to by it, and LocalId finds nothing for it.
    if (m_ids.count(value)) {
        Error(objectName, "the id " + std::to_string(value) + " is used twice; the second use is ignored");
        return;
    }
    m_ids[value] = Ref<Object>(o);
    // The reverse lookup for LocalId, keyed by the object's handle; both maps must be filled
    // together.
    m_idOf[o->GetHandle().Key()] = value;
}

// ---------------------------------------------------------------- components and instances

void SceneBuilder::Finish() {
    // Does whatever Build has left, switches the roots on and closes the batch. It may be called
    // without any Build before it, and a second call does nothing.
    if (m_finished) return;
    if (!m_begun) {  // nothing to build (or the document was refused)
        m_finished = true;
        return;
    }
    if (!m_batch)
        m_batch = std::make_unique<CreationBatch>();
    else
        m_batch->Resume();
    // With this budget the work runs to the end; if Build already got there, the call returns at
    // once.
    Work(SIZE_MAX);
    // Set before the roots are switched on, so a Build or Finish call made from then on returns
    // immediately.
    m_finished = true;
    m_roots.clear();
    for (Entry& e : m_entries) {
        SceneObject* o = e.object.Get();
        // Instances whose template did not load have no object, and nested entries already carry
        // their active flag.
        if (!o || !e.root) continue;
        m_roots.push_back(o);
        // Every root gets its flag while the batch is still open; only then does the batch finish,
        // so no root's creation steps run before the other roots are switched on.
        o->SetActive(e.intendedActive);
    }
    m_batch->Finish();
}

// Adds the listed components without reading their fields, which wait until every entry has its
// components. A faulty item is reported and skipped, and the rest are still added.
void SceneBuilder::AddComponents(Entry& e) {
    SceneObject* o = e.object.Get();
    if (!o) return;
    const Json* list = FindJson(*e.json, "components");
    if (!list) return;
    if (!list->is_array()) {
        Error(o->GetName(), "\"components\" must be a list");
        return;
    }
    const TypeRegistry& registry = TypeRegistry::Global();
    const TypeInfo* componentType = registry.Find<Component>();
    const TypeInfo* transformType = registry.Find<Transform>();
    for (const Json& c : *list) {
        std::string typeName;
        if (!c.is_object() || !TryGetJson(c, "type", typeName)) {
            Error(o->GetName(), "a component entry needs a \"type\"");
            continue;
        }
        const TypeInfo* type = registry.Find(typeName);
        if (!type) {
            Error(o->GetName(), "unknown component type '" + typeName + "'");
            continue;
        }
        // If Component itself is not registered, no class can pass and each item is refused here.
        if (!componentType || !type->IsA(*componentType)) {
            Error(o->GetName(), "'" + typeName + "' is not a component class");
            continue;
        }
        // Transform classes are components too and would pass the test above, but the object got
        // its transform when it was made.
        if (transformType && type->IsA(*transformType)) {
            Error(o->GetName(), "the transform is described by \"transform\", not as a component");
            continue;
        }
        if (!type->ComponentFactory()) {
            Error(o->GetName(), "'" + typeName + "' cannot be created (abstract class)");
            continue;
        }
        Component* made = type->AddTo(*o);
        if (!made) {
            Error(o->GetName(), "could not add a " + typeName);
            continue;
        }
        RegisterId(c, made, o->GetName());
        // Keeps the JSON item beside the component it produced, so the field phase need not match
        // them up again after skipped items.
        e.components.emplace_back(&c, Ref<Component>(made));
    }
}

// Copies the template under the entry's parent and then applies the entry's own name, active flag
// and layer. Its transform values and overrides follow in the field phase.
void SceneBuilder::CloneInstance(Entry& e) {
    const std::string shown = EntryName(*e.json, e.templatePath.c_str());
    std::string problem;
    SceneObject* tmpl = Templates::Load(e.templatePath, &problem);
    if (!tmpl) {
        Error(shown, "template '" + e.templatePath + "': " + problem + "; the instance is left out");
        return;
    }
    Transform* parent = e.parent.Get();
    if (!e.root && !parent) return;
    CloneResult clone;
    // Either the parent or the scene is passed, not both: a parent already decides where the copy
    // goes.
    if (!CloneHierarchy(*tmpl, parent, parent ? nullptr : m_scene, clone)) return;
    SceneObject* o = clone.root;
    o->SetName(EntryName(*e.json, tmpl->GetName().c_str()));
    // The template root's own flag is the default, and "active" in the entry replaces it. A root
    // instance only stores the result, for Finish to apply.
    bool active = clone.rootActive;
    TryGetJson(*e.json, "active", active);
    e.intendedActive = active;
    if (!e.root) o->SetActive(active);
    ReadLayer(*e.json, *o);
    // The copy arrives after its plain siblings. For children [A, template, B], A and B already
    // sit at 0 and 1; moving the copy to index 1 puts it between them and B becomes 2.
    o->GetTransform()->SetSiblingIndex(e.siblingIndex);
    e.object = Ref<SceneObject>(o);
    // Kept for ApplyOverrides, which knows targets as template objects and needs their copies.
    e.cloneMap = std::move(clone.map);
    // Only the instance's root object gets an id of this file. Objects inside the copy are
    // addressed by the template's ids, through overrides.
    RegisterId(*e.json, o, o->GetName());
}

// ---------------------------------------------------------------- fields and overrides

void SceneBuilder::ReadTransform(SceneObject& o, const Json& transform, FieldReader& reader) {
    if (!transform.is_object()) {
        Error(o.GetName(), "\"transform\" must be an object");
        return;
    }
    // "id" and "type" were used when the object was made and are not fields; left in, they would
    // be handed to the reader as field names.
    Json values = Json::object();
    for (auto it = transform.begin(); it != transform.end(); ++it)
        if (it.key() != "id" && it.key() != "type") values[it.key()] = it.value();
    if (values.empty()) return;
    Transform* t = o.GetTransform();
    if (const TypeInfo* type = TypeRegistry::Global().TypeOf(*t))
        reader.ReadFields(*type, type->Instance(t), values);
}

void SceneBuilder::ReadEntryFields(Entry& e, FieldReader& reader) {
    SceneObject* o = e.object.Get();
    if (!o) return;
    reader.SetObject(o->GetName());
    if (const Json* t = FindJson(*e.json, "transform")) ReadTransform(*o, *t, reader);
    for (auto& [json, ref] : e.components) {
        Component* c = ref.Get();
        const Json* fields = FindJson(*json, "fields");
        // Skips components that are gone by now and items without "fields", which keep the values
        // they were created with.
        if (!c || !fields) continue;
        const TypeInfo* type = TypeRegistry::Global().TypeOf(*c);
        reader.ReadFields(*type, type->Instance(c), *fields);
    }
}

// Each target goes through two lookups: the id leads to an object in the template, and the clone
// map leads from there to its copy in this instance. A bad override is reported and the next one
// is tried.
void SceneBuilder::ApplyOverrides(Entry& e, FieldReader& reader) {
    SceneObject* o = e.object.Get();
    const Json* list = FindJson(*e.json, "overrides");
    if (!o || !list) return;
    if (!list->is_array()) {
        Error(o->GetName(), "\"overrides\" must be a list");
        return;
    }
    // When there is no id table, every well-formed override ends in the unknown-target message
    // below.
    const auto* ids = Templates::Ids(e.templatePath);
    const TypeRegistry& registry = TypeRegistry::Global();
    for (const Json& ov : *list) {
        long long target = 0;
        if (!ov.is_object() || !TryGetJson(ov, "target", target)) {
            Error(o->GetName(), "an override needs a \"target\" id of the template");
            continue;
        }
        Object* inTemplate = nullptr;
        if (ids)
            if (auto it = ids->find(target); it != ids->end()) inTemplate = it->second.Get();
        auto mapped = inTemplate ? e.cloneMap.find(inTemplate) : e.cloneMap.end();
        if (mapped == e.cloneMap.end()) {
            Error(o->GetName(), "override target " + std::to_string(target) + " is not an id of template '" +
                                    e.templatePath + "'");
            continue;
        }
        Object* copy = mapped->second;
        if (auto* so = dynamic_cast<SceneObject*>(copy)) {
            std::string componentName;
            if (TryGetJson(ov, "component", componentName)) {
                const TypeInfo* wanted = registry.Find(componentName);
                // Cleared so that a failed search shows as null. The first component of the named
                // class or a class derived from it is taken; an unregistered name matches none.
                copy = nullptr;
                for (Component* c : so->GetAllComponents()) {
                    const TypeInfo* t = registry.TypeOf(*c);
                    if (wanted && t && t->IsA(*wanted)) {
                        copy = c;
                        break;
                    }
                }
                if (!copy) {
                    Error(so->GetName(), "override: no component '" + componentName + "' on this object");
                    continue;
                }
            } else {
                bool active = so->IsActiveSelf();
                if (TryGetJson(ov, "active", active)) {
                    if (so == o)
                        e.intendedActive = active;
                    else
                        so->SetActive(active);
                }
                std::string name;
                if (TryGetJson(ov, "name", name)) so->SetName(name);
                if (FindJson(ov, "fields"))
                    Error(so->GetName(), "override of fields needs a \"component\" or a component id");
                continue;
            }
        }
        const Json* fields = FindJson(ov, "fields");
        if (!fields) continue;
        // The clone map holds only scene objects and components, transforms included. Scene
        // objects were dealt with above or replaced by one of their components, so the cast is
        // valid.
        auto* c = static_cast<Component*>(copy);
        const TypeInfo* type = registry.TypeOf(*c);
        if (!type) continue;
        reader.SetObject(c->GetSceneObject() ? c->GetSceneObject()->GetName() : o->GetName());
        reader.ReadFields(*type, type->Instance(c), *fields);
    }
}

// ---------------------------------------------------------------- references

Object* SceneBuilder::Fit(Object* o, const FieldType& type) {
    if (!o) return nullptr;
    if (type.accepts(o)) return o;
    SceneObject* so = dynamic_cast<SceneObject*>(o);
    if (!so)
        if (auto* c = dynamic_cast<Component*>(o)) so = c->GetSceneObject();
    if (!so) return nullptr;
    if (type.accepts(so)) return so;
    for (Component* c : so->GetAllComponents())
        if (type.accepts(c)) return c;
    return nullptr;
}

bool SceneBuilder::ResolveLocal(std::int64_t id, const FieldType& type, Ref<Object>& out,
                                std::string& error) {
    auto it = m_ids.find(id);
    // An id whose object has been destroyed since is reported like one that was never there.
    Object* o = it == m_ids.end() ? nullptr : it->second.Get();
    if (!o) {
        error = "no object with id " + std::to_string(id) + " in this file";
        return false;
    }
    Object* fit = Fit(o, type);
    if (!fit) {
        error = "the object with id " + std::to_string(id) + " has nothing of the field's class";
        return false;
    }
    // Written only on success; both failures leave `out` as it was and explain themselves in
    // `error`.
    out = Ref<Object>(fit);
    return true;
}

std::optional<std::int64_t> SceneBuilder::LocalId(const Object& o) const {
    auto it = m_idOf.find(o.GetHandle().Key());
    // Objects without an "id" in this file have no entry, nor do the parts inside a template
    // instance.
    if (it == m_idOf.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
