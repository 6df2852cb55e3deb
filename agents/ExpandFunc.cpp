/*
 * Gives one renderer another's mesh while it stays on its own skeleton. MapBones first indexes the
 * target skeleton by object name, then each source bone is looked up in that index. The source is
 * only read, and Rebuild comes last so that it runs with the new mesh, bones and bounds in place.
 */
#include "agents/ExpandFunc.h"

#include <string>
#include <unordered_map>

#include "agents/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

void MapBones(engine::Transform& t, std::unordered_map<std::string, engine::Transform*>& byName) {
    byName[t.gameObject().name()] = &t;
    for (engine::Transform* child : t.children()) MapBones(*child, byName);
}

}  // namespace

void ExpandFunc::ReplaceSkinnedMeshNonOptimized(SkinnedMeshRenderer* dst, const SkinnedMeshRenderer* src,
                                                engine::Transform* rootBone,
                                                const std::vector<std::shared_ptr<engine::Material>>* materials,
                                                bool repace) {
    if (!src || !dst) return;
    if (!rootBone) rootBone = dst->rootBone.Get();
    std::unordered_map<std::string, engine::Transform*> byName;
    if (rootBone) MapBones(*rootBone, byName);
    if (materials) dst->sharedMaterials = *materials;
    dst->sharedMesh = src->sharedMesh;
    std::vector<engine::Ref<engine::Transform>> bones;
    bones.reserve(src->bones.size());
    for (const engine::Ref<engine::Transform>& ref : src->bones) {
        engine::Transform* bone = ref.Get();
        auto it = bone ? byName.find(bone->gameObject().name()) : byName.end();
        // A missing bone still takes a slot, because skin weights refer to bones by index: with
        // four source bones and no match for the third, the list is four long with an empty third
        // entry.
        bones.emplace_back(it != byName.end() ? it->second : nullptr);
    }
    dst->bones = std::move(bones);
    if (repace) {
        if (engine::Transform* srcRoot = src->rootBone.Get())
            if (auto it = byName.find(srcRoot->gameObject().name()); it != byName.end()) dst->rootBone = it->second;
        dst->localBounds = src->localBounds;
    }
    dst->Rebuild();
}
