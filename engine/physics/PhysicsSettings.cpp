// Layer names, the collision matrix and the world settings. All of it is
// process-wide and goes back to its start values with StaticReset.
#include <array>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/Settings.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Declared ahead because the Settings constructor calls it.
void DefaultNames(std::array<std::string, LayerMask::kLayerCount>& n);

// The one block of state behind LayerMask and Physics. The matrix is kept symmetric, so either
// layer's row answers for a pair.
struct Settings {
    Settings() {
        DefaultNames(names);
        collides.fill(~0u);
    }
    std::array<std::string, LayerMask::kLayerCount> names;
    // collides[a] has bit b set when layers a and b collide.
    std::array<uint32_t, LayerMask::kLayerCount> collides;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = false;
    // Counters that the physics world compares with the values it last saw: a new matrix version
    // makes Sync re-filter every object, a new gravity version makes Step wake the non-kinematic
    // bodies.
    uint64_t matrixVersion = 1;
    uint64_t gravityVersion = 1;
};

// Built on first call, so code running during static initialisation can use the settings whatever
// the order of the source files.
Settings& S() {
    static Settings s;
    return s;
}

void DefaultNames(std::array<std::string, LayerMask::kLayerCount>& n) {
    // Clears every slot first, so names given at run time to other layers go away on a reset.
    n.fill(std::string());
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    // Layers of the game.
    n[8] = "ShopModel";
    n[9] = "Physics";
    n[10] = "ItemCompartment";
    n[11] = "Obstacles";
    n[12] = "Ground";
    n[13] = "Glass";
    n[14] = "Item";
    n[15] = "MoveStateBlockedArea";
    n[16] = "MoveStateValidArea";
    n[17] = "MoveStateValidWarehouseArea";
    n[18] = "Customer";
    n[19] = "QueueBlocker";
    n[20] = "PlayTableStandLocBlockedArea";
    n[21] = "ShopStyle";  // the shop's style pieces: drawn only, read by no placement or stand-spot test
}

// Registered during static initialisation. Names and world settings are reset by separate calls,
// as neither reset touches the other's part.
const bool g_resetRegistered = StaticReset::Register([] {
    LayerMask::ResetNames();
    Physics::ResetSettings();
});

// Must pass before a layer is used as an index or a shift count; shifting a 32-bit value by 32 or
// more is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

namespace physics_internal {
uint64_t MatrixVersion() { return S().matrixVersion; }
uint64_t GravityVersion() { return S().gravityVersion; }
}  // namespace physics_internal

// --- layer names ---------------------------------------------------------------

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would find layer 3
    // in the start table.
    if (name.empty()) return -1;
    const auto& n = S().names;
    for (int i = 0; i < kLayerCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return ValidLayer(layer) ? S().names[static_cast<size_t>(layer)] : std::string();
}

// The result is a set of bits: "Water" (4) and "UI" (5) give 16 | 32 = 48. The -1 of an unknown
// name is dropped before the shift, and the unsigned mask lets layer 31 use the top bit.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names)
        if (int l = NameToLayer(name); l >= 0) mask |= 1u << l;
    return static_cast<int>(mask);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& name : names)
        if (int l = NameToLayer(name); l >= 0) mask |= 1u << l;
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (!ValidLayer(layer)) {
        Log::Errorf("Layer {} can't be named: layers go from 0 to {}", layer, kLayerCount - 1);
        return false;
    }
    // Clearing a name skips the owner check, since many layers may be unnamed at once.
    if (!name.empty()) {
        int owner = NameToLayer(name);
        // Giving a layer the name it already has is allowed and changes nothing.
        if (owner >= 0 && owner != layer) {
            Log::Errorf("Layer {} can't be named '{}': layer {} has that name", layer, name, owner);
            return false;
        }
    }
    S().names[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

void LayerMask::ResetNames() { DefaultNames(S().names); }

// --- world settings -----------------------------------------------------------

Vector3 Physics::gravity() { return S().gravity; }

void Physics::set_gravity(const Vector3& g) {
    // Setting the same gravity again must not raise the version, or the next step would wake every
    // sleeping dynamic body.
    if (g == S().gravity) return;
    S().gravity = g;
    ++S().gravityVersion;
}

bool Physics::queriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { S().queriesHitTriggers = value; }

// Writes both rows to keep the matrix symmetric: ignoring 8 and 14 clears bit 14 in row 8 and bit
// 8 in row 14. With two equal layers both writes hit the same bit.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Errorf("IgnoreLayerCollision: layers {} and {} must be between 0 and {}", layer1, layer2,
                    LayerMask::kLayerCount - 1);
        return;
    }
    auto& c = S().collides;
    uint32_t before1 = c[static_cast<size_t>(layer1)], before2 = c[static_cast<size_t>(layer2)];
    if (ignore) {
        c[static_cast<size_t>(layer1)] &= ~(1u << layer2);
        c[static_cast<size_t>(layer2)] &= ~(1u << layer1);
    } else {
        c[static_cast<size_t>(layer1)] |= 1u << layer2;
        c[static_cast<size_t>(layer2)] |= 1u << layer1;
    }
    // Raised only when a bit really changed, because each new version costs a re-filter of the
    // whole world.
    if (before1 != c[static_cast<size_t>(layer1)] || before2 != c[static_cast<size_t>(layer2)]) ++S().matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Out-of-range layers count as not ignored, and unlike the setter this logs nothing.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (S().collides[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
}

int Physics::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return 0;
    // A full row converts to -1, the same value as Physics::AllLayers.
    return static_cast<int>(S().collides[static_cast<size_t>(layer)]);
}

void Physics::ResetSettings() {
    Settings& s = S();
    s.collides.fill(~0u);
    // Counted up rather than set back to 1: a world that last saw a higher or equal number must
    // still notice the reset.
    ++s.matrixVersion;
    s.gravity = Vector3(0.0f, -9.81f, 0.0f);
    ++s.gravityVersion;
    s.queriesHitTriggers = false;
}

}  // namespace engine
