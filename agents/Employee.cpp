#include "agents/Employee.h"

#include "engine/core/Transform.h"

WorkerSaveData Employee::GetSaveData() const {
    WorkerSaveData data;
    data.state = state == WorkerState::ExitingShop ? WorkerState::ExitingShop : WorkerState::Idle;
    data.task = task;
    data.position.SetFromVector(transform().position());
    data.rotation.SetFromQuaternion(transform().rotation());
    data.fillWithoutLabel = fillWithoutLabel;
    return data;
}
