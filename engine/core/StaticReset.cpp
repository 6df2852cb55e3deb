/*
 * Keeps reset functions in one list and runs them in registration order.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {
// Built on first use, so static initialisers in other files can register in any order.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool StaticReset::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void StaticReset::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace engine
