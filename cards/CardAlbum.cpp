#include "cards/CardAlbum.h"

#include "engine/core/Transform.h"

void CardAlbum::OpenAlbum(engine::Transform* followPoint) {
    followTarget = followPoint;
    isOpen = true;
}

void CardAlbum::CloseAlbum() {
    isOpen = false;
    isInspectingCard = false;
    followTarget.Reset();
}
