#pragma once
// HireWorkerScreen: the phone's hire app, one card per worker profile of the
// worker manager. Every opening fills the cards again (reusing the ones made
// before, making one from the template only when short) and asks the
// advertising controller for an interstitial.
#include <vector>

#include "core/UIScreen.h"
#include "engine/core/Template.h"

class HireWorkerCard;

class HireWorkerScreen : public UIScreen {
    ENGINE_COMPONENT(HireWorkerScreen)

    engine::Ref<engine::Transform> content;  // cards are made under it
    engine::Template cardTemplate;           // builds one card (a HireWorkerCard)
    std::vector<engine::Ref<HireWorkerCard>> cards;

    void Init() override;
    void Open() override;
};

// The hire app under the phone's app layer, hidden; returns it.
HireWorkerScreen* BuildHireWorkerScreen(engine::Transform* parent);
