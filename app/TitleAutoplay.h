#pragma once
// TitleAutoplay: the scripted start behind `cardshop --autoplay new-game`,
// for the window smoke test and for trying the game's start without a hand
// on the mouse. Once the title is on screen (the title scene is active and
// its loading screen has finished) it presses the title's new-game button
// once, answering the "overwrite the autosave?" question with yes when it
// comes (the title then copies the autosave into a free slot first, so no
// game is lost). When the new game's shop is ready it logs
// "Autoplay: the shop is ready" and has nothing more to do.
#include <string_view>

#include "engine/core/Component.h"

namespace app {

inline constexpr std::string_view kAutoplayNewGame = "new-game";

class TitleAutoplay : public engine::Component {
    ENGINE_COMPONENT(TitleAutoplay)

    enum class Step { WaitForTitle, WaitForShop, Done };
    Step step = Step::WaitForTitle;

    void Update() override;

    // A persistent object carrying the component, so it outlives the scene
    // changes between the boot scene, the title and the shop.
    static TitleAutoplay* Create();
};

}  // namespace app
