/*
 * Holds the process-wide counters behind the per-object component lists: the reset epoch, the kind
 * numbers and the draw version.
 */
#include "engine/ui/internal/ComponentCache.h"

#include <cstdlib>

#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine::ui_internal::detail {
namespace {

// Starts at 1 so that new Lists, whose epoch is 0, count as stale.
uint64_t g_epoch = 1;
int g_kinds = 0;

const bool g_registered = StaticReset::Register([] { ++g_epoch; });

}  // namespace

uint64_t Epoch() {
    (void)g_registered;
    return g_epoch;
}

int NewKind() {
    // Kinds index the fixed arrays and the bit mask in Lists.
    if (g_kinds >= kMaxKinds) {
        Log::Errorf("UI component lookups: more than {} kinds asked for; raise kMaxKinds", kMaxKinds);
        std::abort();
    }
    return g_kinds++;
}

}  // namespace engine::ui_internal::detail

namespace engine::ui_internal {

void TouchDraw(const GameObject& g) {
    // Never reset, so a version seen once is never given out again.
    static uint64_t counter = 0;
    const uint64_t v = ++counter;
    // The object and its ancestors all get the same new value.
    for (const Transform* t = &g.transform(); t; t = t->parent()) detail::ListsOf(t->gameObject()).drawVersion = v;
}

}  // namespace engine::ui_internal
