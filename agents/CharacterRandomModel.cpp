/*
 * Picks one entry at random from the designer list and dresses the model from it. The chosen
 * body's mesh and materials go onto the model's own skinned renderer first; two flags then decide
 * how the head is done. With m_IsBody set, the head group is shifted and hair or a hat, and
 * perhaps a beard, are chosen; otherwise m_IsWoman shows a ready-made head. A missing head group,
 * hat or hair mesh is logged and costs only its own step.
 */
#include "agents/CharacterRandomModel.h"

#include "agents/ExpandFunc.h"
#include "agents/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"

namespace {

// A uniform integer a..b, both ends included.
int RandInt(int a, int b) { return engine::Random::Range(a, b + 1); }

}  // namespace

void CharacterRandomModel::SetRandomMesh() {
    if (!m_Scr || m_Scr->Customers.empty()) return;
    const int i = RandInt(0, static_cast<int>(m_Scr->Customers.size()) - 1);
    const CustomerScr& entry = m_Scr->Customers[static_cast<size_t>(i)];
    engine::GameObject* body = entry.Scr.Get();
    const SkinnedMeshRenderer* source = body ? body->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
    if (!source) return;
    SkinnedMeshRenderer* own = m_Renderer.Get();
    const std::vector<std::shared_ptr<engine::Material>>& materials =
        entry.Mats.empty() ? source->sharedMaterials : entry.Mats;
    ExpandFunc::ReplaceSkinnedMeshNonOptimized(own, source, own ? own->rootBone.Get() : nullptr, &materials, true);

    const std::string& who = gameObject().name();
    engine::Transform* head = headGrp.Get();
    if (m_IsBody) {
        if (!head) {
            engine::Log::Warningf("CharacterRandomModel on '{}': no head group; head, hair and hat left as they are",
                                  who);
        } else {
            // The offsets are added to the current values, not assigned, so a second call on the
            // same model would move and scale the head again.
            head->set_localPosition(head->localPosition() + entry.positionOffset);
            head->set_localScale(head->localScale() + entry.scaleOffset);
        }
        // About one model in five gets a hat; an entry without hairs must take one, since the
        // other branch draws from that list.
        const bool wantsHat = engine::Random::Value() > 0.8f || entry.hairs.empty();
        if (wantsHat) {
            engine::MeshRenderer* hat = hatRender.Get();
            if (!hat || hatMats.empty()) {
                engine::Log::Warningf("CharacterRandomModel on '{}': no hat or no hat materials; no hat", who);
            } else {
                hat->set_enabled(true);
                hat->set_sharedMaterial(hatMats[static_cast<size_t>(RandInt(0, static_cast<int>(hatMats.size()) - 1))]);
            }
        } else {
            const int k = entry.hairs[static_cast<size_t>(RandInt(0, static_cast<int>(entry.hairs.size()) - 1))];
            engine::MeshFilter* hair = hairFilter.Get();
            if (!hair || k < 0 || static_cast<size_t>(k) >= HairMeshs.size()) {
                engine::Log::Warningf("CharacterRandomModel on '{}': hair {} is not among its {} hair meshes; no hair",
                                      who, k, HairMeshs.size());
            } else {
                if (auto* r = hair->gameObject().GetComponent<engine::MeshRenderer>()) r->set_enabled(true);
                hair->set_sharedMesh(HairMeshs[static_cast<size_t>(k)]);
            }
        }
        if (engine::Transform* beards = beardGrp.Get()) {
            const int n = beards->childCount();
            // The draw covers 0..n+1, two more than there are beards, so a clean face stays
            // possible: with 3 beards, 0 to 2 show one and 3 or 4 show none.
            const int pick = RandInt(0, n + 1);
            if (pick < n) {
                beards->set_localPosition(beards->localPosition() + entry.positionBeardOffset);
                beards->set_localScale(beards->localScale() + entry.scaleBeardOffset);
                beards->GetChild(pick)->gameObject().SetActive(true);
            }
        }
    } else if (m_IsWoman) {
        // The head shown has the same index as the chosen entry, so the head group's children must
        // stand in the order of Customers.
        if (!head || i >= head->childCount()) {
            engine::Log::Warningf("CharacterRandomModel on '{}': the head group has no child {}; none shown", who, i);
        } else {
            head->GetChild(i)->gameObject().SetActive(true);
        }
    }
}
