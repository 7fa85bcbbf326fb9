#pragma once
// SceneManager: scenes from the build list, loaded additively over several frames.
// A load reads and parses its file in one frame; the following frames create the bare
// objects, then add components and template copies, then read fields, a few steps per
// frame; the last frame switches the roots on and runs every creation step of the scene
// in one batch, in execution order. The "scene loaded" notification follows at once, on
// the main thread. Work happens at the start of a frame, so new behaviours start in that
// same frame. Until then no object of the scene gets a callback, and the scene is
// unlisted: not among the loaded scenes, not found by scene lookups or component searches.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/reflect/EventList.h"
#include "engine/scene/BuildList.h"

namespace engine {

class SceneBuilder;

// Additive keeps the scenes already loaded. Single replaces them (not the persistent scene):
// when the new scene is built, it becomes the active scene, the others are unloaded (their
// OnDisable and OnDestroy run, then the unloaded notifications), and only then does the new
// scene wake (OnCreate, OnEnable, the loaded notification; OnStart later in that frame).
enum class LoadSceneMode { Single, Additive };

class SceneOperation {
public:
    // 0..1; 1 only once done.
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    int BuildIndex() const { return m_buildIndex; }
    // The scene being loaded (after its file was read) or unloaded; nullptr otherwise.
    Scene* GetScene() const { return m_scene.Get(); }

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };
    enum class Stage { Queued, Creating, Finishing };
    Kind m_kind = Kind::Load;
    LoadSceneMode m_mode = LoadSceneMode::Additive;
    Stage m_stage = Stage::Queued;
    int m_buildIndex = -1;
    std::string m_path;
    float m_progress = 0.0f;
    bool m_done = false;
    Ref<Scene> m_scene;
    std::unique_ptr<SceneBuilder> m_builder;
};

class SceneManager : public RuntimeSystem {
public:
    explicit SceneManager(std::string buildListPath = "build.json");
    ~SceneManager() override;

    // The runtime's scene manager, added on first use.
    static SceneManager& Of(Runtime& runtime);
    // The current runtime's scene manager (added on first use), or nullptr without a runtime.
    static SceneManager* Current();

    // Asynchronous load; nullptr (one log line) for an index not in the build list.
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    // The same by scene file path under the assets folder (build index -1 when the file
    // is not in the build list), or by the name of a build-list scene ("Level" for
    // "scenes/Level.json").
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& path,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    // Asynchronous unload; nullptr when no scene of that index is loaded.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& path);
    // The whole load inside this call (the notification included).
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);

    // Notifications, each listener behind the game-code barrier. Loaded: a scene finished
    // loading and woke. Unloaded: a scene's objects are destroyed (the scene still resolves
    // during the call). Active scene changed: previous and next, either may be nullptr.
    ListenerId AddSceneLoadedListener(std::function<void(Scene&)> listener);
    bool RemoveSceneLoadedListener(ListenerId id);
    ListenerId AddSceneUnloadedListener(std::function<void(Scene&)> listener);
    bool RemoveSceneUnloadedListener(ListenerId id);
    ListenerId AddActiveSceneChangedListener(std::function<void(Scene* previous, Scene* next)> listener);
    bool RemoveActiveSceneChangedListener(ListenerId id);

    Scene* GetActiveScene() const;
    void SetActiveScene(Scene& scene);
    Scene& GetPersistentScene() const;
    // A loaded (fully built) scene with this build index, or nullptr.
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByPath(const std::string& path) const;
    Scene* GetSceneByName(const std::string& name) const;
    // The build index of a build-list scene given by path or by name; -1 when not listed.
    int GetBuildIndexByName(const std::string& nameOrPath);

    const BuildList& GetBuildList();
    // Steps per frame while loading: an object made, its components added or its fields read.
    void SetObjectsPerFrame(std::size_t n) { m_stepsPerFrame = n ? n : 1; }

    void OnAttach(Runtime& runtime) override;
    void OnFrameBegin() override;
    void OnSceneUnloaded(Scene& scene) override;
    void OnActiveSceneChanged(Scene* previous, Scene* next) override;

private:
    std::shared_ptr<SceneOperation> QueueLoad(int buildIndex, std::string path, LoadSceneMode mode);
    std::shared_ptr<SceneOperation> QueueUnload(Scene* scene);
    void Advance(SceneOperation& op);
    void StartLoad(SceneOperation& op);
    void Complete(SceneOperation& op);

    Runtime* m_runtime = nullptr;
    std::string m_buildListPath;
    std::optional<BuildList> m_buildList;
    std::vector<std::shared_ptr<SceneOperation>> m_operations;
    // Listeners by id; raised over a copy, so a listener may add or remove listeners.
    template <class... Args>
    struct Listeners {
        std::vector<std::pair<ListenerId, std::function<void(Args...)>>> items;
        bool Remove(ListenerId id);
        void Raise(const char* what, Args... args) const;
    };
    ListenerId NextListenerId() { return ListenerId{++m_nextListener}; }
    Listeners<Scene&> m_loaded;
    Listeners<Scene&> m_unloaded;
    Listeners<Scene*, Scene*> m_activeChanged;
    std::uint64_t m_nextListener = 0;
    std::size_t m_stepsPerFrame = 64;
};

}  // namespace engine
