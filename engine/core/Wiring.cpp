/*
 * Turns a failed wiring check into one error line, logged against the caller's source location,
 * and passes the answer back unchanged.
 */
#include "engine/core/Wiring.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

bool RequireWired(const Component& owner, bool isSet, std::string_view field, SourceLocation where) {
    if (isSet) return true;
    Log::Error(fmt::format("Scene wiring: object '{}', component {}: field '{}' is not set", owner.gameObject().name(),
                           owner.GetTypeName(), field),
               where);
    return false;
}

}  // namespace engine
