#pragma once
// Camera image effects: a component on a camera's object that derives from
// ImageEffect is asked, every frame the camera draws, what to do with the
// camera's picture. It either leaves it as it is (Copy: the source goes to
// the destination unchanged) or draws it through a material whose shader is
// a post pass the backend knows (Blit). Passes of several effects on one
// camera run in component order.
//
// ImageEffects::Supported() tells whether the running backend can run post
// passes at all (the null backend cannot); ImageEffects::FindShader(name)
// whether it has the named post-pass shader (the GL backend has
// "Custom/Vintage": it blends the picture toward the colours "_Yellow",
// "_Cyan" and "_Magenta" by the floats "_YellowLevel", "_CyanLevel" and
// "_MagentaLevel").
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Material;

// What an effect hands the camera for this frame.
class ImagePass {
public:
    void Copy() {}
    void Blit(std::shared_ptr<const Material> material) {
        if (material) passes_.push_back(std::move(material));
    }
    const std::vector<std::shared_ptr<const Material>>& passes() const { return passes_; }

private:
    std::vector<std::shared_ptr<const Material>> passes_;
};

class ImageEffect : public Component {
public:
    static constexpr const char* StaticTypeName() { return "ImageEffect"; }
    const char* GetTypeName() const override { return "ImageEffect"; }
    virtual void OnRenderImage(ImagePass& pass) = 0;
};

class ImageEffects {
public:
    static bool Supported();
    static bool FindShader(std::string_view name);
};

}  // namespace engine
