#pragma once
// PlayTableSeatMarker: marks one seat of a play table; its object is shown
// while a game runs at the table.
#include "engine/core/Component.h"

class PlayTableSeatMarker : public engine::Component {
    ENGINE_COMPONENT(PlayTableSeatMarker)
};
