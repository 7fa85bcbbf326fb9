/*
 * Queues scene loads and unloads as shared operation objects and moves them along at the start of
 * a frame. A load goes from StartLoad, which reads the file and creates an unlisted scene with its
 * builder, through budgeted Build calls to Complete, which lists the scene, wakes it and notifies
 * the listeners; an unload takes a single step. LoadScene runs StartLoad and Complete back to back
 * instead of waiting for frames. Operations hold their scene by Ref and look it up again before
 * use, because game code may unload it between two steps.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/log/GameCode.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

SceneManager::SceneManager(std::string buildListPath) : m_buildListPath(std::move(buildListPath)) {}
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Of(Runtime& runtime) {
    if (SceneManager* m = runtime.GetSystem<SceneManager>()) return *m;
    return runtime.AddSystem<SceneManager>();
}

SceneManager* SceneManager::Current() {
    Runtime* r = Runtime::Current();
    return r ? &Of(*r) : nullptr;
}

void SceneManager::OnAttach(Runtime& runtime) {
    m_runtime = &runtime;
}

// Loaded on the first call and kept from then on, so later edits to the list file are not picked
// up by this manager.
const BuildList& SceneManager::GetBuildList() {
    if (!m_buildList) m_buildList = BuildList::Load(m_buildListPath);
    return *m_buildList;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto path = GetBuildList().PathOf(buildIndex);
    if (!path) {
        LogError("SceneManager: no scene with build index {} in the build list", buildIndex);
        return nullptr;
    }
    return QueueLoad(buildIndex, *path, mode);
}

// An exact build-list path is tried first, then a scene name; what is left counts as a file
// outside the list and gets build index -1. For "Level" with "scenes/Level.json" in the list,
// IndexOf is negative, IndexOfName finds the entry, and the load continues by index.
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& path, LoadSceneMode mode) {
    if (GetBuildList().IndexOf(path) < 0)
        if (const int named = GetBuildList().IndexOfName(path); named >= 0)
            return LoadSceneAsync(named, mode);
    // Loads by index do not pass this check, which is why StartLoad repeats it before it reads the
    // file.
    if (!Paths::IsSafeRelative(path)) {
        LogError("SceneManager: the scene path '{}' leaves the assets folder", path);
        return nullptr;
    }
    return QueueLoad(GetBuildList().IndexOf(path), path, mode);
}

int SceneManager::GetBuildIndexByName(const std::string& nameOrPath) {
    const int byPath = GetBuildList().IndexOf(nameOrPath);
    return byPath >= 0 ? byPath : GetBuildList().IndexOfName(nameOrPath);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    return m_runtime ? m_runtime->FindScene(name) : nullptr;
}

std::shared_ptr<SceneOperation> SceneManager::QueueLoad(int buildIndex, std::string path,
                                                        LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->m_mode = mode;
    op->m_kind = SceneOperation::Kind::Load;
    op->m_buildIndex = buildIndex;
    op->m_path = std::move(path);
    m_operations.push_back(op);
    return op;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto op = LoadSceneAsync(buildIndex, mode);
    if (!op) return nullptr;
    // This call drives the operation itself, so the queue must not hold it too. No Build is needed
    // in between: Finish takes whatever steps are left, here all of them.
    m_operations.erase(std::remove(m_operations.begin(), m_operations.end(), op), m_operations.end());
    StartLoad(*op);
    Complete(*op);
    return op->GetScene();
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return QueueUnload(GetSceneByBuildIndex(buildIndex));
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& path) {
    return QueueUnload(GetSceneByPath(path));
}

Scene* SceneManager::GetSceneByPath(const std::string& path) const {
    if (!m_runtime) return nullptr;
    for (Scene* s : m_runtime->GetLoadedScenes())
        if (s->GetPath() == path) return s;
    return nullptr;
}

// Passes on the null of a failed lookup, which is how both UnloadSceneAsync forms report an
// unknown scene. The build index is copied so that the operation can still report it once the
// scene is gone.
std::shared_ptr<SceneOperation> SceneManager::QueueUnload(Scene* scene) {
    if (!scene) return nullptr;
    auto op = std::make_shared<SceneOperation>();
    op->m_kind = SceneOperation::Kind::Unload;
    op->m_buildIndex = scene->GetBuildIndex();
    op->m_scene = Ref<Scene>(scene);
    m_operations.push_back(op);
    return op;
}

// If the same scene was loaded twice additively, the first one in the runtime's list is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    if (!m_runtime) return nullptr;
    for (Scene* s : m_runtime->GetLoadedScenes())
        if (s->GetBuildIndex() == buildIndex) return s;
    return nullptr;
}

Scene* SceneManager::GetActiveScene() const {
    return m_runtime ? m_runtime->GetActiveScene() : nullptr;
}
void SceneManager::SetActiveScene(Scene& scene) {
    if (m_runtime) m_runtime->SetActiveScene(scene);
}
// Returns a reference and so has no null answer: call it only after OnAttach has set the runtime.
Scene& SceneManager::GetPersistentScene() const {
    return m_runtime->GetPersistentScene();
}

// Ids come from a counter that only goes up, so at most one entry matches and an old id does not
// hit a later listener.
template <class... Args>
bool SceneManager::Listeners<Args...>::Remove(ListenerId id) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& l) { return l.first == id; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

// Because the snapshot is what gets called, a listener removed during the round still gets this
// call, and one added during it waits for the next.
template <class... Args>
void SceneManager::Listeners<Args...>::Raise(const char* what, Args... args) const {
    const auto snapshot = items;
    for (const auto& [id, fn] : snapshot)
        if (fn) CallGameCode(what, [&] { fn(args...); });
}

ListenerId SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    const ListenerId id = NextListenerId();
    m_loaded.items.emplace_back(id, std::move(listener));
    return id;
}
bool SceneManager::RemoveSceneLoadedListener(ListenerId id) {
    return m_loaded.Remove(id);
}

ListenerId SceneManager::AddSceneUnloadedListener(std::function<void(Scene&)> listener) {
    const ListenerId id = NextListenerId();
    m_unloaded.items.emplace_back(id, std::move(listener));
    return id;
}
bool SceneManager::RemoveSceneUnloadedListener(ListenerId id) {
    return m_unloaded.Remove(id);
}

ListenerId SceneManager::AddActiveSceneChangedListener(std::function<void(Scene*, Scene*)> listener) {
    const ListenerId id = NextListenerId();
    m_activeChanged.items.emplace_back(id, std::move(listener));
    return id;
}
bool SceneManager::RemoveActiveSceneChangedListener(ListenerId id) {
    return m_activeChanged.Remove(id);
}

void SceneManager::OnSceneUnloaded(Scene& scene) {
    // Half-built scenes were never announced, so their end is not either.
    if (scene.IsListed()) m_unloaded.Raise("Scene unloaded listener", scene);
}

void SceneManager::OnActiveSceneChanged(Scene* previous, Scene* next) {
    m_activeChanged.Raise("Active scene changed listener", previous, next);
}

// The copied shared pointers keep the loop valid when a callback queues another load or calls
// LoadScene, both of which change m_operations. Finished operations are then erased from the live
// list, so the newly queued ones stay.
void SceneManager::OnFrameBegin() {
    // One step per operation per frame; operations added meanwhile wait for the next frame.
    auto ops = m_operations;
    for (auto& op : ops) Advance(*op);
    m_operations.erase(
        std::remove_if(m_operations.begin(), m_operations.end(), [](const auto& op) { return op->m_done; }),
        m_operations.end());
}

void SceneManager::Advance(SceneOperation& op) {
    if (op.m_done) return;
    if (op.m_kind == SceneOperation::Kind::Unload) {
        // The scene may have gone since the unload was queued; the operation then just counts as
        // done.
        if (Scene* s = op.m_scene.Get(); s && m_runtime) m_runtime->UnloadScene(*s);
        op.m_progress = 1.0f;
        op.m_done = true;
        return;
    }
    switch (op.m_stage) {
        case SceneOperation::Stage::Queued:
            StartLoad(op);
            break;
        case SceneOperation::Stage::Creating: {
            // The half-built scene was unloaded (through the operation): nothing is left to build.
            if (!op.m_scene) {
                Complete(op);
                break;
            }
            SceneBuilder& b = *op.m_builder;
            if (b.Build(m_stepsPerFrame)) op.m_stage = SceneOperation::Stage::Finishing;
            // Building fills the range from 0.1 to 0.9: with half the steps taken, 0.1 + 0.8 * 0.5
            // = 0.5. The max keeps the value from going backwards.
            op.m_progress = std::max(op.m_progress, 0.1f + 0.8f * b.Progress());
            break;
        }
        case SceneOperation::Stage::Finishing:
            Complete(op);
            break;
    }
}

// A missing or unparsable file does not stop the load: the document stays an empty object, and an
// empty scene named after the file goes through the remaining stages, loaded notification
// included.
void SceneManager::StartLoad(SceneOperation& op) {
    op.m_progress = 0.1f;
    op.m_stage = SceneOperation::Stage::Creating;
    if (!m_runtime) return;
    Json doc = Json::object();
    const auto text =
        Paths::IsSafeRelative(op.m_path) ? ReadTextFile(Assets::FullPath(op.m_path)) : std::nullopt;
    if (!text) {
        LogError("{}: no such scene file; the scene stays empty", op.m_path);
    } else {
        std::string error;
        if (auto parsed = ParseJson(*text, &error))
            doc = std::move(*parsed);
        else
            LogError("{}: not valid JSON ({}); the scene stays empty", op.m_path, error);
    }
    std::string name = Paths::FileNameWithoutExtension(op.m_path);
    if (doc.is_object()) TryGetJson(doc, "name", name);
    // Unlisted until done: lookups, searches and Single loads do not see it half-built.
    Scene& scene = m_runtime->CreateScene(name, op.m_buildIndex, SceneListing::Unlisted);
    scene.SetPath(op.m_path);
    op.m_scene = Ref<Scene>(&scene);
    // Must be worked out before the document is moved into the builder. An empty object skips
    // Begin, which would log a second error after a failed read.
    const bool empty = doc.is_object() && doc.empty();
    op.m_builder = std::make_unique<SceneBuilder>(op.m_path, std::move(doc), &scene, nullptr);
    if (empty || !op.m_builder->Begin()) op.m_stage = SceneOperation::Stage::Finishing;
}

// Ends a load whether or not its scene survived. Without a living scene the operation still
// becomes done, so waiting code does not hang, but no loaded notification is raised.
void SceneManager::Complete(SceneOperation& op) {
    if (Scene* scene = op.m_scene.Get(); scene && m_runtime) {
        // Listed before its creation steps run: they may look for each other. Its roots are
        // still switched off, so searches for active objects do not find it yet.
        m_runtime->ListScene(*scene);
        if (op.m_mode == LoadSceneMode::Single) {
            // The old scenes go before the new one wakes, so nothing of theirs meets it; objects
            // their OnDestroy makes land in the new (active) scene.
            m_runtime->SetActiveScene(*scene);
            for (Scene* other : m_runtime->GetLoadedScenes())
                if (other != scene) m_runtime->UnloadScene(*other);
        }
    }
    // A callback of the old scenes may have unloaded the new one meanwhile.
    Scene* scene = op.m_scene.Get();
    const bool alive = scene && scene->IsLoaded();
    if (op.m_builder && alive) op.m_builder->Finish();
    // The builder is dropped and the operation marked done before the listeners run, so a listener
    // that looks at the operation sees IsDone true and progress 1.
    op.m_builder.reset();
    op.m_progress = 1.0f;
    op.m_done = true;
    if (!alive || !m_runtime) return;
    m_loaded.Raise("Scene loaded listener", *scene);
}

}  // namespace engine
