#pragma once
// Mesh drawing components.
//
// - MeshFilter holds the mesh (shared: several filters may hold one mesh).
// - Renderer is the common part of everything drawn with materials: the
//   material list, shadow settings and world-space bounds. Material i draws
//   submesh i; when there are more materials than submeshes, the extra ones
//   draw the last submesh again (an extra pass). An empty material slot draws
//   nothing for its submesh.
// - MeshRenderer draws the mesh of the MeshFilter on its own object.
// - SkinnedMeshRenderer is a rigid stand-in for a skinned mesh: it holds its
//   own mesh, a bone list and a root bone, and draws without deforming
//   anything. Submesh i is a rigid part that follows bones[i] (its vertices
//   are in that bone's space); submeshes without a live bone follow the
//   renderer's own transform. The root bone is kept for game code only.
//
// Materials
// - sharedMaterial / sharedMaterials are what the renderer draws with.
// - material() gives this renderer's own copy of slot 0, made on the first
//   call (named "<name> (Instance)"); from then on the renderer draws with the
//   copy, so sharedMaterial() returns the copy too, while the original shared
//   material is left as it was. Further calls return the same copy.
//   materials() does the same for every slot. An empty slot has no copy
//   (material() returns null).
// - set_sharedMaterial / set_sharedMaterials assign shared materials (a later
//   material() copies them again); set_material assigns a material that is
//   taken as this renderer's own (material() then returns it, uncopied).
//
// A renderer is drawn when it is enabled, its object is active in the
// hierarchy and not being destroyed, it has a mesh with triangles and the
// object's layer is in the camera's culling mask (RenderFrame.h).
// isVisible() is true unless a backend says otherwise (the null backend never
// does).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/math/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Transform;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class MeshFilter final : public Component {
public:
    ENGINE_COMPONENT(MeshFilter)

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

class Renderer : public Component {
public:
    ENGINE_COMPONENT(Renderer)

    // --- materials ------------------------------------------------------------
    std::shared_ptr<Material> sharedMaterial() const;
    void set_sharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> material();
    void set_material(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> materials();
    // Whether slot i holds this renderer's own copy.
    bool HasInstancedMaterial(int slot = 0) const;

    // --- shadows --------------------------------------------------------------
    ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
    void set_shadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
    bool receiveShadows() const { return receiveShadows_; }
    void set_receiveShadows(bool value) { receiveShadows_ = value; }

    // --- drawing --------------------------------------------------------------
    // The mesh drawn (null when there is none).
    virtual std::shared_ptr<Mesh> drawnMesh() const = 0;
    // World matrix for a submesh (rigid parts may follow different transforms).
    virtual Matrix4x4 SubMeshMatrix(int subMesh) const;
    // World-space box around everything drawn; without a mesh a zero-size box
    // at the object's position.
    virtual Bounds bounds() const;

    bool isVisible() const { return visible_; }
    // For a GPU backend that culls; nothing headless calls it.
    void SetVisibleByBackend(bool visible) { visible_ = visible; }

    // Whether the object is drawn at all (see above; layer not checked).
    bool IsDrawable() const;

    void OnEnable() final;
    void OnDisable() final;

    // Enabled renderers of every loaded scene, in no particular order.
    template <class F>
    static void ForEachEnabled(F&& f);

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    bool visible_ = true;
    int registryIndex_ = -1;
};

class MeshRenderer final : public Renderer {
public:
    ENGINE_COMPONENT(MeshRenderer)
    std::shared_ptr<Mesh> drawnMesh() const override;
};

class SkinnedMeshRenderer final : public Renderer {
public:
    ENGINE_COMPONENT(SkinnedMeshRenderer)

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void set_bones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    const Ref<Transform>& rootBone() const { return rootBone_; }
    void set_rootBone(Ref<Transform> bone) { rootBone_ = std::move(bone); }

    std::shared_ptr<Mesh> drawnMesh() const override { return mesh_; }
    Matrix4x4 SubMeshMatrix(int subMesh) const override;
    Bounds bounds() const override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
};

namespace detail {
ComponentRegistry<Renderer>& RendererRegistry();
}  // namespace detail

template <class F>
void Renderer::ForEachEnabled(F&& f) {
    detail::RendererRegistry().ForEach(std::forward<F>(f));
}

}  // namespace engine
