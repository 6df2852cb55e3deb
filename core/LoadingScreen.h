#pragma once
// LoadingScreen: the persistent full-screen overlay that covers every scene
// change.
//
// - Show(): "0%", overlay on, opening clip, FormatUtility::isSceneReady off.
// - SetPercent(p): the percent text; never more than "100%" (nor below "0%").
// - CloseScreen(): the scene is in: overlay on, "100%". Only the finishing
//   sequence removes the overlay.
// - FinishLoading(): stops a finishing sequence still running and starts a
//   new one. The sequence (scaled time) waits 0.1 s, plays the closing clip,
//   waits 1 s, raises LoadingFinishedEvent, deactivates the overlay and sets
//   FormatUtility::isSceneReady. Restarting it cancels the earlier run, so
//   the event is raised once, 1.1 s after the last call. In the shop scene
//   ("CardGame") the end of the sequence also shows the touch controls again.
//
// The first loading screen created is the one that stays (persistent across
// scene loads); a later copy destroys its own object.
#include <string>

#include "core/NewSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

class LoadingScreen : public NewSingleton<LoadingScreen> {
    ENGINE_COMPONENT(LoadingScreen)

    // The first loading screen created.
    static engine::Ref<LoadingScreen> ownInstance;

    engine::Ref<engine::GameObject> overlay;   // active while loading
    engine::Ref<engine::Animation> animation;  // plays the opening and closing clips
    engine::Ref<engine::Text> percentText;
    engine::RoutineHandle finishingRoutine;

    // Names of the overlay's two clips.
    static constexpr const char* kOpenClip = "LoadingScreenOpen";
    static constexpr const char* kCloseClip = "LoadingScreenClose";
    static constexpr float kFinishDelay = 0.1f;
    static constexpr float kClosingSeconds = 1.0f;

    static void Show();
    static void SetPercent(int percent);
    static void CloseScreen();
    void FinishLoading();

    void Awake() override;

    static void ResetStatics();

private:
    engine::Routine FinishingSequence(float delay);
    void SetText(const std::string& text);
    void PlayClip(const char* name);
};

// Builds the loading screen: a persistent root with its own canvas (drawn
// above every other one) and the overlay, hidden until Show.
LoadingScreen* BuildLoadingScreen();
