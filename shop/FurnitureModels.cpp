/*
 * Turns a furniture design into a list of shaded boxes and those boxes into one mesh.
 * FurnitureModelBoxes picks a builder by kind, and FurnitureModelMesh builds the mesh from its
 * result and caches it by object type. Shelf builders take their measurements from ShelfLevelsOf
 * and card shelves from CardSlotRowHeight, the same sources that place compartments and card
 * slots, so a change to either moves the boards and the goods together. The cache is the one piece
 * of shared state.
 */
#include "shop/FurnitureModels.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/core/StaticReset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "shop/GameDataCatalog.h"

using engine::Vector3;

namespace furniture_models {
namespace {

// How the parts are modelled round the designer values: thicknesses and
// proportions of the parts that the designs leave open.
constexpr float kFrameShade = 1.0f;
constexpr float kBoardShade = 0.88f;

// Cash counter: the desk top at this share of the height, the register on it.
constexpr float kDeskHeightShare = 0.78f;
constexpr float kDeskTop = 0.04f;
constexpr float kDeskKick = 0.08f;
constexpr float kDeskKickInset = 0.05f;
constexpr float kDeskBodyInset = 0.02f;
constexpr float kRegisterWidth = 0.42f;
constexpr float kRegisterDepth = 0.36f;
constexpr float kRegisterEndGap = 0.1f;       // from the desk's +x end
constexpr float kRegisterBlockShare = 0.45f;  // of the height above the desk
constexpr float kRegisterScreenDepth = 0.03f;
constexpr float kRegisterScreenInset = 0.02f;  // in from the block's back

// Trash bin walls and floor.
constexpr float kBinWall = 0.02f;

// Tables: top, legs, and the workbench's low shelf.
constexpr float kWorkbenchTop = 0.05f;
constexpr float kWorkbenchLeg = 0.07f;
constexpr float kWorkbenchLegInset = 0.04f;
constexpr float kWorkbenchShelf = 0.025f;
constexpr float kWorkbenchShelfHeight = 0.12f;  // of its top above the floor
constexpr float kPlayTableTop = 0.04f;
constexpr float kPlayTableLeg = 0.06f;
constexpr float kPlayTableLegInset = 0.06f;

// Auto cleanser, as shares of its height and footprint.
constexpr float kCleanserBaseShare = 0.08f;
constexpr float kCleanserHeadShare = 0.15f;
constexpr float kCleanserColumnShare = 0.7f;      // of the footprint
constexpr float kCleanserTrayHeightShare = 0.7f;  // the can slots' height
constexpr float kCleanserTray = 0.02f;

// A part standing on y0 and reaching up to y1.
ModelBox Span(float x, float z, float y0, float y1, float width, float depth, float shade) {
    // Takes bottom and top heights in place of a centre and a height: y0 = 0.08 and y1 = 0.88 give
    // a centre at 0.48 and a height of 0.8.
    return {{x, (y0 + y1) * 0.5f, z}, {width, y1 - y0, depth}, shade};
}

// Four legs under a top, inset from the corners.
void AddLegs(std::vector<ModelBox>& parts, const Vector3& size, float height, float leg, float inset, float shade) {
    // The inset is measured to the leg's outer face. For a workbench 2 m wide, x = 1 - 0.04 -
    // 0.035 = 0.925, so the leg's outer face is at 0.96, 4 cm in from the edge.
    const float x = size.x * 0.5f - inset - leg * 0.5f, z = size.z * 0.5f - inset - leg * 0.5f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) parts.push_back(Span(sx * x, sz * z, 0.0f, height, leg, leg, shade));
}

float CardSlotRowHeight(const Vector3& size, const CardShelfDesign& cards, int row) {
    // Dividing by rows + 1 leaves a gap below the first row and above the last: three rows in 2 m
    // stand at 0.5, 1.0 and 1.5. It also keeps the divisor at 1 when there are no slots.
    const float stepY = size.y / static_cast<float>(CardSlotRows(cards) + 1);
    return stepY * static_cast<float>(row + 1);
}

std::vector<ModelBox> ShelfModel(const FurnitureDesign& design) {
    const ShelfDesign& shelf = design.shelf;
    std::vector<ModelBox> parts = ShelfFrameBoxes(design.size, shelf.boardThickness, shelf.plinthHeight);
    const ShelfLevels levels = ShelfLevelsOf(design.size, shelf);
    // Starts at 1 because level 0 rests on the plinth, which the frame already contains.
    for (int level = 1; level < levels.levels; ++level) parts.push_back(levels.Board(level));
    return parts;
}

std::vector<ModelBox> CardShelfModel(const FurnitureDesign& design) {
    const Vector3 size = design.size;
    const float b = kCardShelfBoard;
    std::vector<ModelBox> parts = ShelfFrameBoxes(size, b, kCardShelfPlinth);
    for (int row = 0; row < CardSlotRows(design.cardShelf); ++row) {
        const float top = CardSlotRowHeight(size, design.cardShelf, row);
        // The ledge is shorter than the shelf by the back board's thickness and moved forward by
        // half of that, so it touches the back board and ends flush with the front.
        parts.push_back({{0.0f, top - b * 0.5f, b * 0.5f}, {size.x - 2.0f * b, b, size.z - b}, kBoardShade});
    }
    return parts;
}

std::vector<ModelBox> CashCounterModel(const Vector3& size) {
    // For a counter 1.2 m high the desk ends at 0.936, the register block at about 1.055 and the
    // screen at 1.2, so the model fills the full height.
    const float deskHeight = size.y * kDeskHeightShare;
    std::vector<ModelBox> parts;
    parts.push_back(
        Span(0.0f, 0.0f, 0.0f, kDeskKick, size.x - 2.0f * kDeskKickInset, size.z - 2.0f * kDeskKickInset, 0.55f));
    parts.push_back(Span(0.0f, 0.0f, kDeskKick, deskHeight - kDeskTop, size.x - 2.0f * kDeskBodyInset,
                         size.z - 2.0f * kDeskBodyInset, 0.85f));
    parts.push_back(Span(0.0f, 0.0f, deskHeight - kDeskTop, deskHeight, size.x, size.z, 1.0f));
    // The shares keep the register in proportion on small counters: at a width of 1 m it is 0.3
    // wide, and from 1.4 m on it keeps its full 0.42.
    const float width = std::min(kRegisterWidth, size.x * 0.3f), depth = std::min(kRegisterDepth, size.z * 0.5f);
    const float x = size.x * 0.5f - kRegisterEndGap - width * 0.5f;
    const float blockTop = deskHeight + (size.y - deskHeight) * kRegisterBlockShare;
    parts.push_back(Span(x, 0.0f, deskHeight, blockTop, width, depth, 0.35f));
    // The screen stands near the block's back edge, on the -z side, with its rear face
    // kRegisterScreenInset in from that edge.
    const float screenZ = -depth * 0.5f + kRegisterScreenInset + kRegisterScreenDepth * 0.5f;
    parts.push_back(Span(x, screenZ, blockTop, size.y, width * 0.7f, kRegisterScreenDepth, 0.2f));
    return parts;
}

std::vector<ModelBox> TrashBinModel(const Vector3& size) {
    const float t = kBinWall;
    // The side walls and the floor fit between the front and back walls, so no boxes overlap at
    // the corners.
    const float sideDepth = size.z - 2.0f * t;
    const float wallZ = size.z * 0.5f - t * 0.5f, wallX = size.x * 0.5f - t * 0.5f;
    return {
        Span(0.0f, wallZ, 0.0f, size.y, size.x, t, 1.0f),
        Span(0.0f, -wallZ, 0.0f, size.y, size.x, t, 1.0f),
        Span(-wallX, 0.0f, 0.0f, size.y, t, sideDepth, 1.0f),
        Span(wallX, 0.0f, 0.0f, size.y, t, sideDepth, 1.0f),
        Span(0.0f, 0.0f, 0.0f, t, size.x - 2.0f * t, sideDepth, 0.5f),
    };
}

std::vector<ModelBox> WorkbenchModel(const Vector3& size) {
    std::vector<ModelBox> parts{Span(0.0f, 0.0f, size.y - kWorkbenchTop, size.y, size.x, size.z, 1.0f)};
    AddLegs(parts, size, size.y - kWorkbenchTop, kWorkbenchLeg, kWorkbenchLegInset, 0.75f);
    // Between the legs, a little short of their outer faces front and back.
    const float reach = kWorkbenchLegInset + kWorkbenchLeg;
    parts.push_back(Span(0.0f, 0.0f, kWorkbenchShelfHeight - kWorkbenchShelf, kWorkbenchShelfHeight,
                         size.x - 2.0f * reach, size.z - 2.0f * kWorkbenchLegInset - 0.02f, 0.85f));
    return parts;
}

std::vector<ModelBox> PlayTableModel(const Vector3& size) {
    std::vector<ModelBox> parts{Span(0.0f, 0.0f, size.y - kPlayTableTop, size.y, size.x, size.z, 1.0f)};
    AddLegs(parts, size, size.y - kPlayTableTop, kPlayTableLeg, kPlayTableLegInset, 0.7f);
    return parts;
}

std::vector<ModelBox> AutoCleanserModel(const Vector3& size) {
    // At a height of 2 m the base ends at 0.16, the head starts at 1.7 and the tray's top is at
    // 1.4. The tray passes through the narrower column and sticks out round it.
    const float base = size.y * kCleanserBaseShare, head = size.y * (1.0f - kCleanserHeadShare);
    const float tray = size.y * kCleanserTrayHeightShare;
    return {
        Span(0.0f, 0.0f, 0.0f, base, size.x, size.z, 0.6f),
        Span(0.0f, 0.0f, base, head, size.x * kCleanserColumnShare, size.z * kCleanserColumnShare, 0.95f),
        Span(0.0f, 0.0f, head, size.y, size.x, size.z, 1.0f),
        Span(0.0f, 0.0f, tray - kCleanserTray, tray, size.x, size.z, 0.8f),
    };
}

struct CachedModel {
    std::vector<ModelBox> parts;
    std::shared_ptr<engine::Mesh> mesh;
};

std::map<ObjectType, CachedModel>& Cache() {
    static std::map<ObjectType, CachedModel> cache;
    // A static initialiser runs once, so the reset is registered on the first use of the cache and
    // not again. The lambda needs no capture because cache is static.
    static const bool registered = engine::StaticReset::Register([] { cache.clear(); });
    (void)registered;
    return cache;
}

}  // namespace

