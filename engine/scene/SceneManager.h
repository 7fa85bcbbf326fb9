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

// Additive keeps the scenes already loaded; Single makes the new scene active once it
// is built and unloads the others (not the persistent scene) at the next frame's start.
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
  std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
  // The same by scene file path under the assets folder (build index -1 when the file
  // is not in the build list).
  std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& path, LoadSceneMode mode = LoadSceneMode::Additive);
  // Asynchronous unload; nullptr when no scene of that index is loaded.
  std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& path);
  // The whole load inside this call (the notification included).
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);

  ListenerId AddSceneLoadedListener(std::function<void(Scene&)> listener);
  bool RemoveSceneLoadedListener(ListenerId id);

  Scene* GetActiveScene() const;
  void SetActiveScene(Scene& scene);
  Scene& GetPersistentScene() const;
  // A loaded (fully built) scene with this build index, or nullptr.
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* GetSceneByPath(const std::string& path) const;

  const BuildList& GetBuildList();
  // Steps per frame while loading: an object made, its components added or its fields read.
  void SetObjectsPerFrame(std::size_t n) { m_stepsPerFrame = n ? n : 1; }

  void OnAttach(Runtime& runtime) override;
  void OnFrameBegin() override;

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
  std::vector<std::pair<ListenerId, std::function<void(Scene&)>>> m_listeners;
  std::uint64_t m_nextListener = 0;
  std::size_t m_stepsPerFrame = 64;
};

}  // namespace engine
