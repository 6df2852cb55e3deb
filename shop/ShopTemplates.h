#pragma once
// ShopTemplates: the object templates of the shop floor.
//
// Furniture: one template per object type, named "Template_" + the type's
// name (the names the furniture catalogue lists). Each builds an inactive
// object tree (the spawner places and activates it, so the components'
// creation hooks see a fully wired tree) with its model "Model" (one mesh of
// the kind's parts filling the type's size, see shop/FurnitureModels; the
// object's outline renderer and placement-ghost mesh), colliders, a
// placement box with its snap points and its "MoveStateValidArea" child,
// and the kind's component. Sizes, levels, compartment grids and slots,
// stand distances, counts and masses are the type's FurnitureDesign
// (GameDataCatalog::GetFurnitureDesign, read at each build); without loaded
// designer data a build logs one error and makes nothing. By kind
// (FurnitureKindOf):
// - item shelves (Shelf, ShelfSmall, ShelfSmallB, the personal, fancy, huge,
//   cabinet, long and rustic shelves and the personal stash): levels of
//   compartments inside a frame of boards, each with a price label (unless
//   the design has no price tags: the personal shelves and the stash) and a
//   stand point in front;
// - card shelves (CardShelf, the card tables, the display card shelves):
//   rows of card slots;
// - the play table, the cash counter and the physical card (Card3d);
// - warehouse shelves: levels of box compartments, each with its box slot;
// - item boxes (small and big, on "Physics"): a rigid body, the lid models
//   and clips "Open" / "Close", and one item compartment (4 x 8 x 1 or x 2
//   cells, the grid the delivery counts items per box with) without a
//   trigger of its own;
// - the trash bin: its lid "DumpsterCap" with the clip "DumpsterCapDone"
//   and the hint TrashDispose; saved as a generic object (saveAsObject);
// - the workbench (box slots, card holders, stand and view points), the
//   auto cleansers (can slots and their settings) and the furniture box
//   (the base object).
// Layers: furniture "ShopModel", compartments "ItemCompartment" (trigger
// boxes), items "Item", footprints "MoveStateBlockedArea".
//
// Geometry (item shelf): the shelf's front faces its forward (+z) axis.
// A compartment's grid origin is its front-left bottom corner, turned to
// look into the shelf, so rows run from the front to the back and slot 0 is
// the front-left cell of the bottom layer.
//
// Items: the shop item template (mesh, renderer, a hidden second part, box
// collider, kinematic body, counter-scanning tag) and per item type a visual
// made of box meshes sized from the item's collider, named after the item's
// mesh set (cached; reset with the static resets).
//
// Price tags: a holder and one display template per kind of label (a small
// world-space canvas with the display and a text); InstallPriceTagTemplates
// gives them to a price-tag manager whose templates are unset.
#include <memory>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "shop/ItemType.h"
#include "shop/ObjectType.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

class PriceTagManager;

class ShopTemplates {
public:
    // The furniture template of that name; null when there is none.
    static const engine::Template* Find(std::string_view name);
    // The name of the furniture template of an object type.
    static std::string TemplateName(ObjectType objectType);

    static engine::Template ShopItemTemplate();

    struct ItemVisual {
        std::shared_ptr<engine::Mesh> mesh;
        std::shared_ptr<engine::Material> material;
        std::shared_ptr<engine::Mesh> meshSecondary;          // null when the item has none
        std::shared_ptr<engine::Material> materialSecondary;  // null when the item has none
    };
    // Nothing for None or a value outside the item types.
    static ItemVisual GetItemVisual(ItemType itemType);

    static engine::Template PriceTagHolderTemplate();
    static engine::Template ItemShelfPriceTagTemplate();
    static engine::Template ItemBoxPriceTagTemplate();
    static engine::Template FurnitureBoxPriceTagTemplate();
    static engine::Template WarehouseShelfPriceTagTemplate();
    static engine::Template CardShelfPriceTagTemplate();
    // Fills every unset template of the manager with the ones above.
    static void InstallPriceTagTemplates(PriceTagManager& manager);
};
