#pragma once
// Templates: a named builder function that makes a fresh object tree and wires
// its references directly (there is no generic deep copy). Instantiate places
// the new root at a pose under an optional parent.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

class Template {
public:
    using Builder = std::function<GameObject*()>;
    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(builder_); }
    GameObject* Build() const { return builder_ ? builder_() : nullptr; }

private:
    std::string name_;
    Builder builder_;
};

// Builds the template, then sets the root's world pose and parent. Returns
// null (with an error line) for an empty template.
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

}  // namespace engine
