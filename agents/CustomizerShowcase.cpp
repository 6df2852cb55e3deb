/*
 * Runs the character viewer of the customiser scene: which character and editing panel are active,
 * and how the camera moves around that character. Both scene-wide components register themselves
 * in a file-level reference in Awake and give it up in OnDestroy, and the audio button reaches the
 * showcase through that reference. The camera code works in two stages each frame: input changes
 * only target values, then the real transforms ease towards them. Panning and zoom act on the
 * camera's local position, while rotation acts on the pivot that carries this component.
 */
#include "agents/CustomizerShowcase.h"

#include <algorithm>

#include "agents/CharacterCustomizer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"

using engine::Vector2;
using engine::Vector3;

namespace {
engine::Ref<CustomizerShowcase> g_showcase;
engine::Ref<CustomizerOrbitCamera> g_orbit;
[[maybe_unused]] const bool kReset = engine::StaticReset::Register([] {
    g_showcase.Reset();
    g_orbit.Reset();
});

// Each Euler angle in [0, 360).
Vector3 Positive(Vector3 e) {
    // Wraps negative angles too: -30 becomes 330 and 370 becomes 10.
    for (int i = 0; i < 3; ++i) e[i] = engine::Repeat(e[i], 360.0f);
    return e;
}
}  // namespace

// --- showcase ---------------------------------------------------------------------------

CustomizerShowcase* CustomizerShowcase::Instance() { return g_showcase.Get(); }

