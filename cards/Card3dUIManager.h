#pragma once
// Card3dUIManager: the persistent pool of card visuals. One instance lives
// for the whole run; a second one destroys its own object.
//
// When created it collects the visuals among its children and makes 30 more
// ("Card3dUIGrp_0" ..), all inactive. Holders take a visual with
// GetCard3dUI (a new one is made when every visual is in use; the pool only
// grows) and give it back with Card3dUI::Release or ReturnToPool.
//
// Each frame it checks at most checksPerFrame visuals, going on round the
// pool from where the last frame stopped, so a pool of 150 refreshes each
// visual every third frame and the rest keep their last state:
// - detail: beyond detailDistance from the player's body the face drops its
//   foil and detail objects (quality 0: 2.3 m, 1: 1.5 m, 2: always);
// - visible: within 9 m, facing no more than 110 degrees away from the view,
//   and either within 1 m or inside the view cone (cosine viewThreshold).
// Visuals held close to the camera (isBusy) are left alone. Only changes
// touch the scene.
//
// The two foil material pairs: the world pair for cards lying in the world,
// the hand pair for cards held close to the camera.
#include <memory>
#include <vector>

#include "core/NewSingleton.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

class Card3dUI;
class SettingsAppliedEvent;
namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

class Card3dUIManager : public NewSingleton<Card3dUIManager> {
    ENGINE_COMPONENT(Card3dUIManager)

    static constexpr int kStartCount = 30;
    static constexpr float kVisibleDistance = 9.0f;
    static constexpr float kNearDistance = 1.0f;
    static constexpr float kMaxFaceAngle = 110.0f;

    // The first visual not in use, marked in use and activated; a new one is
    // added to the pool when every visual is in use.
    Card3dUI* GetCard3dUI();
    // Back under the manager at its origin, reset (Card3dUI::ResetState),
    // not in use, deactivated.
    void ReturnToPool(Card3dUI* card3dUI);
    // Added to the shaded visuals unless already there.
    void RegisterShaded(Card3dUI* card3dUI);
    // brightness 0..1: every shaded visual's face gets the shade alpha
    // (1 - brightness) x 0.95.
    static void SetBrightness(float brightness);
    // The brightness a visual takes when it first becomes active: the day
    // clock's, else the last one set.
    static float CurrentBrightness();
    // True while the pool makes its first visuals (they do not count as
    // having become active).
    bool IsBuilding() const { return building_; }

    // Gives the visual's face the hand pair (true) or the world pair (false)
    // of foil materials. Nothing without a face.
    static void SetHandLook(Card3dUI& visual, bool inHand);
    // Gives the visual's face the album pair of foil materials (a card
    // inspected in the album); the world pair when no album pair is given.
    static void SetAlbumLook(Card3dUI& visual);

    // A visual on the built-in rig (inactive, under parent): the face rig
    // "Face", under it the render group with the card's front (carrying the
    // CardFaceView), its back and the "new" badge.
    static engine::GameObject* BuildVisualRig(engine::Transform& parent);

    // Quality 0: 2.3 m, 1: 1.5 m, 2: 0 m (no detail anywhere); other values
    // leave the distance as it is.
    void ApplyQualityDistance(int quality);
    // One frame's check from that view (camera position and forward, the
    // player's body position).
    void CheckVisibility(const engine::Vector3& cameraPosition, const engine::Vector3& cameraForward,
                         const engine::Vector3& bodyPosition);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Template visualTemplate;  // when empty, the built-in rig is made
    // The view the check uses; when unset, the player's camera and body (or
    // the main camera).
    engine::Ref<engine::Transform> viewCamera;
    engine::Ref<engine::Transform> playerBody;
    std::vector<std::shared_ptr<engine::Material>> worldFoilMaterials;
    std::vector<std::shared_ptr<engine::Material>> handFoilMaterials;
    std::vector<std::shared_ptr<engine::Material>> worldFoilMaterials2;
    std::vector<std::shared_ptr<engine::Material>> handFoilMaterials2;
    std::vector<std::shared_ptr<engine::Material>> albumFoilMaterials;
    std::vector<std::shared_ptr<engine::Material>> albumFoilMaterials2;
    std::vector<engine::Ref<Card3dUI>> pool;
    std::vector<engine::Ref<Card3dUI>> shaded;
    int createdCount = 0;
    int cursor = 0;
    int checksThisFrame = 0;
    int checksPerFrame = 50;
    float viewThreshold = 0.65f;
    float detailDistance = 2.0f;

private:
    Card3dUI* CreateVisual();
    void OnSettingsApplied(const SettingsAppliedEvent&);
    bool FindView(engine::Vector3& cameraPosition, engine::Vector3& cameraForward, engine::Vector3& bodyPosition) const;

    bool isDuplicate_ = false;
    bool building_ = false;
    float brightness_ = 1.0f;
};
