#pragma once
// The viewing side of the look customiser: a showcase that shows one of its
// characters at a time with its editing panel, a button that plays a clip
// through it, an orbit camera for looking at the shown character with the
// mouse, and two small texture components of the same scene.
//
// The showcase and the orbit camera are one per scene: the first one made is
// the instance, a later one removes its own object when it is made.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class AudioClip;
class Texture;
class Transform;
}  // namespace engine

class CustomizerShowcase : public engine::Component {
    ENGINE_COMPONENT(CustomizerShowcase)

    static CustomizerShowcase* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Start() override { ShowCharacter(0); }

    void ShowCharacter(int i);
    void ShowNext();
    void ShowPrevious();
    void PlayClip(int Index);

    engine::Ref<engine::Transform> charactersRoot;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    int shownIndex = 0;
};

class ShowcaseAudioButton : public engine::Component {
    ENGINE_COMPONENT(ShowcaseAudioButton)

    void StartPlayAudio(int index);
};

class CustomizerOrbitCamera : public engine::Component {
    ENGINE_COMPONENT(CustomizerOrbitCamera)

    static CustomizerOrbitCamera* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // Placed on the pivot; the camera is its child.
    engine::Ref<engine::Transform> cameraTransform;
    float nearDistance = -0.6f;
    float farDistance = -3.1f;
    float cursorZoom = 0.5f;
    float zoomFactor = 1.0f;
    engine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 targetRotation{0.0f, 0.0f, 0.0f};
    engine::Vector3 homePosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 homeRotation{0.0f, 0.0f, 0.0f};
    engine::Vector2 lastPointer{0.0f, 0.0f};
    bool rotating = false;
    bool panning = false;
    static constexpr float kPositionEasing = 3.0f;
    static constexpr float kRotationEasing = 5.0f;
};

// Gives each texture of its list the mip-map bias of the same position.
class TextureMipBiasSetter : public engine::Component {
    ENGINE_COMPONENT(TextureMipBiasSetter)

    void Start() override;

    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::vector<float> biases;
};

// Holds a texture; pointer enter and exit do nothing.
class HoverTextureStub : public engine::Component {
    ENGINE_COMPONENT(HoverTextureStub)

    void OnPointerEnter() {}
    void OnPointerExit() {}

    std::shared_ptr<engine::Texture> texture;
};
