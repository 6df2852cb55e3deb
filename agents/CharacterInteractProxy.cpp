#include "agents/CharacterInteractProxy.h"

#include "agents/Employee.h"
#include "agents/Shopper.h"

void CharacterInteractProxy::OnHoverEnter() {
    if (Employee* w = worker.Get()) w->OnHoverEnter();
}

void CharacterInteractProxy::OnHoverExit() {
    if (Employee* w = worker.Get()) w->OnHoverExit();
}

void CharacterInteractProxy::Interact() {
    if (Employee* w = worker.Get()) {
        w->StartInteraction();
    } else if (Shopper* s = shopper.Get()) {
        s->StartTradeInteraction();
    }
}
