/*
 * Keeps the poses of a tree of objects and derives world values from them. Setters store local
 * values, then call MarkDirty, which raises version numbers up to the root and flags cached
 * matrices down the tree; localToWorldMatrix later rebuilds flagged matrices, parents first.
 * World-space setters convert their input into the parent's space, with positions going through a
 * small table of inverses. SetParent reads the world pose under the old parent before it moves the
 * node, then writes the local pose under the new one.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// The inverses of the world matrices asked for last, one slot per few
// transforms. A slot is used only while the matrix it was made from is, bit
// for bit, the transform's current one, so a kept inverse is exactly what
// inverting the matrix again would give; a move, turn, scale or re-parent of
// the transform or of an ancestor makes the next request invert afresh. Items
// moved under one parent each frame share one inversion of that parent.
struct KeptInverse {
    const Transform* owner = nullptr;
    Matrix4x4 matrix{0.0f};
    Matrix4x4 inverse{0.0f};
};
std::array<KeptInverse, 64> keptInverses;

// The result refers to a table slot that a call for another transform may overwrite, so use or
// copy it at once. The owner pointer is only compared, not followed; a new transform at an old
// address must still match the matrix.
const Matrix4x4& InverseOfWorld(const Transform& t) {
    const Matrix4x4& m = t.localToWorldMatrix();
    const auto key = reinterpret_cast<uintptr_t>(&t) * 0x9E3779B97F4A7C15ull;
    // The product's top six bits give a slot from 0 to 63, which fits the 64 entries; the array
    // size and the shift must change together.
    KeptInverse& kept = keptInverses[key >> 58];
    if (kept.owner != &t || std::memcmp(&kept.matrix, &m, sizeof m) != 0) {
        kept.owner = &t;
        kept.matrix = m;
        kept.inverse = Inverse(m);
    }
    return kept.inverse;
}

}  // namespace

Matrix4x4 Transform::worldToLocalMatrix() const { return InverseOfWorld(*this); }

void Transform::TouchTree() {
    // One run-wide counter feeds both tree and layout versions, so a version is not given twice:
    // with the counter at 7, this transform and its ancestors all get 8.
    const uint64_t v = ++treeCounter_;
    for (Transform* t = this; t; t = t->parent_) t->treeVersion_ = v;
}

void Transform::TouchLayout() {
    const uint64_t v = ++treeCounter_;
    for (Transform* t = this; t; t = t->parent_) t->layoutVersion_ = v;
}

void Transform::MarkDirty() {
    TouchTree();
    MarkMatrixDirty();
}

void Transform::MarkMatrixDirty() {
    // Counted before the early return, so a second change to an already dirty transform still
    // moves changeCount().
    ++changeCount_;
    // A transform's matrix is only computed after its parent's, so when this
    // one is dirty every descendant is dirty already.
    if (dirty_) return;
    dirty_ = true;
    worldStamp_ = changeCount_;
    // The flag and stamp are set before the hook runs, but the descendants are not marked yet. A
    // hook that edits child lists would break the loops still running further up the tree.
    if (watched_ && watchHook_) watchHook_(*this);
    for (Transform* c : children_) c->MarkMatrixDirty();
}

void Transform::set_localPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::set_localRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::set_localScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
        // Asking the parent first clears the flags from the root down, so no clean transform sits
        // below a dirty one; MarkMatrixDirty's early return depends on this.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The local position lies in the parent's space, so this transform's own matrix is not needed
    // and stays dirty if it was.
    return MultiplyPoint(parent_->localToWorldMatrix(), localPosition_);
}

void Transform::set_position(const Vector3& p) { set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::set_rotation(const Quaternion& q) { set_localRotation(parent_ ? Inverse(parent_->rotation()) * q : q); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(Inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

void Transform::SetPositionRotationAndLocalScale(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // Stored first because the call below marks the tree dirty; the conversion there uses only the
    // parent, so the new scale does not affect it.
    localScale_ = s;
    SetPositionAndRotation(p, q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return MultiplyPoint(localToWorldMatrix(), p); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return MultiplyPoint(InverseOfWorld(*this), p); }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Inverse(rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const { return MultiplyVector(localToWorldMatrix(), v); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return MultiplyVector(InverseOfWorld(*this), v); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    set_position(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion r = Euler(eulerDegrees);
    // On the left, r turns about the world axes; on the right, about the transform's own.
    if (worldSpace)
        set_rotation(r * rotation());
    else
        set_localRotation(localRotation_ * r);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // The squared length is tested, so a target nearer than 1e-6 gives no usable direction and the
    // rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    set_rotation(LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform itself, so SetParent also refuses to parent an object to itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::RemoveChild(Transform* child) {
    TouchTree();
    ++hierarchyChangeCount_;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Errorf("Cannot parent '{}' under its own descendant '{}'", gameObject().name(),
                    newParent->gameObject().name());
        return;
    }
    Vector3 worldPos{}, worldScale{};
    Quaternion worldRot{};
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    bool wasActive = gameObject().activeInHierarchy();
    if (parent_) parent_->TouchTree();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    ++hierarchyChangeCount_;
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(Inverse(parent_->rotation()) * worldRot);
            Vector3 ps = parent_->lossyScale();
            // Divides per axis: world scale 6 under a parent scale of 3 gives 2. A zero parent
            // scale gives 0 instead of a division by zero.
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    Runtime::Get().OnReparented(gameObject(), wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    // Clamped after the removal: with three children two remain, so index 5 becomes 2, the last
    // place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    TouchTree();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Takes the first match on each level and does not go back: if two children are named a and only
// the second has b, a/b gives null. An empty part looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->gameObject().IsDestroyRequested() && c->gameObject().name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop runs over a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
