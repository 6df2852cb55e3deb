#include "engine/ui/internal/ComponentCache.h"

#include "engine/core/StaticReset.h"

namespace engine::ui_internal::detail {
namespace {

struct State {
    uint64_t seen = 0;
    std::vector<void (*)()> clears;
};

State& S() {
    static State s;
    return s;
}

void ClearAll() {
    for (auto clear : S().clears) clear();
}

const bool g_registered = StaticReset::Register([] {
    ClearAll();
    S().seen = GameObject::componentChangeCount();
});

}  // namespace

void Validate() {
    (void)g_registered;
    const uint64_t now = GameObject::componentChangeCount();
    if (now == S().seen) return;
    S().seen = now;
    ClearAll();
}

void AddTable(void (*clear)()) { S().clears.push_back(clear); }

}  // namespace engine::ui_internal::detail
