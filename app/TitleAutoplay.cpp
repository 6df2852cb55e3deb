/*
 * Polls the start of a new game as a small state machine, one check per Update. Each step returns
 * early until its conditions hold, so a slow load only costs more frames; there is no time limit.
 * The step moves forward only, which keeps the button from being pressed twice.
 */
#include "app/TitleAutoplay.h"

#include "core/FormatUtility.h"
#include "core/GameBuilder.h"
#include "core/TitleScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "shop/ShopObjectManager.h"

namespace app {

namespace {

bool InScene(const char* name) { return engine::SceneManager::GetActiveScene().name() == name; }

// No scene change is on its way and the loading screen has gone.
bool SceneSettled() {
    // A missing builder counts as not settled, so callers keep waiting.
    const GameBuilder* builder = GameBuilder::Ins.Get();
    return FormatUtility::isSceneReady && builder && !builder->IsChangingScene();
}

}  // namespace

TitleAutoplay* TitleAutoplay::Create() {
    engine::GameObject* holder = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(holder);
    return holder->AddComponent<TitleAutoplay>();
}

void TitleAutoplay::Update() {
    switch (step) {
        case Step::WaitForTitle: {
            TitleScreen* title = TitleScreen::Instance.Get();
            if (!title || !InScene(GameBuilder::kTitleScene) || !SceneSettled()) return;
            engine::Button* newGame = title->newGameBtn.Get();
            // A missing title is waited for, but a title without its button ends the script.
            if (!newGame) {
                engine::Log::Error("Autoplay: the title has no new-game button");
                step = Step::Done;
                return;
            }
            engine::Log::Info("Autoplay: new game pressed on the title");
            newGame->Press();
            // Looked at only after the press and in the same call: the next Update is already in
            // WaitForShop and would not answer a popup.
            const engine::GameObject* popup = title->overwritePopup.Get();
            if (popup && popup->activeSelf())
                if (engine::Button* confirm = title->overwriteSaveBtn.Get()) confirm->Press();
            step = Step::WaitForShop;
            return;
        }
        case Step::WaitForShop:
            // The active scene alone is not enough; saved data and shop layout must be loaded too.
            if (!InScene(GameBuilder::kShopScene) || !SceneSettled() || !GameBuilder::isDataLoaded ||
                !ShopObjectManager::IsLayoutLoaded())
                return;
            engine::Log::Info("Autoplay: the shop is ready");
            step = Step::Done;
            return;
        case Step::Done: return;
    }
}

}  // namespace app
