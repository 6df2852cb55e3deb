#pragma once
// Wiring checks: a reference a component cannot work without, left unset
// by its scene, is a mistake of the scene, not an absence to step over.
// RequireWired says so once, at the component's start, in one error line
// naming the object, the component and the field, and answers whether the
// reference is set so the caller can stand down.
#include "engine/platform/Log.h"
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

bool RequireWired(const Component& owner, bool isSet, std::string_view field,
                  SourceLocation where = SourceLocation::current());

template <class T>
bool RequireWired(const Component& owner, const Ref<T>& ref, std::string_view field,
                  SourceLocation where = SourceLocation::current()) {
    return RequireWired(owner, ref.Get() != nullptr, field, where);
}

}  // namespace engine
