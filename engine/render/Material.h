#pragma once
// Material: a shader name plus named properties (floats, ints, colours,
// vectors, textures with offset and scale per texture), shader keywords and a
// render queue. Materials are assets shared through std::shared_ptr; the copy
// constructor makes an independent copy (what a renderer's per-object
// instance is, see Renderer::material()).
//
// Properties
// - There are no shader property declarations: a property exists once it has
//   been set. Every new material has "_Color" (white) and "_MainTex" (no
//   texture, offset 0, scale 1).
// - Colours and vectors share one store (a colour is a 4-vector), as do the
//   float and int getters: GetFloat of an int property gives it as a float,
//   GetInt of a float property truncates it. Each setter writes its own kind;
//   the GPU backend sees the kind last written (floats(), ints(), vectors(),
//   textures()).
// - Getters of a missing property return 0 / (0, 0, 0, 0) / no texture /
//   offset (0, 0) and scale (1, 1), without an error.
// - Property names the game relies on: "_Color" (tint; its alpha < 1 makes a
//   translucent placement ghost), "_MainTex", "_Outline" (0 = no outline),
//   "_EmissionColor" with the "_EMISSION" keyword.
//
// Render queue: 2000 (opaque geometry) by default; queues above 2500 are
// drawn after the opaque ones, back to front (see RenderFrame.h).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Texture;

class Material {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kAlphaTestQueue = 2450;
    static constexpr int kTransparentQueue = 3000;
    // Queues above this are sorted back to front.
    static constexpr int kLastOpaqueQueue = 2500;

    explicit Material(std::string shaderName = "Standard");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shaderName_; }
    void set_shaderName(std::string shader) { shaderName_ = std::move(shader); }

    int renderQueue() const { return renderQueue_; }
    void set_renderQueue(int queue) { renderQueue_ = queue; }

    // --- properties ---------------------------------------------------------
    bool HasProperty(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;

    // Shortcuts for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

    // --- keywords -------------------------------------------------------------
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Enabled keywords in name order.
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // --- whole stores, for the GPU backend -----------------------------------
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    using FloatMap = std::map<std::string, float, std::less<>>;
    using IntMap = std::map<std::string, int, std::less<>>;
    using VectorMap = std::map<std::string, Vector4, std::less<>>;
    using TextureMap = std::map<std::string, TextureSlot, std::less<>>;
    const FloatMap& floats() const { return floats_; }
    const IntMap& ints() const { return ints_; }
    const VectorMap& vectors() const { return vectors_; }
    const TextureMap& textures() const { return textures_; }

private:
    TextureSlot& Slot(std::string_view name);

    std::string name_;
    std::string shaderName_;
    int renderQueue_ = kGeometryQueue;
    FloatMap floats_;
    IntMap ints_;
    VectorMap vectors_;
    TextureMap textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
