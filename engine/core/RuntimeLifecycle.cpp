// Creation, activation and destruction of scene objects and components.
//   creation      NewObject, Attach, RunCreation, CreationBatch
//   activation    Reconcile (one component), RefreshActivity (a subtree)
//   destruction   Destroy (deferred), DestroyImmediate, the graveyard
//   scenes        root lists and moving objects between scenes
//
// Callbacks may create, activate, deactivate or destroy anything. So every pass works on a
// snapshot of Refs and re-reads the current state before each call; objects are freed only
// when the outermost destruction is done.

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/log/GameCode.h"
#include "engine/log/Log.h"

namespace engine {

// ---- creation ----

SceneObject* Runtime::NewObject(std::string name, Scene& scene, Transform* parent, TransformKind kind) {
    // A bare new is needed here because the SceneObject constructor is private and Runtime is its
    // friend; std::make_unique could not reach it.
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
    SceneObject* o = object.get();
    // The object remembers its own slot in m_objects, so ReapGraveyard can free it by swap and pop
    // without a search. Code that reorders m_objects must update this index.
    o->m_storageIndex = m_objects.size();
    m_objects.push_back(std::move(object));

    std::unique_ptr<Transform> transform;
    if (kind == TransformKind::Rect)
        transform = std::make_unique<RectTransform>();
    else
        transform = std::make_unique<Transform>();
    o->m_transform = transform.get();
    transform->m_parent = parent;
    if (parent)
        parent->m_children.PushBack(o->m_transform);
    else
        scene.m_roots.PushBack(o->m_transform);
    // A new object has m_activeSelf true, so its state is simply its parent's, and a root starts
    // active. This must be set before Attach, which reads it to decide whether creation runs now.
    o->m_activeInHierarchy = parent ? parent->GetSceneObject()->m_activeInHierarchy : true;
    // The transform is attached first and so becomes m_components[0], the slot UseRectTransform
    // later replaces. Parent and sibling links are already in place, so creation callbacks see the
    // object in its hierarchy.
    Attach(*o, std::move(transform));
    return o;
}

// Takes ownership, then picks one of three paths: with a batch open the component waits for it, on
// an active object creation runs now, and on an inactive object nothing runs until RefreshActivity
// turns the object on.
Component* Runtime::Attach(SceneObject& object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_sceneObject = &object;
    object.m_components.push_back(std::move(component));
    if (InBatch()) {
        JoinBatch(*c);
        return c;
    }
    if (object.m_activeInHierarchy) {
        std::vector<Ref<Component>> one{Ref<Component>(c)};
        RunCreation(one);
    }
    return c;
}

// Works in two passes over the sorted list: the OnCreate calls come first, then Reconcile delivers
// OnEnable. An OnEnable can therefore rely on the other components of the same list having had
// their creation step, if they were eligible for it.
void Runtime::RunCreation(std::vector<Ref<Component>>& components) {
    HoldFrees hold(*this);
    // The order is read once per component before sorting, so the comparison sees fixed values.
    // Orders 5, -10, 0 run as -10, 0, 5; equal orders keep their place in the list, and a dead ref
    // counts as 0.
    for (Ref<Component>& ref : components)
        if (Component* c = ref.Get()) c->m_order = c->ExecutionOrder();
    std::stable_sort(components.begin(), components.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) {
                         const Component* ca = a.Get();
                         const Component* cb = b.Get();
                         return (ca ? ca->m_order : 0) < (cb ? cb->m_order : 0);
                     });
    for (Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // Checked right before each call, because an earlier OnCreate in this loop may have
        // destroyed this component, switched its object off or put it in another batch.
        if (!c || c->m_createRan || c->m_destroyed || c->m_batchPending) continue;
        if (!c->m_sceneObject->m_activeInHierarchy) continue;
        // Set before the call: if OnCreate switches its object off and on again, the nested
        // RunCreation must not call OnCreate a second time.
        c->m_createRan = true;
        CallGameCode(typeid(*c), "OnCreate", [c] { c->OnCreate(); });
    }
    // Components skipped above still have m_createRan false or another blocking flag, so Reconcile
    // does not enable them.
    for (Ref<Component>& ref : components)
        if (Component* c = ref.Get()) Reconcile(*c);
}

