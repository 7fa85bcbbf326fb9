/*
 * Implements a tree of transforms that store only local position, rotation and scale; world values
 * are worked out on demand by walking up the parents, with no cache to invalidate. World setters
 * convert their argument into the parent's space and go through the local setters, which end in
 * Touch so that the change count moves and the hooks run. Reparenting ties this together: it reads
 * the world values, switches sibling lists, then writes them back under the new parent. A
 * transform without a parent lives in its scene's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

float SafeDivide(float a, float b) {
    // Only an exact zero is caught; the result is then 0 instead of infinity or NaN, so a
    // flattened axis stays finite.
    return b != 0.0f ? a / b : 0.0f;
}

Vector3 DivideBy(Vector3 v, Vector3 s) {
    return {SafeDivide(v.x, s.x), SafeDivide(v.y, s.y), SafeDivide(v.z, s.z)};
}

}  // namespace

// ---- hierarchy ----

SiblingList& Transform::Siblings() const {
    // The answer depends on m_parent, so a caller changing the parent must take this transform out
    // of the old list first.
    if (m_parent) return m_parent->m_children;
    return GetSceneObject()->GetScene()->m_roots;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    // Setting the same parent again changes nothing, not even the sibling order.
    if (parent == m_parent) return;
    SceneObject* self = GetSceneObject();
    if (!self || self->IsDestroyed()) return;
    // This would close a loop and make the upward walks endless. IsChildOf is true for the
    // transform itself, so parenting to itself is refused too.
    if (parent && parent->IsChildOf(*this)) {
        LogError("SetParent refused: \"{}\" cannot become a child of its own descendant \"{}\"", GetName(),
                 parent->GetName());
        return;
    }
    if (parent && (!parent->GetSceneObject() || parent->GetSceneObject()->IsDestroyed())) {
        LogError("SetParent refused: the new parent of \"{}\" is destroyed", GetName());
        return;
    }
    // Read while the old parent is still in place, as these values are computed through it.
    const Vector3 worldPosition = GetPosition();
    const Quaternion worldRotation = GetRotation();
    const Vector3 worldScale = GetLossyScale();

    // Must precede the assignment to m_parent, or Siblings would return the new list and the old
    // one would keep this pointer.
    Siblings().Remove(this);
    m_parent = parent;
    Runtime* runtime = Runtime::Current();
    if (parent) {
        parent->m_children.PushBack(this);
        Scene* target = parent->GetSceneObject()->GetScene();
        if (runtime && target != self->GetScene()) runtime->MoveToScene(*self, *target);
    } else {
        self->GetScene()->m_roots.PushBack(this);
    }

    // The setters now convert through the new parent. Without this step the local values stay and
    // the object may jump in the world.
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        SetLossyScale(worldScale);
    }
    Touch();
    OnParentChanged();
    if (runtime) runtime->RefreshActivity(*self);
}

int Transform::GetSiblingIndex() const {
    if (!GetSceneObject() || !GetSceneObject()->GetScene()) return 0;
    // A transform missing from its list reports 0, not -1.
    return std::max(0, Siblings().IndexOf(this));
}

void Transform::SetSiblingIndex(int index) {
    if (!GetSceneObject() || !GetSceneObject()->GetScene()) return;
    SiblingList& list = Siblings();
    if (list.IndexOf(this) < 0) return;
    // Removed first, so index counts only the other siblings and becomes the final position. In A,
    // B, C, moving A to 2 leaves B, C, clamps to 2 and gives B, C, A.
    list.Remove(this);
    list.Insert(static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.Size()))), this);
    Touch();
}

void Transform::SetAsLastSibling() {
    // The largest int, which the clamp cuts down to the end of the list.
    SetSiblingIndex(0x7fffffff);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

// Each level takes the first child with a matching name and never backtracks, so a later sibling
// of the same name is not searched. Empty parts are skipped, making "a//b" equal to "a/b", and an
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : current->m_children) {
            if (c->GetName() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// ---- local values ----

void Transform::SetLocalPosition(Vector3 p) {
    m_localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    m_localRotation = q.Normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    m_localScale = s;
    Touch();
}

// Touches once for both values, while SetPositionAndRotation touches twice.
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    m_localPosition = p;
    m_localRotation = q.Normalized();
    Touch();
}

// ---- world values ----

Vector3 Transform::GetPosition() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 p) {
    // The local position is expressed in the parent's space, so the parent, not this transform,
    // does the conversion.
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::GetRotation() const {
    return m_parent ? m_parent->GetRotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for local.
    SetLocalRotation(m_parent ? Quaternion::Inverse(m_parent->GetRotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::GetLossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->GetLossyScale(), m_localScale) : m_localScale;
}

void Transform::SetLossyScale(Vector3 worldScale) {
    // Under a parent of world scale 2, a wanted 6 gives a local 3.
    SetLocalScale(m_parent ? DivideBy(worldScale, m_parent->GetLossyScale()) : worldScale);
}

void Transform::SetForward(Vector3 direction) {
    // Below a length of about 1e-6 there is no usable direction, so the rotation is kept.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 direction = worldTarget - GetPosition();
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Translate(Vector3 offset, bool inLocalSpace) {
    // TransformDirection rotates without scaling, so a local offset keeps its length in world
    // units.
    SetPosition(GetPosition() + (inLocalSpace ? TransformDirection(offset) : offset));
}

// Multiplying on the right turns about the transform's own axes, on the left about the world axes.
void Transform::Rotate(Vector3 eulerDegrees, bool inLocalSpace) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (inLocalSpace)
        SetLocalRotation(m_localRotation * delta);
    else
        SetRotation(delta * GetRotation());
}

// ---- conversions ----

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move; the parent repeats this on the result. With scale 2, no
    // rotation and position x = 5, local x = 1 becomes 7.
    const Vector3 inParent = m_localRotation * Vector3::Scale(m_localScale, local) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the outermost parent first, then position, rotation and scale.
// The 7 above becomes (7 - 5) / 2 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    return DivideBy(Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition), m_localScale);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    const Vector3 inParent = m_localRotation * Vector3::Scale(m_localScale, local);
    return m_parent ? m_parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Vector3 inParent = m_parent ? m_parent->InverseTransformVector(world) : world;
    return DivideBy(Quaternion::Inverse(m_localRotation) * inParent, m_localScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    // The parent stands on the left, so the local matrix applies to a point first.
    return m_parent ? m_parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

// Copies only the local values, leaving parent, children and sibling slot alone; a source of
// another type is ignored.
void Transform::CopyFrom(const Component& source) {
    if (auto* t = dynamic_cast<const Transform*>(&source)) {
        m_localPosition = t->m_localPosition;
        m_localRotation = t->m_localRotation;
        m_localScale = t->m_localScale;
        Touch();
    }
}

}  // namespace engine
