/*
 * Copies an object hierarchy in two passes: first every object and component is made and recorded
 * in a map from original to copy, then the component fields are copied with references looked up
 * in that map. The public calls wrap this in a CreationBatch, set the pose while the root is still
 * inactive, restore the root's own active flag and finish the batch last. MatchingComponent finds
 * the counterpart of one component in a finished copy.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// The source hierarchy, listed before anything is made: the copy may be placed inside
// the original, and must not copy itself.
struct SourceNode {
    const SceneObject* object;
    int parent;  // index in the list; -1 for the root
};

void ListSubtree(const SceneObject& o, int parent, std::vector<SourceNode>& out) {
    // Taken before the push, so it is this object's own slot. A root with children A and B, where
    // A has a child C, lists as root(-1), A(0), C(1), B(0): a parent comes before its children.
    const int index = static_cast<int>(out.size());
    out.push_back({&o, parent});
    for (const Transform* child : o.GetTransform()->GetChildren())
        ListSubtree(*child->GetSceneObject(), index, out);
}

SceneObject* CloneNode(const SceneObject& src, Transform* parent, Scene* scene, CloneResult& out,
                       bool isRoot) {
    const TransformKind kind = src.GetTransform()->IsRect() ? TransformKind::Rect : TransformKind::Plain;
    SceneObject* dst = parent ? SceneObject::Create(src.GetName(), parent, kind)
                              : SceneObject::CreateIn(*scene, src.GetName(), kind);
    if (!dst) return nullptr;
    if (isRoot) {
        out.root = dst;
        out.rootActive = src.IsActiveSelf();
        // The root stays off while the copy is half built; the caller restores rootActive once
        // everything is in place.
        dst->SetActive(false);
    } else {
        dst->SetActive(src.IsActiveSelf());
    }
    dst->SetLayer(src.GetLayer());
    dst->GetTransform()->CopyFrom(*src.GetTransform());
    out.map[&src] = dst;
    // A reference may name the object or its transform, so both get an entry in the map.
    out.map[src.GetTransform()] = dst->GetTransform();

    const TypeRegistry& registry = TypeRegistry::Global();
    for (std::size_t i = 0; i < src.GetComponentCount(); ++i) {
        const Component* c = src.GetComponentAt(i);
        // The transform came with the new object and its values are copied above; adding it again
        // here would duplicate it.
        if (!c || c == src.GetTransform() || c->IsDestroyed()) continue;
        const TypeInfo* type = registry.TypeOf(*c);
        if (!type || !type->ComponentFactory()) {
            LogError("Instantiate: the component {} of '{}' has no registered class; the copy leaves it out",
                     typeid(*c).name(), src.GetName());
            continue;
        }
        Component* copy = type->AddTo(*dst);
        if (!copy) continue;
        copy->CopyFrom(*c);
        out.map[c] = copy;
        // Only components with a registered type reach this list, so the field pass can look the
        // type up again without a null check.
        out.components.emplace_back(c, copy);
    }
    return dst;
}

}  // namespace

bool CloneHierarchy(const SceneObject& original, Transform* parent, Scene* scene, CloneResult& out) {
    if (!parent && !scene) return false;
    std::vector<SourceNode> nodes;
    ListSubtree(original, -1, nodes);
    // Room for the object, its transform and one component per node; a hint only, since the map
    // grows when there are more.
    out.map.reserve(out.map.size() + nodes.size() * 3);
    out.components.reserve(out.components.size() + nodes.size() * 2);
    std::vector<SceneObject*> made(nodes.size(), nullptr);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const SourceNode& n = nodes[i];
        if (n.parent < 0) {
            made[i] = CloneNode(*n.object, parent, scene, out, true);
            // Without a root there is nothing to attach to, so the whole copy fails. A child that
            // could not be made only loses its own subtree, because its slot in the list of made
            // objects stays null.
            if (!made[i]) return false;
        } else if (SceneObject* p = made[static_cast<std::size_t>(n.parent)]) {
            made[i] = CloneNode(*n.object, p->GetTransform(), scene, out, false);
        }
    }
    const TypeRegistry& registry = TypeRegistry::Global();
    const ReferenceMap remap = [&out](Object* o) -> Object* {
        // References to objects outside the hierarchy, and null ones, are not in the map and come
        // back unchanged.
        auto it = out.map.find(o);
        return it == out.map.end() ? o : it->second;
    };
    // Runs only after all nodes exist, since a component on the first node may refer to one on the
    // last.
    for (auto& [src, dst] : out.components) {
        const TypeInfo* type = registry.TypeOf(*src);
        CopyFields(*type, type->Instance(const_cast<Component*>(src)), type->Instance(dst), &remap, registry);
    }
    return true;
}

Component* MatchingComponent(const SceneObject& original, const Component& component, SceneObject& copy) {
    // Walk the same child path in the copy, then take the component at the same index.
    std::vector<std::size_t> path;
    for (const Transform* t = component.GetTransform(); t && t != original.GetTransform();
         t = t->GetParent()) {
        // Reached a top-level transform without meeting the original's: the component is not in
        // that hierarchy.
        if (!t->GetParent()) return nullptr;
        const auto& siblings = t->GetParent()->GetChildren();
        path.push_back(
            static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    Transform* at = copy.GetTransform();
    // The path was gathered from the leaf upwards, so it is walked backwards: [0, 2] means child 2
    // of the root, then that one's child 0.
    for (auto it = path.rbegin(); it != path.rend() && at; ++it) at = at->GetChild(*it);
    if (!at) return nullptr;
    const SceneObject* from = component.GetSceneObject();
    std::size_t index = 0, nth = 0;
    for (; index < from->GetComponentCount(); ++index) {
        const Component* c = from->GetComponentAt(index);
        if (c == &component) break;
        // Counts earlier components of exactly the same class. For the second A in [A, B, A] the
        // rank is 1, which still finds it in a copy [A, A] that lacks B.
        if (typeid(*c) == typeid(component)) ++nth;
    }
    // Left-out components shift indices, so match by class and rank instead.
    for (std::size_t i = 0; i < at->GetSceneObject()->GetComponentCount(); ++i) {
        Component* c = at->GetSceneObject()->GetComponentAt(i);
        if (typeid(*c) == typeid(component) && nth-- == 0) return c;
    }
    return nullptr;
}

namespace {

// Copies `original` as "<name>(Clone)" under `parent` (or into the active scene), lets `place`
// set the copy's pose while nothing has run yet, then runs the creation steps of the copy.
template <class Place>
SceneObject* InstantiateWith(const SceneObject& original, Transform* parent, Place&& place) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        LogError("Instantiate(\"{}\") needs a running Runtime", original.GetName());
        return nullptr;
    }
    Scene* scene = parent ? nullptr : runtime->GetActiveScene();
    if (!parent && !scene) scene = &runtime->CreateScene("Untitled");
    // Opened before the first object is made, so the creation steps wait for Finish, after the
    // pose and active flag are set.
    CreationBatch batch;
    CloneResult clone;
    if (!CloneHierarchy(original, parent, scene, clone)) return nullptr;
    clone.root->SetName(original.GetName() + "(Clone)");
    place(*clone.root->GetTransform());
    clone.root->SetActive(clone.rootActive);
    batch.Finish();
    return clone.root;
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool keepWorldPosition) {
    // Read before copying; the lambda runs later, on the finished but still inactive copy.
    const Vector3 worldPosition = original.GetTransform()->GetPosition();
    const Quaternion worldRotation = original.GetTransform()->GetRotation();
    const Vector3 worldScale = original.GetTransform()->GetLossyScale();
    return InstantiateWith(original, parent, [&](Transform& t) {
        // The local values copied from the original already stand under the new parent.
        if (parent && !keepWorldPosition) return;
        t.SetPositionAndRotation(worldPosition, worldRotation);
        // Under a parent the copy keeps the original's world scale too, as SetParent keeping the
        // world placement does; a root copy keeps the local scale it was copied with.
        if (parent) t.SetLossyScale(worldScale);
    });
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    // Scale is not touched: the copy keeps the original's local scale, with or without a parent.
    return InstantiateWith(original, parent,
                           [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

}  // namespace engine
