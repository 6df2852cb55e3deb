#pragma once
// UIEvent<Args...>: the event type of the widgets (onClick, onValueChanged,
// onEndEdit...). AddListener returns an id for RemoveListener; listeners run
// in the order they were added; a listener that throws is logged and the
// others still run. See Listeners.h.
#include "engine/input/Listeners.h"

namespace engine {

template <class... Args>
using UIEvent = Listeners<Args...>;

}  // namespace engine
