#include "engine/ui/internal/ComponentCache.h"

#include "engine/core/StaticReset.h"

namespace engine::ui_internal::detail {
namespace {

uint64_t g_epoch = 1;
int g_kinds = 0;

const bool g_registered = StaticReset::Register([] { ++g_epoch; });

}  // namespace

uint64_t Epoch() {
    (void)g_registered;
    return g_epoch;
}

int NewKind() { return g_kinds++; }

}  // namespace engine::ui_internal::detail
