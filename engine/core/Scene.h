#pragma once
// Scenes: registered by name with a builder function that creates the scene's
// objects. One scene is active at a time (replace mode); the persistent scene
// holds objects marked DontDestroyOnLoad and is never unloaded.
//
// LoadScene(name) called inside a frame switches at the end of that frame;
// outside a frame (start-up code, tests between steps) it switches at once.
// LoadSceneAsync returns an AsyncOperation whose progress rises to 0.9 over the
// following frames; the switch happens at the end of the frame in which it
// reached 0.9, and then isDone is true (progress 1). A scene switch destroys
// the old scene's objects (OnDisable, OnDestroy), runs the builder, gives the
// new objects Awake + OnEnable in creation order and then runs the
// scene-loaded callbacks with the scene's name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isPersistent() const { return persistent_; }
    // Objects of the scene in creation order (children included), skipping
    // those being destroyed.
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }

private:
    friend class Runtime;
    std::string name_;
    bool persistent_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;
using SceneLoadedCallback = std::function<void(const std::string& sceneName)>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // The names of the registered scenes, sorted.
    static std::vector<std::string> RegisteredNames();
    // Unknown names log an error and change nothing (the async form completes at once).
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
    static bool IsLoading();

    static int AddSceneLoadedCallback(SceneLoadedCallback callback);
    static void RemoveSceneLoadedCallback(int id);
};

}  // namespace engine