// The boxes overlap along their edges and share outer planes, which is why they must keep one
// common shade. The side, back and top boards lie inside the outer size, so thicker boards take
// room from the compartments.
std::vector<ModelBox> ShelfFrameBoxes(const Vector3& size, float board, float plinth) {
    const float w = size.x, h = size.y, d = size.z;
    return {
        {{0.0f, plinth * 0.5f, 0.0f}, {w, plinth, d}, kFrameShade},
        {{0.0f, h * 0.5f, -d * 0.5f + board * 0.5f}, {w, h, board}, kFrameShade},
        {{-w * 0.5f + board * 0.5f, h * 0.5f, 0.0f}, {board, h, d}, kFrameShade},
        {{w * 0.5f - board * 0.5f, h * 0.5f, 0.0f}, {board, h, d}, kFrameShade},
        {{0.0f, h - board * 0.5f, 0.0f}, {w, board, d}, kFrameShade},
    };
}

float ShelfLevels::LevelFloor(int level) const { return plinth + levelHeight * static_cast<float>(level); }

Vector3 ShelfLevels::RowPosition(int level) const { return {0.0f, LevelFloor(level), board * 0.5f}; }

// The board's top face is the level's floor, so it hangs down into the level below. Level 0 would
// give a board inside the plinth.
ModelBox ShelfLevels::Board(int level) const {
    return {{0.0f, LevelFloor(level) - board * 0.5f, board * 0.5f}, {innerWidth, board, innerDepth}, kBoardShade};
}

