/*
 * Keeps each renderer's material slots, tells which mesh, matrix and box it is drawn with, and
 * lists the enabled renderers. Two parallel vectors hold the slots: the material, and whether it
 * is this renderer's own copy. They must keep the same length, since the getters index both with
 * one slot number. Copies are made lazily, when a caller asks for a material it may change.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
// Built on the first call, so it is ready whatever order the files' statics initialize in.
ComponentRegistry<Renderer>& RendererRegistry() {
    static ComponentRegistry<Renderer> registry;
    return registry;
}
}  // namespace detail

namespace {
[[maybe_unused]] const bool g_reset = StaticReset::Register([] { detail::RendererRegistry().Clear(); });

std::shared_ptr<Material> MakeInstance(const Material& shared) {
    auto copy = std::make_shared<Material>(shared);
    copy->set_name(shared.name() + " (Instance)");
    return copy;
}
}  // namespace

// --- materials ----------------------------------------------------------------

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    // An empty list grows to one slot, even for a null material, so slot 0 exists afterwards;
    // set_material relies on that.
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        // Clearing the mark makes the next material() call copy the new material instead of
        // handing out the shared one.
        instanced_[0] = false;
    }
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // assign resets old marks as well as resizing; resize alone would leave surviving slots marked
    // as copies.
    instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) return nullptr;
    // A null slot stays unmarked, so a material assigned to it later is still copied.
    if (!instanced_[0] && materials_[0]) {
        materials_[0] = MakeInstance(*materials_[0]);
        instanced_[0] = true;
    }
    return materials_[0];
}

void Renderer::set_material(std::shared_ptr<Material> material) {
    // Read before the move below, which leaves the pointer null.
    const bool own = material != nullptr;
    set_sharedMaterial(std::move(material));
    instanced_[0] = own;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        // Slots already copied are skipped, so pointers handed out earlier stay the ones drawn
        // with.
        if (!instanced_[i] && materials_[i]) {
            materials_[i] = MakeInstance(*materials_[i]);
            instanced_[i] = true;
        }
    }
    return materials_;
}

bool Renderer::HasInstancedMaterial(int slot) const {
    return slot >= 0 && slot < static_cast<int>(instanced_.size()) && instanced_[slot];
}

// --- drawing ----------------------------------------------------------------------

Matrix4x4 Renderer::SubMeshMatrix(int) const { return transform().localToWorldMatrix(); }

Bounds Renderer::bounds() const {
    auto mesh = drawnMesh();
    if (!mesh) {
        Bounds b;
        b.center = transform().position();
        return b;
    }
    return TransformBounds(transform().localToWorldMatrix(), mesh->bounds());
}

bool Renderer::IsDrawable() const {
    // The shadow mode is not tested here, so a renderer that only casts shadows counts as drawable
    // too.
    if (!isActiveAndEnabled()) return false;
    auto mesh = drawnMesh();
    return mesh && !mesh->triangles().empty();
}

// Being listed follows enabling and disabling, so ForEachEnabled needs no check of its own.
void Renderer::OnEnable() { detail::RendererRegistry().Add(this, registryIndex_); }
void Renderer::OnDisable() { detail::RendererRegistry().Remove(this, registryIndex_); }

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
    // Looked up on each call, so a filter added, removed or given another mesh counts at once.
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

// --- SkinnedMeshRenderer ------------------------------------------------------------

Matrix4x4 SkinnedMeshRenderer::SubMeshMatrix(int subMesh) const {
    // Any index is accepted: with one bone, submesh 0 follows it, while submeshes 1 and 2 fall
    // through to the renderer's own transform.
    if (subMesh >= 0 && subMesh < static_cast<int>(bones_.size()))
        if (Transform* bone = bones_[subMesh].Get()) return bone->localToWorldMatrix();
    return transform().localToWorldMatrix();
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh_) return Renderer::bounds();
    // Each part's box from the whole mesh's box: a little loose, never too small.
    Bounds out = TransformBounds(SubMeshMatrix(0), mesh_->bounds());
    // Each part may follow a different bone, so every matrix adds its own box, and part 0 has
    // already supplied the first.
    for (int i = 1; i < mesh_->subMeshCount(); ++i) out.Encapsulate(TransformBounds(SubMeshMatrix(i), mesh_->bounds()));
    return out;
}

}  // namespace engine
