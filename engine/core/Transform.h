#pragma once

// Position, rotation and scale of a scene object, and its place in the hierarchy.
//   hierarchy      parent, ordered children, sibling index, SetParent
//   local values   localPosition / localRotation / localScale
//   world values   position / rotation / lossyScale, Forward/Right/Up
//   conversions    TransformPoint/Direction/Vector and inverses, matrices

#include "engine/core/ChangeEpoch.h"
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SiblingList.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Scene;

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    // ---- hierarchy ----
    Transform* GetParent() const { return m_parent; }
    // Keeps the world position, rotation and (as far as a TRS allows) scale when asked to.
    // A parent inside this transform's own subtree is refused.
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    const std::vector<Transform*>& GetChildren() const { return m_children.Items(); }
    std::size_t GetChildCount() const { return m_children.Size(); }
    Transform* GetChild(std::size_t index) const {
        return index < m_children.Size() ? m_children.Items()[index] : nullptr;
    }
    // Index among the parent's children, or among the scene's roots for a root.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* GetRoot();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A descendant by "child/grandchild" path of names; nullptr when absent.
    Transform* Find(std::string_view path) const;

    // ---- local values ----
    Vector3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 GetLocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    // ---- world values ----
    Vector3 GetPosition() const;
    void SetPosition(Vector3 p);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion q);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 GetLossyScale() const;
    // Sets the local scale that gives this world scale under the current parent (per axis, as
    // the lossy scale composes; an axis the parent flattens to zero gets 0).
    void SetLossyScale(Vector3 worldScale);
    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    // Turns so that forward points along `direction`.
    void SetForward(Vector3 direction);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void Translate(Vector3 offset, bool inLocalSpace = true);
    void Rotate(Vector3 eulerDegrees, bool inLocalSpace = true);

    // ---- conversions ----
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(GetRotation()) * world;
    }
    // Directions with scale (no translation).
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    virtual bool IsRect() const { return false; }
    void CopyFrom(const Component& source) override;

    // Moves on with every change of this transform's local values or parent; a cheap way
    // for others (layout, cameras) to notice changes.
    std::uint64_t GetChangeCount() const { return m_changeCount; }

protected:
    virtual void OnLocalChanged() {}
    virtual void OnParentChanged() {}
    void Touch() {
        ++m_changeCount;
        ChangeEpoch::Changed();
        OnLocalChanged();
    }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class engine::SiblingList;

    engine::SiblingList& Siblings() const;

    Transform* m_parent = nullptr;
    engine::SiblingList m_children;
    // This transform's slot in its sibling list (a hint the list checks).
    std::uint32_t m_siblingSlot = 0;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    std::uint64_t m_changeCount = 0;
};

}  // namespace engine