// With an inner width of 1.2 and three compartments the centres are -0.4, 0 and 0.4.
float ShelfLevels::CompartmentX(int n) const { return -innerWidth * 0.5f + cellWidth * (static_cast<float>(n) + 0.5f); }

// One board thickness is taken off for the board above. The top level gets the same height,
// although the frame's top sits a little higher over it.
Vector3 ShelfLevels::CompartmentSize() const { return {cellWidth, levelHeight - board, innerDepth}; }

ShelfLevels ShelfLevelsOf(const Vector3& size, const ShelfDesign& shelf) {
    ShelfLevels l;
    l.levels = shelf.levels;
    l.compartmentsPerLevel = shelf.compartmentsPerLevel;
    l.board = shelf.boardThickness;
    l.plinth = shelf.plinthHeight;
    l.innerWidth = size.x - 2.0f * l.board;
    l.innerDepth = size.z - l.board;
    // Height 1.93, plinth 0.1, board 0.03 and three levels give 1.8 / 3 = 0.6, so the floors are
    // at 0.1, 0.7 and 1.3. The lower bound of 1 avoids a division by zero for a design without
    // levels.
    l.levelHeight = (size.y - l.plinth - l.board) / static_cast<float>(std::max(shelf.levels, 1));
    l.cellWidth = l.innerWidth / static_cast<float>(std::max(shelf.compartmentsPerLevel, 1));
    return l;
}

