#pragma once
// FurnitureModels: what furniture is made of, as boxes in the object's own
// space (metres; the floor at y = 0, the footprint centred on the origin,
// the front facing +z), and the one mesh per design that a template draws,
// outlines and hands to the placement ghost.
//
// The shelf geometry here is shared with the templates' colliders and
// compartments (ShopTemplates): ShelfFrameBoxes and ShelfLevels::Board are
// the very boxes the colliders are made of, and ShelfLevels places the
// compartments between them; CardSlotPosition places the card slots that
// the card shelves' ledges carry.
//
// Models by kind (FurnitureModelBoxes); each fills exactly the design's
// outer size, so its bounds are the object's size:
// - item and warehouse shelves: an open-front frame (plinth, back, sides,
//   top) with one board under every level above the plinth;
// - card shelves: the same kind of open frame (kCardShelfBoard,
//   kCardShelfPlinth) with a ledge under every row of card slots, its top at
//   the slots' height;
// - the cash counter: a desk (kick plinth, body, top slab) with the register
//   (a block and its screen) on the top near the +x end;
// - the trash bin: an open-top box (four walls and a floor); its lid is a
//   part of its own;
// - the workbench: a top on four legs with a low shelf between them; the
//   play table: a top on four legs;
// - the auto cleansers: a base, a column, a head and a tray at the height
//   of the can slots;
// - the furniture box (Plain): one box;
// - item boxes and the card: none (their templates keep their own parts).
// Parts carry a grey level (shade) that becomes the mesh's vertex colour,
// so the lit colour is the material colour times the shade; parts whose
// faces lie in one plane share a shade, so no two colours fight for a pixel.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "shop/FurnitureDataAsset.h"

namespace engine {
class Mesh;
}

namespace furniture_models {

// An axis-aligned box in the object's own space.
struct ModelBox {
    engine::Vector3 center{0.0f, 0.0f, 0.0f};
    engine::Vector3 size{0.0f, 0.0f, 0.0f};
    float shade = 1.0f;
    bool operator==(const ModelBox&) const = default;
};

// The frame of an open-front shelf of that outer size: the plinth first,
// then the back, the left side, the right side and the top.
std::vector<ModelBox> ShelfFrameBoxes(const engine::Vector3& size, float board, float plinth);

// The levels inside a shelf frame: level 0 stands on the plinth, every
// further one on a board; each holds compartmentsPerLevel compartments side
// by side between the sides and in front of the back.
struct ShelfLevels {
    int levels = 0;
    int compartmentsPerLevel = 0;
    float board = 0.0f;
    float plinth = 0.0f;
    float innerWidth = 0.0f;   // between the sides
    float innerDepth = 0.0f;   // from the back to the front
    float levelHeight = 0.0f;  // floor to floor
    float cellWidth = 0.0f;    // of one compartment

    // Height of the floor of a level.
    float LevelFloor(int level) const;
    // Where a level's row of compartments starts: its floor, centred between
    // the sides and in front of the back.
    engine::Vector3 RowPosition(int level) const;
    // The board a level above the plinth stands on (level >= 1).
    ModelBox Board(int level) const;
    // Across the row, the centre of compartment n.
    float CompartmentX(int n) const;
    // A compartment's inside: the cell width, from its floor to the board
    // above, from the back to the front.
    engine::Vector3 CompartmentSize() const;
};
ShelfLevels ShelfLevelsOf(const engine::Vector3& size, const ShelfDesign& shelf);

// Card shelves: rows of slotsPerRow slots from the bottom, row r (from 0)
// at (r + 1) / (rows + 1) of the height, just in front of the front.
inline constexpr float kCardShelfBoard = 0.03f;
inline constexpr float kCardShelfPlinth = 0.08f;
int CardSlotRows(const CardShelfDesign& cards);
engine::Vector3 CardSlotPosition(const engine::Vector3& size, const CardShelfDesign& cards, int slot);

// The parts of a design's model (see above); empty for the item boxes and the card.
std::vector<ModelBox> FurnitureModelBoxes(const FurnitureDesign& design);

// The model of a design as one mesh with one submesh, named after the
// object type + "_Model"; null when the kind has no model here. Builds of an
// unchanged design share one mesh (read-only); a design whose parts changed
// gets a new one. Reset with the static resets.
std::shared_ptr<engine::Mesh> FurnitureModelMesh(const FurnitureDesign& design);

}  // namespace furniture_models
