#pragma once
// GameObject: a named node of a scene with a tag, a layer (0..31), an active
// flag, a Transform and an ordered list of components. It is owned by the
// scene it lives in; user code keeps Ref<GameObject>, never the pointer.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // Creates an active object in the scene being built, else in the active
    // scene; with a parent it joins the parent's scene under it.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const char* GetTypeName() const override { return "GameObject"; }

    // Only objects have names (components are known by their object's).
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);
    // Counts every layer change of any object, run wide.
    static uint64_t layerChangeCount() { return layerChangeCount_; }
    // Counts every component added to any object and every destroy request
    // (of an object or a component), run wide: what GetComponent finds on any
    // object can only have changed when it moved.
    static uint64_t componentChangeCount() { return componentChangeCount_; }

    // Per-object data one engine module derives from the object's components
    // and keeps on the object, so its frame loop reaches it without a table
    // lookup (the UI module keeps its component lists here). Owned by the
    // object; the module checks it is still current.
    struct ModuleData {
        virtual ~ModuleData() = default;
    };
    ModuleData* uiData() const { return uiData_.get(); }
    void set_uiData(std::unique_ptr<ModuleData> data) const { uiData_ = std::move(data); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }

    // First component of type T (or derived) that is not being destroyed.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
    }
    // Calls f(T*) for each component of type T (or derived) that is not
    // being destroyed, in order.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) f(t);
    }
    // Depth-first: this object, then children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool changingActive_ = false;
    bool destroyedDone_ = false;
    bool awaitingSceneAwake_ =
        false;  // made by a scene builder that is still running      // destroy hooks have run; freed at the next collection
    bool hasDeadComponents_ = false;  // some components were destroyed on their own
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::unique_ptr<ModuleData> uiData_;
    static inline uint64_t layerChangeCount_ = 0;
    static inline uint64_t componentChangeCount_ = 0;
    friend class Object;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i)->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
