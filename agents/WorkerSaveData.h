#pragma once
// The saved state of one worker (hired or not). Only ExitingShop or Idle are
// written as the state.
#include "agents/WorkerEnums.h"
#include "core/SerializableTypes.h"

struct WorkerSaveData {
    WorkerTask task = WorkerTask::Rest;
    WorkerState state = WorkerState::Idle;
    SerializableVector3 position;
    SerializableQuaternion rotation;
    bool fillWithoutLabel = false;

    bool operator==(const WorkerSaveData&) const = default;
};