// Needs an open batch, since it appends to the innermost one. The pending flag keeps a component
// from being queued twice, for example when it was made in a batch and its object is then switched
// off and on.
void Runtime::JoinBatch(Component& c) {
    if (c.m_batchPending) return;
    c.m_batchPending = true;
    m_batches.back()->push_back(Ref<Component>(&c));
}

CreationBatch::CreationBatch() : m_runtime(Runtime::Current()) {
    if (!m_runtime) {
        LogError("CreationBatch needs a running Runtime");
        return;
    }
    m_open = true;
    // The runtime stores the address of m_components, so this batch must stay at the same address
    // while it is on the stack.
    m_runtime->m_batches.push_back(&m_components);
}

void CreationBatch::Finish() {
    if (!m_open) return;
    m_open = false;
    auto& stack = m_runtime->m_batches;
    // Removed by value, not popped, so batches may end in any order and a suspended one, already
    // off the stack, is no problem. It leaves before RunCreation so that objects made by the
    // callbacks do not join a batch that is ending.
    stack.erase(std::remove(stack.begin(), stack.end(), &m_components), stack.end());
    // The flags must be cleared before RunCreation, which skips pending components and would
    // otherwise leave them uncreated.
    for (Ref<Component>& ref : m_components)
        if (Component* c = ref.Get()) c->m_batchPending = false;
    m_runtime->RunCreation(m_components);
    m_components.clear();
}

// Takes the batch off the stack but keeps it open: components already collected stay pending,
// while new ones go to the next batch down or are created at once.
void CreationBatch::Suspend() {
    if (!m_open) return;
    auto& stack = m_runtime->m_batches;
    stack.erase(std::remove(stack.begin(), stack.end(), &m_components), stack.end());
}

void CreationBatch::Resume() {
    if (!m_open) return;
    // Suspending first keeps the address on the stack only once, even if the batch was not
    // suspended. The push then makes it the innermost batch.
    Suspend();
    m_runtime->m_batches.push_back(&m_components);
}

// ---- activation ----

void Runtime::Reconcile(Component& c) {
    // Compares the state the component should have with the last one it was told,
    // m_enableDelivered. Calling this again without a change does nothing, so callers may use it
    // freely after touching any of the inputs.
    SceneObject* object = c.m_sceneObject;
    // A component waiting for its batch is enabled when the batch ends, not before.
    const bool desired = c.m_createRan && !c.m_destroyed && !c.m_batchPending && object &&
                         object->m_activeInHierarchy && c.IsEnabledSelf();
    if (desired == c.m_enableDelivered) return;
    // Recorded before the callback, so an OnEnable that disables its own component gets a nested
    // OnDisable instead of being seen as not yet enabled.
    c.m_enableDelivered = desired;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (desired) {
        if (b) {
            List(*b);
            // A behaviour that is disabled and enabled again while still queued keeps its single
            // entry in the start queue.
            if (!b->m_started && !b->m_startQueued) {
                b->m_startQueued = true;
                m_startQueue.push_back(Ref<Behaviour>(b));
            }
        }
        CallGameCode(typeid(c), "OnEnable", [&c] { c.OnEnable(); });
    } else {
        if (b) Unlist(*b);
        CallGameCode(typeid(c), "OnDisable", [&c] { c.OnDisable(); });
    }
}

