#pragma once
// The clickable collider object of a worker or customer model: forwards the
// player's hover and interact to the character it belongs to.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Employee;
class Shopper;

class CharacterInteractProxy : public engine::Component {
    ENGINE_COMPONENT(CharacterInteractProxy)

    void OnHoverEnter();
    void OnHoverExit();
    // A worker starts its talk; otherwise a customer starts its card trade.
    void Interact();

    engine::Ref<Employee> worker;
    engine::Ref<Shopper> shopper;
};

// The player's side of the end of a talk with a worker or customer: the
// interaction and the look target end, walking is free again, the screen
// lock goes, and the HUD's shortcut buttons, next-day prompt and tutorial
// panel come back.
void ReleasePlayerAfterCharacterTalk();
