#pragma once
// NewSingleton<T>: base of every manager component. Each manager class T has
// one process-wide instance reached through Instance(): the cached one, else
// the first active T found in the loaded scenes, else a new persistent object
// "(singleton)" + T. Once T's application-quit hook has run, Instance()
// yields nothing for the rest of the run.
//
// The lock is re-entrant: a manager whose creation (Awake) reads its own
// Instance() gets the component being created instead of a deadlock or a
// second object.
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"

template <class T>
class NewSingleton : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> lock(padlock);
        EnsureResetRegistered();
        if (isQuitting) {
            engine::Log::Warning(std::string("[Singleton] Cancel creating '") + T::StaticTypeName() +
                                 "' , application is closing.");
            return nullptr;
        }
        if (T* cached = instance.Get()) return cached;

        std::vector<T*> found = engine::FindObjectsOfType<T>();
        if (!found.empty()) {
            instance = found.front();
            if (found.size() > 1)
                engine::Log::Warning(std::string("[Singleton] More than 1 ") + T::StaticTypeName() + " in the game");
            return found.front();
        }
        engine::GameObject* go = engine::GameObject::Create(std::string("(singleton)") + T::StaticTypeName());
        T* created = go->AddComponent<T>();
        // A creation hook may have adopted the component already; keep one.
        if (!instance.Get()) instance = created;
        engine::DontDestroyOnLoad(go);
        return instance.Get();
    }

    // Unlocked direct access to the cached slot: writing registers a component
    // as the instance without any search.
    static engine::Ref<T>& InstanceClone() {
        EnsureResetRegistered();
        return instance;
    }

    static bool IsQuitting() { return isQuitting; }

    void OnApplicationQuit() override {
        // Registered here too: a type first met at the quit must still be
        // put back by the static reset (tests run many quits in one process).
        EnsureResetRegistered();
        isQuitting = true;
    }

    // Puts the statics back to their start values (tests).
    static void ResetStatics() {
        instance.Reset();
        isQuitting = false;
    }

private:
    static void EnsureResetRegistered() {
        if (!resetRegistered) resetRegistered = engine::StaticReset::Register([] { ResetStatics(); });
    }

    static inline engine::Ref<T> instance;
    static inline std::recursive_mutex padlock;
    static inline bool isQuitting = false;
    static inline bool resetRegistered = false;
};