void CustomizerShowcase::Awake() {
    if (g_showcase && g_showcase.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    g_showcase = this;
}

void CustomizerShowcase::OnDestroy() {
    // The check matters for a duplicate: its destruction must not clear the reference to the first
    // instance.
    if (g_showcase.Get() == this) g_showcase.Reset();
}

void CustomizerShowcase::ShowCharacter(int i) {
    // The index is stored even without a root. An index that matches no child turns every
    // character and panel off.
    shownIndex = i;
    engine::Transform* root = charactersRoot.Get();
    if (!root) return;
    for (int k = 0; k < root->childCount(); ++k) {
        engine::GameObject& child = root->GetChild(k)->gameObject();
        child.SetActive(k == i);
        if (CharacterCustomizer* look = child.GetComponentInChildren<CharacterCustomizer>(true))
            if (engine::GameObject* panel = look->editorPanel.Get()) panel->SetActive(k == i);
    }
}

void CustomizerShowcase::ShowNext() {
    const int count = charactersRoot ? charactersRoot->childCount() : 0;
    // With 4 characters, index 3 wraps to 0. An empty or missing root also gives 0.
    ShowCharacter(shownIndex + 1 >= count ? 0 : shownIndex + 1);
}

void CustomizerShowcase::ShowPrevious() {
    const int count = charactersRoot ? charactersRoot->childCount() : 0;
    // With 4 characters, index 0 wraps to 3. The max keeps an empty root at 0 instead of -1.
    ShowCharacter(shownIndex == 0 ? std::max(0, count - 1) : shownIndex - 1);
}

void CustomizerShowcase::PlayClip(int Index) {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    // An index out of range keeps the source's present clip, which is then played all the same.
    if (Index >= 0 && Index < static_cast<int>(clips.size())) source->set_clip(clips[static_cast<size_t>(Index)]);
    source->Play();
}

void ShowcaseAudioButton::StartPlayAudio(int index) {
    if (CustomizerShowcase* showcase = CustomizerShowcase::Instance()) showcase->PlayClip(index);
}

// --- orbit camera ------------------------------------------------------------------------

CustomizerOrbitCamera* CustomizerOrbitCamera::Instance() { return g_orbit.Get(); }

void CustomizerOrbitCamera::Awake() {
    if (g_orbit && g_orbit.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    g_orbit = this;
}

void CustomizerOrbitCamera::OnDestroy() {
    if (g_orbit.Get() == this) g_orbit.Reset();
}

void CustomizerOrbitCamera::Start() {
    // Taken before the home pose is copied, so the F key returns to the pose the scene started
    // with.
    if (engine::Transform* cam = cameraTransform.Get()) targetPosition = cam->localPosition();
    targetRotation = Positive(transform().localEulerAngles());
    homePosition = targetPosition;
    homeRotation = targetRotation;
}

void CustomizerOrbitCamera::Update() {
    const Vector3 mouse = engine::Input::mousePosition();
    const Vector2 pointer(mouse.x, mouse.y);
    engine::EventSystem* events = engine::EventSystem::current();
    const bool overUi = events && events->IsPointerOverGameObject();
    // Zooming and the start of a drag are ignored over the UI. A drag already begun goes on there,
    // because its handling below tests only the flag.
    if (!overUi) {
        const float w = engine::Input::mouseScrollDelta().y;
        if (w != 0.0f) {
            const float sw = static_cast<float>(std::max(1, engine::Screen::width()));
            const float sh = static_cast<float>(std::max(1, engine::Screen::height()));
            const Vector2 viewport(pointer.x / sw - 0.5f, pointer.y / sh - 0.5f);
            // The sideways shift shrinks as the camera gets nearer. At zoomFactor 1 and cursorZoom
            // 0.5, one scroll unit gives a step of 0.5, so a pointer at the right edge (0.5) moves
            // the target by 0.25; near factor 0 the step is about 0.1.
            const float step = std::abs(w) * cursorZoom * (0.2f + 0.8f * engine::Clamp01(zoomFactor));
            targetPosition.x += viewport.x * step;
            targetPosition.y += viewport.y * step;
        }
        // One unit of scroll from factor 1 gives 0.9, which puts z at -2.85 with the default
        // distances of -0.6 and -3.1.
        zoomFactor = engine::Clamp01(zoomFactor * (1.0f - w / 10.0f));
        if (engine::Input::GetMouseButtonDown(1)) {
            lastPointer = pointer;
            rotating = true;
        }
        if (engine::Input::GetMouseButtonDown(2)) {
            lastPointer = pointer;
            panning = true;
        }
    }
    if (engine::Input::GetMouseButton(1) && rotating) {
        // Five pixels make one degree: a pointer moved 50 pixels right gives d.x = -50 and adds 10
        // to the yaw target.
        const Vector2 d = lastPointer - pointer;
        targetRotation.x += d.y / 5.0f;
        targetRotation.y -= d.x / 5.0f;
        lastPointer = pointer;
    }
    if (engine::Input::GetMouseButtonUp(1)) rotating = false;
    if (engine::Input::GetMouseButton(2) && panning) {
        const Vector2 d = lastPointer - pointer;
        // A drag of 500 pixels moves the target by one unit, in the direction of the pointer.
        targetPosition.x -= d.x / 500.0f;
        targetPosition.y -= d.y / 500.0f;
        lastPointer = pointer;
    }
    if (engine::Input::GetMouseButtonUp(2)) panning = false;
    if (engine::Input::GetKeyDown(engine::KeyCode::F)) {
        zoomFactor = 1.0f;
        targetRotation = homeRotation;
        targetPosition = homePosition;
    }
    // Depth comes from zoomFactor alone, so this overrides the z of the home position after a
    // reset.
    targetPosition.z = nearDistance + (farDistance - nearDistance) * engine::Clamp01(zoomFactor);
    const float dt = engine::Time::deltaTime();
    if (engine::Transform* cam = cameraTransform.Get())
        cam->set_localPosition(
            engine::Lerp(cam->localPosition(), targetPosition, engine::Clamp01(dt * kPositionEasing)));
    // The fraction is held to 0..1, so a long frame lands on the target instead of overshooting.
    transform().set_localRotation(engine::Slerp(transform().localRotation(), engine::Euler(targetRotation),
                                                engine::Clamp01(dt * kRotationEasing)));
}

// --- textures ------------------------------------------------------------------------------

void TextureMipBiasSetter::Start() {
    // Only the pairs present: a texture without a bias of its own keeps its bias.
    const size_t n = std::min(textures.size(), biases.size());
    // Empty texture entries are skipped without shifting the pairing of the others.
    for (size_t k = 0; k < n; ++k)
        if (textures[k]) textures[k]->set_mipMapBias(biases[k]);
}