void Runtime::RefreshActivity(SceneObject& root) {
    // OnDisable may destroy the object at once (pooling): the pointers below must hold.
    HoldFrees hold(*this);
    std::vector<SceneObject*> changed;
    bool turnedOn = false;
    // Recompute first, so every callback below sees the final hierarchy state.
    auto walk = [&](auto& self, SceneObject& o) -> void {
        SceneObject* parent = o.GetParentObject();
        // The walk goes parent first, so the parent's flag is already the new one. With the parent
        // switched off, a child whose own flag is true turns inactive, while a child that was off
        // by itself does not change and gets no callbacks.
        const bool now = o.m_activeSelf && (!parent || parent->m_activeInHierarchy) && !o.m_destroyed;
        if (now != o.m_activeInHierarchy) {
            o.m_activeInHierarchy = now;
            changed.push_back(&o);
            // One flag is enough for the whole walk: everything below an inactive object is
            // inactive too, so switching the root on can only turn objects on.
            turnedOn = now;
        }
        for (Transform* child : o.m_transform->m_children) self(self, *child->GetSceneObject());
    };
    walk(walk, root);
    if (changed.empty()) return;

    // Refs are gathered before any callback runs, parents before children, so a component
    // destroyed halfway simply resolves to null.
    std::vector<Ref<Component>> components;
    for (SceneObject* o : changed)
        for (auto& c : o->m_components) components.push_back(Ref<Component>(c.get()));

    if (turnedOn) {
        // Inside a batch the newly active components wait for it, like the ones made in it.
        if (InBatch()) {
            for (Ref<Component>& ref : components)
                if (Component* c = ref.Get(); c && !c->m_destroyed) JoinBatch(*c);
            return;
        }
        // Serves first activation and reactivation alike: components with m_createRan set skip
        // OnCreate and only get OnEnable.
        RunCreation(components);
        return;
    }
    // Switching off does not wait for an open batch and follows hierarchy order, not execution
    // order.
    for (Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        Reconcile(*c);
        // The state is read again because OnDisable may have switched the object back on, and then
        // its routines must go on. Disabling a single behaviour in Reconcile does not stop its
        // routines.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !c->m_sceneObject->m_activeInHierarchy)
            b->StopAllRoutines();
    }
}

// ---- destruction ----

void Runtime::Destroy(Object& object) {
    if (auto* o = dynamic_cast<SceneObject*>(&object)) {
        if (o->m_destroyed || o->IsDestroyPending()) return;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            LogError("Destroy refused: the transform of \"{}\" goes with its object; destroy the object",
                     c->GetName());
            return;
        }
        if (c->m_destroyed || c->IsDestroyPending()) return;
    } else if (!object.CanBeDestroyed()) {
        LogError("Destroy refused for \"{}\": not a scene object or component, and its owner keeps it",
                 object.GetName());
        return;
    } else if (object.IsDestroyPending()) {
        return;
    }
    object.MarkDestroyPending();
    // A handle is queued instead of a pointer, since the object may be gone before the flush; it
    // then resolves to null and is skipped.
    m_pendingDestroy.push_back(object.GetHandle());
}

// Immediate means that the callbacks run before this returns. The memory stays valid until the
// outermost HoldFrees ends, so a component may destroy itself from its own callback.
void Runtime::DestroyImmediate(Object& object) {
    if (auto* o = dynamic_cast<SceneObject*>(&object)) {
        object.MarkDestroyPending();
        DestroyObjectNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            LogError("DestroyImmediate refused: the transform of \"{}\" goes with its object", c->GetName());
            return;
        }
        object.MarkDestroyPending();
        DestroyComponentNow(*c);
    } else if (object.CanBeDestroyed()) {
        object.Dispose();
    } else {
        LogError(
            "DestroyImmediate refused for \"{}\": not a scene object or component, and its owner keeps it",
            object.GetName());
    }
}

void Runtime::FlushDestroyed() {
    // Destructions requested by OnDestroy callbacks are taken in the same flush.
    for (int round = 0; round < 64 && !m_pendingDestroy.empty(); ++round) {
        // The list is swapped out because callbacks may append to m_pendingDestroy during the
        // loop. If the OnDestroy of A requests B, B is handled in the next round.
        std::vector<ObjectHandle> batch;
        batch.swap(m_pendingDestroy);
        for (ObjectHandle h : batch) {
            Object* object = Object::Resolve(h);
            if (!object) continue;
            if (auto* o = dynamic_cast<SceneObject*>(object))
                DestroyObjectNow(*o);
            else if (auto* c = dynamic_cast<Component*>(object))
                DestroyComponentNow(*c);
            else if (object->CanBeDestroyed())
                object->Dispose();
        }
    }
    if (!m_pendingDestroy.empty()) {
        LogError(
            "Destruction kept requesting more destruction for 64 rounds; the rest waits for the next frame");
    }
    if (m_holdFrees == 0 && !IsInFrame()) ReapGraveyard();
}

