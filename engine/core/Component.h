#pragma once

#include <string>
#include <vector>

#include "engine/core/ChangeEpoch.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Runtime;

// Something attached to a scene object. Every component takes part in the lifecycle
// (create, enable, disable, destroy); Behaviour adds the enabled flag, the per-frame
// callbacks and routines.
class Component : public Object {
public:
    Component() { ChangeEpoch::StructureChanged(); }
    ~Component() override { ChangeEpoch::StructureChanged(); }

    SceneObject* GetSceneObject() const { return m_sceneObject; }
    Transform* GetTransform() const;

    // A component shares its object's name.
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    // Lower numbers run first in creation, enabling and the per-frame steps. Ordinary
    // components are 0; the framework's singletons use -1100 and -1000, managed cameras 90.
    virtual int ExecutionOrder() const { return 0; }

    // Creation step: once, when the object is first active in hierarchy (for objects created
    // together: after every component of the batch exists, in execution order).
    virtual void OnCreate() {}
    // Object active in hierarchy and (for behaviours) enabled.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Only for components whose creation step ran.
    virtual void OnDestroy() {}

    // Copies the state the engine itself keeps (transform values, the enabled flag) from a
    // component of the same class; registered fields are the reflection layer's business.
    virtual void CopyFrom(const Component& source) { (void)source; }

    // The component's own switch; plain components are always on.
    virtual bool IsEnabledSelf() const { return true; }

    bool HasCreated() const { return m_createRan; }
    // OnEnable delivered and no OnDisable since.
    bool IsEnableDelivered() const { return m_enableDelivered; }
    bool IsDestroyed() const { return m_destroyed; }

    // Shorthands for the object's lookups.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Behaviour;
    friend class CreationBatch;

    SceneObject* m_sceneObject = nullptr;
    int m_order = 0;
    bool m_createRan = false;
    bool m_enableDelivered = false;
    bool m_destroyed = false;
    bool m_batchPending = false;
};

}  // namespace engine
