#pragma once
// FurnitureDataAsset: the furniture templates the shop-object registry copies
// (by object type), the rows of the furniture shop, and the designer values
// the template builders (shop/ShopTemplates) read: one FurnitureDesign per
// object type.
//
// Each object type has a fixed kind (FurnitureKindOf); the kind decides which
// group of values its design carries. Lengths are metres, angles degrees.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "phone_ui/FurnitureCatalogEntry.h"
#include "shop/ObjectType.h"

struct FurnitureTemplateEntry {
    std::string name;  // designer label
    ObjectType objectType = ObjectType::None;
    // Name of the object template (engine::Template) the registry builds
    // for this object type.
    std::string templateName;
};

// What a template builds: the component and the parts that go with it.
enum class FurnitureKind {
    Plain,           // the base interactable object only (the furniture box)
    ItemShelf,       // levels of item compartments
    WarehouseShelf,  // levels of box compartments
    CardShelf,       // rows of card slots
    ItemBox,         // a carriable delivery box with one item compartment
    TrashBin,
    CashCounter,
    PlayTable,
    Workbench,
    AutoCleanser,
    Card3d,  // the physical card
};

// The kind of an object type; Plain for None and values outside the enumeration.
FurnitureKind FurnitureKindOf(ObjectType objectType);
// The kind's designer-data name ("ItemShelf" ...).
const char* FurnitureKindName(FurnitureKind kind);

// Item and warehouse shelves: a frame of boards round `levels` rows of
// `compartmentsPerLevel` compartments.
struct ShelfDesign {
    int levels = 0;
    int compartmentsPerLevel = 0;
    bool priceTags = true;  // item shelves; warehouse shelves never show item labels
    // A compartment's base grid (cells of an item of cell size 1 x 1 x 1) and
    // its slot transforms, which cap what the grid places.
    int columns = 0;
    int rows = 0;
    int layers = 0;
    int slots = 0;
    float standDistance = 0.0f;  // from a compartment's front to where a shopper stands
    // The frame shared by every shelf (the file's "shelfFrame").
    float boardThickness = 0.0f;
    float plinthHeight = 0.0f;
};

struct CardShelfDesign {
    int cardSlots = 0;
    int slotsPerRow = 0;
    bool noPriceTags = false;  // display-only: no price tags, never offered to customers
};

struct ItemBoxDesign {
    float mass = 0.0f;  // kg; the outer size is the box's physics dimension
};

struct PlayTableDesign {
    float seatDistance = 0.0f;  // from the table's long edge to a seat marker
};

struct WorkbenchDesign {
    int boxSlots = 0;             // bulk boxes the bench stacks
    float boxSlotSpacing = 0.0f;  // height of one stacked bulk box
    int cardHolders = 0;          // cards the bundle display shows
    float cardHolderSpacing = 0.0f;
    float standDistance = 0.0f;  // from the front edge to where the player stands
    float viewHeight = 0.0f;     // the player's camera at the bench
    float viewDistance = 0.0f;
    float viewPitch = 0.0f;
};

struct AutoCleanserDesign {
    int canSlots = 0;
    int potency = 0;
    int dispenseMethod = 0;  // 0: every cooldown; 1: on a smelly customer in range
    float range = 0.0f;
    float cooldown = 0.0f;
    float panelHeight = 0.0f;  // of the info panel above the machine
};

struct CashCounterDesign {
    int queueMarkers = 0;        // queue spots the counter can hand out
    float standDistance = 0.0f;  // from the back edge to where the cashier stands
    float queueDistance = 0.0f;  // from the front edge to the first queue spot
};

struct FurnitureDesign {
    ObjectType objectType = ObjectType::None;
    FurnitureKind kind = FurnitureKind::Plain;
    engine::Vector3 size{0.0f, 0.0f, 0.0f};  // outer size: width x, height y, depth z
    // Only the group of the design's kind is filled in.
    ShelfDesign shelf;
    CardShelfDesign cardShelf;
    ItemBoxDesign itemBox;
    PlayTableDesign playTable;
    WorkbenchDesign workbench;
    AutoCleanserDesign cleanser;
    CashCounterDesign cashCounter;
};

struct FurnitureDataAsset {
    std::vector<FurnitureTemplateEntry> templates;
    std::vector<FurnitureCatalogEntry> catalogueEntries;  // the furniture shop's rows
    std::vector<FurnitureDesign> designs;                 // entry i for object type i
};
