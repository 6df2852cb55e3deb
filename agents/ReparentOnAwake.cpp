/*
 * Reparents with the world pose kept, even when reparentOnAwake is false.
 */
#include "agents/ReparentOnAwake.h"

#include "engine/core/Transform.h"

void ReparentOnAwake::Reparent() { transform().SetParent(newParent.Get(), true); }