int CardSlotRows(const CardShelfDesign& cards) {
    const int perRow = std::max(cards.slotsPerRow, 1);
    // Rounds up so that a part-filled last row counts: 10 slots at 4 per row give 13 / 4 = 3 rows.
    return (cards.cardSlots + perRow - 1) / perRow;
}

Vector3 CardSlotPosition(const Vector3& size, const CardShelfDesign& cards, int slot) {
    const int perRow = std::max(cards.slotsPerRow, 1);
    // Slots run from -x to +x, then up a row. With 4 per row and a width of 2, slot 5 is column 1
    // of row 1, at x = -1 + 0.5 * 1.5 = -0.25. The 0.01 in z keeps the slot clear of the ledge's
    // front face.
    const int col = slot % perRow, row = slot / perRow;
    const float stepX = size.x / static_cast<float>(perRow);
    return {-size.x * 0.5f + stepX * (static_cast<float>(col) + 0.5f), CardSlotRowHeight(size, cards, row),
            size.z * 0.5f + 0.01f};
}

std::vector<ModelBox> FurnitureModelBoxes(const FurnitureDesign& design) {
    const Vector3 size = design.size;
    switch (design.kind) {
        case FurnitureKind::ItemShelf:
        case FurnitureKind::WarehouseShelf: return ShelfModel(design);
        case FurnitureKind::CardShelf: return CardShelfModel(design);
        case FurnitureKind::CashCounter: return CashCounterModel(size);
        case FurnitureKind::TrashBin: return TrashBinModel(size);
        case FurnitureKind::Workbench: return WorkbenchModel(size);
        case FurnitureKind::PlayTable: return PlayTableModel(size);
        case FurnitureKind::AutoCleanser: return AutoCleanserModel(size);
        case FurnitureKind::Plain: return {{{0.0f, size.y * 0.5f, 0.0f}, size, 1.0f}};
        case FurnitureKind::ItemBox:
        case FurnitureKind::Card3d: return {};
    }
    // A kind outside the enumeration gives no parts, and so no mesh.
    return {};
}

std::shared_ptr<engine::Mesh> FurnitureModelMesh(const FurnitureDesign& design) {
    std::vector<ModelBox> parts = FurnitureModelBoxes(design);
    // Returns before the cache is touched, so kinds without a model leave no entry behind.
    if (parts.empty()) return nullptr;
    CachedModel& cached = Cache()[design.objectType];
    // The parts are compared exactly, which works because the same design computes the same
    // floats. Two different designs under one object type would replace each other's entry by
    // turns.
    if (cached.mesh && cached.parts == parts) return cached.mesh;
    engine::MeshBuilder builder;
    for (const ModelBox& part : parts)
        builder.AddBox(part.center, part.size, engine::Color(part.shade, part.shade, part.shade, 1.0f));
    // Replaces the cache's pointer and leaves the former mesh untouched, so holders of its
    // shared_ptr can go on using it.
    cached.mesh = builder.Build(std::string(ObjectTypeName(design.objectType)) + "_Model");
    cached.parts = std::move(parts);
    return cached.mesh;
}

}  // namespace furniture_models
