#pragma once
// The look of one item type: a main mesh and material and, when present, a
// second pair (a lid, a label). Entry i of the item data's mesh sets is item
// type i. Meshes and materials are asset names.
#include <string>

struct ItemMeshSet {
    std::string name;  // designer label
    std::string mesh;
    std::string material;
    std::string meshSecondary;      // empty: none
    std::string materialSecondary;  // empty: none

    bool operator==(const ItemMeshSet&) const = default;
};
