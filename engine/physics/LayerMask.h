#pragma once
// Named physics layers. There are 32 layers (0..31); a GameObject sits on one
// of them and masks are ints with bit i standing for layer i.
//
// Names at start:
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
//   8 "ShopModel", 9 "Physics", 10 "ItemCompartment", 11 "Obstacles",
//   12 "Ground", 13 "Glass", 14 "Item", 15 "MoveStateBlockedArea",
//   16 "MoveStateValidArea", 17 "MoveStateValidWarehouseArea", 18 "Customer".
// Other layers have no name until SetLayerName gives them one. A name belongs
// to one layer at most.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // Index of the named layer, -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of the layer, "" when it has none or the index is out of range.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // Names (or, with "", unnames) a layer. Refused with an error line when the
    // index is out of range or another layer already has the name.
    static bool SetLayerName(int layer, std::string_view name);

    // Back to the names listed above.
    static void ResetNames();
};

}  // namespace engine