void Runtime::DestroyObjectNow(SceneObject& root) {
    if (root.m_destroyed) return;
    // The whole subtree is marked before the first callback. Reconcile then wants every component
    // disabled, and a callback that destroys a child again returns at once.
    std::vector<SceneObject*> subtree;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        if (o.m_destroyed) return;
        o.m_destroyed = true;
        subtree.push_back(&o);
        for (auto& c : o.m_components) c->m_destroyed = true;
        for (Transform* child : o.m_transform->m_children) self(self, *child->GetSceneObject());
    };
    collect(collect, root);

    // Nothing in `subtree` is freed before the outermost hold ends, so raw pointers hold.
    HoldFrees hold(*this);
    // OnDisable is delivered across the whole subtree before the first OnDestroy, so no OnDestroy
    // runs while a relative is still enabled.
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            Reconcile(*c);
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                b->StopAllRoutines();
                b->CancelAllCallLater();
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            // A component whose object was never active had no OnCreate, so it gets no OnDestroy
            // either.
            if (c->m_createRan) CallGameCode(typeid(*c), "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    m_objectGraveyard.insert(m_objectGraveyard.end(), subtree.begin(), subtree.end());
}

void Runtime::DestroyComponentNow(Component& c) {
    if (c.m_destroyed) return;
    c.m_destroyed = true;
    HoldFrees hold(*this);
    Reconcile(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->StopAllRoutines();
        b->CancelAllCallLater();
    }
    if (c.m_createRan) CallGameCode(typeid(c), "OnDestroy", [&c] { c.OnDestroy(); });
    m_componentGraveyard.push_back(&c);
}

void Runtime::ReapGraveyard() {
    // Deleting objects can run destructors that fill the graveyards again, so both lists are
    // swapped out and the loop repeats until they stay empty.
    while (!m_componentGraveyard.empty() || !m_objectGraveyard.empty()) {
        std::vector<Component*> components;
        components.swap(m_componentGraveyard);
        std::vector<SceneObject*> objects;
        objects.swap(m_objectGraveyard);

        for (Component* c : components) {
            SceneObject* o = c->m_sceneObject;
            // A component whose object died too goes with the object below.
            if (o->m_destroyed) continue;
            auto it = std::find_if(o->m_components.begin(), o->m_components.end(),
                                   [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it != o->m_components.end()) o->m_components.erase(it);
        }
        // Detach everything first so no deletion below reaches into a freed parent or child.
        // Removal from a sibling list is O(1), so freeing many siblings stays linear; a
        // destroyed parent's list goes with the parent.
        for (SceneObject* o : objects) {
            Transform* parent = o->m_transform->m_parent;
            if (!parent || !parent->GetSceneObject()->m_destroyed)
                o->m_transform->Siblings().Remove(o->m_transform);
        }
        for (SceneObject* o : objects) {
            o->m_transform->m_parent = nullptr;
            o->m_transform->m_children.Clear();
        }
        for (SceneObject* o : objects) {
            const std::size_t index = o->m_storageIndex;
            // The last object fills the gap and takes over its index. Freeing slot 1 of 4 moves
            // the object from slot 3 to slot 1, then the pop deletes the dead one. The last slot
            // needs no swap.
            if (index + 1 != m_objects.size()) {
                std::swap(m_objects[index], m_objects.back());
                m_objects[index]->m_storageIndex = index;
            }
            m_objects.pop_back();
        }
    }
    // Scenes last: the objects above still reached their scene's root list.
    m_sceneGraveyard.clear();
}

// ---- scenes ----

Scene& Runtime::SceneForNewObject() {
    if (!m_activeScene) SwitchActiveScene(&CreateScene("Untitled"));
    return *m_activeScene;
}

void Runtime::RemoveRoot(Transform& transform) {
    if (transform.m_parent) return;
    transform.GetSceneObject()->m_scene->m_roots.Remove(&transform);
}

// Changes only the scene pointers of the subtree. The caller moves the root between root lists,
// and must call RemoveRoot first because that finds the old list through m_scene.
void Runtime::MoveToScene(SceneObject& root, Scene& scene) {
    auto walk = [&](auto& self, SceneObject& o) -> void {
        o.m_scene = &scene;
        for (Transform* child : o.m_transform->m_children) self(self, *child->GetSceneObject());
    };
    walk(walk, root);
}

}  // namespace engine
