#pragma once
// Transform: position, rotation and scale of a GameObject relative to its
// parent, and the ordered list of children. World values are derived from the
// parent chain; the local-to-world matrix is cached and recomputed when the
// object or a parent changed.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform final : public Component {
public:
    ENGINE_COMPONENT(Transform)

    // --- local pose ---------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void set_localScale(const Vector3& s);
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Euler(e)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // --- world pose ---------------------------------------------------------
    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // set_position, set_rotation and set_localScale in one change: the same
    // local values, the tree touched once.
    void SetPositionRotationAndLocalScale(const Vector3& p, const Quaternion& q, const Vector3& s);
    // Product of the scales up the chain (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void set_forward(const Vector3& f) { set_rotation(LookRotation(f, Vector3(0, 1, 0))); }

    const Matrix4x4& localToWorldMatrix() const;
    // Moves when the world matrix may have changed after it was last read (a
    // pose, scale or parent change of this transform or of an ancestor), and
    // only then: a component that reads the matrix and keeps this value knows
    // the world pose is unchanged while the value is.
    uint64_t worldStamp() const { return worldStamp_; }
    // The stamp with the world matrix read, so any later change moves it:
    // the value to keep and compare worldStamp() with.
    uint64_t settledWorldStamp() const {
        localToWorldMatrix();
        return worldStamp_;
    }

    // Counts every change of any transform's local pose, scale or parent, run
    // wide; a system compares it with the value it last saw to skip work when
    // nothing moved.
    static uint64_t changeCount() { return changeCount_; }
    // Counts every change of any transform's parent or children, run wide.
    static uint64_t hierarchyChangeCount() { return hierarchyChangeCount_; }

    // Watched transforms: a system that mirrors world poses (physics) marks
    // the transforms it mirrors, and the watch hook is called with a watched
    // transform when its world matrix may have changed (a pose, scale or
    // parent change of its own or of an ancestor): once, at the first such
    // change after its matrix was last read (localToWorldMatrix), so a system
    // that reads the matrix of every transform it was told about hears of
    // every later change and never needs to look at the others. One hook per
    // run; null: none.
    using WatchHook = void (*)(Transform&);
    static void SetWatchHook(WatchHook hook) { watchHook_ = hook; }
    static WatchHook watchHook() { return watchHook_; }
    bool watched() const { return watched_; }
    void set_watched(bool value) { watched_ = value; }
    Matrix4x4 worldToLocalMatrix() const;

    // Moves at every change inside this transform's subtree: a pose, scale,
    // parent or sibling-order change of it or of a transform below it, an
    // object of the subtree (de)activated, a component of it enabled or
    // disabled, and what a module reports with TouchTree (the UI module: its
    // elements' settings). A system that derives data from a whole tree (the
    // UI layout) skips the trees whose version it has seen. Changes above the
    // transform do not move it.
    uint64_t treeVersion() const { return treeVersion_; }
    // Moves the tree version of this transform and of every ancestor.
    void TouchTree();
    // Moves at every edit, inside this transform's subtree, of what an element
    // offers to an automatic layout without moving or resizing anything
    // itself (a text, a sprite, a layout setting), reported by the UI module
    // with TouchLayout. A layout that finds both versions as it left them has
    // nothing to do.
    uint64_t layoutVersion() const { return layoutVersion_; }
    // Moves the layout version of this transform and of every ancestor.
    void TouchLayout();

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }

    // --- hierarchy -----------------------------------------------------------
    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Re-parents; keeps the world pose when worldPositionStays. Refuses (with an
    // error line) to make an object its own ancestor.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // Direct child by name, or a path "a/b/c".
    Transform* Find(const std::string& path) const;
    void DetachChildren();

private:
    friend class GameObject;
    friend class Runtime;
    // A change of this transform: its matrix and those below are stale, and
    // its tree version moves.
    void MarkDirty();
    void MarkMatrixDirty();
    void RemoveChild(Transform* child);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4x4 localToWorld_{1.0f};
    mutable bool dirty_ = true;  // beside the matrix it guards; both flags in one word
    bool watched_ = false;
    uint64_t worldStamp_ = 0;
    uint64_t treeVersion_ = 0;
    uint64_t layoutVersion_ = 0;
    static inline uint64_t changeCount_ = 0;
    static inline uint64_t treeCounter_ = 0;
    static inline uint64_t hierarchyChangeCount_ = 0;
    static inline WatchHook watchHook_ = nullptr;
};

}  // namespace engine
