/*
 * Turns a body mesh into child objects under the bones and keeps weak track of them in two
 * parallel lists, one for the objects and one for their material indices. Rebuild refills both
 * lists, and materials() uses them to hand the copied materials to the parts already drawn.
 */
#include "agents/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void SkinnedMeshRenderer::Rebuild() {
    // A part may have gone with its bone already, so each reference is checked first.
    for (const engine::Ref<engine::GameObject>& ref : drawn_)
        if (engine::GameObject* g = ref.Get()) engine::Destroy(g);
    drawn_.clear();
    drawnMaterial_.clear();
    if (!sharedMesh) return;
    int k = 0;
    for (const BodyPart& part : sharedMesh->parts) {
        const size_t b = static_cast<size_t>(part.bone);
        // A negative, too large or empty bone entry skips the part. It then enters neither list,
        // which keeps index i meaning the same part in both.
        engine::Transform* bone = part.bone >= 0 && b < bones.size() ? bones[b].Get() : nullptr;
        if (!bone || !part.mesh) continue;
        engine::GameObject* g = engine::GameObject::Create("BodyPart_" + std::to_string(k++), bone);
        g->set_layer(gameObject().layer());
        g->transform().set_localPosition(part.position);
        g->transform().set_localScale(part.scale);
        g->AddComponent<engine::MeshFilter>()->set_sharedMesh(part.mesh);
        auto* renderer = g->AddComponent<engine::MeshRenderer>();
        const size_t m = static_cast<size_t>(part.material);
        if (part.material >= 0 && m < sharedMaterials.size()) renderer->set_sharedMaterial(sharedMaterials[m]);
        drawn_.emplace_back(g);
        drawnMaterial_.push_back(part.material);
    }
}

std::vector<std::shared_ptr<engine::Material>>& SkinnedMeshRenderer::materials() {
    if (!instanced_) {
        instanced_ = true;
        // The copies replace the entries of sharedMaterials, so a later Rebuild draws with them
        // too.
        for (auto& m : sharedMaterials)
            if (m) m = std::make_shared<engine::Material>(*m);
        for (size_t i = 0; i < drawn_.size(); ++i) {
            engine::GameObject* g = drawn_[i].Get();
            auto* r = g ? g->GetComponent<engine::MeshRenderer>() : nullptr;
            // A negative index becomes a huge size_t and fails the bounds test below.
            const size_t m = static_cast<size_t>(drawnMaterial_[i]);
            if (r && m < sharedMaterials.size()) r->set_sharedMaterial(sharedMaterials[m]);
        }
    }
    return sharedMaterials;
}

void SkinnedMeshRenderer::OnDestroy() {
    for (const engine::Ref<engine::GameObject>& ref : drawn_)
        if (engine::GameObject* g = ref.Get()) engine::Destroy(g);
    drawn_.clear();
}
