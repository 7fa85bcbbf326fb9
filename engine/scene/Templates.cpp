/*
 * Loads template files once per runtime and keeps the built hierarchies under a hidden, inactive
 * holder object. Load goes through the holder check, the cache of loaded roots and the cache of
 * failures before it reads and builds a file, then records the root both by path and by handle.
 * The reference kind registered at the end uses these two maps in opposite directions: path to
 * object when reading data, object to path when writing it.
 */
#include "engine/scene/Templates.h"

#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/Serializer.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

namespace {

// `ids` maps the file's local ids to the objects built from them.
struct Loaded {
    Ref<SceneObject> root;
    std::unordered_map<std::int64_t, Ref<Object>> ids;
};

// Everything here is tied to `runtime` and `holder`; Holder() drops the cached entries when either
// is no longer current.
struct Library {
    Runtime* runtime = nullptr;
    Ref<Scene> scene;
    Ref<SceneObject> holder;
    std::unordered_map<std::string, Loaded> templates;
    std::unordered_map<std::uint64_t, std::string> pathOfRoot;
    // Paths being built at this moment, used to notice a template that reaches itself.
    std::set<std::string> loading;
    // Path to problem text, so a bad file is read and logged once rather than on each use.
    std::unordered_map<std::string, std::string> failed;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// The holder belongs to one runtime; a new runtime (or a lost holder) starts afresh. It
// lives in an unlisted scene of its own, so searches never find templates, even inactive.
Transform* Holder() {
    Library& lib = TheLibrary();
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    // With the same runtime and only the holder lost, the existing scene is reused; a new runtime
    // needs a new scene.
    if (lib.runtime != runtime || !lib.holder) {
        lib.templates.clear();
        lib.pathOfRoot.clear();
        lib.failed.clear();
        if (lib.runtime != runtime || !lib.scene) {
            lib.scene = Ref<Scene>(&runtime->CreateScene("Templates", -1, SceneListing::Unlisted));
        }
        lib.runtime = runtime;
        SceneObject* h = SceneObject::CreateIn(*lib.scene, "Templates");
        if (!h) return nullptr;
        // Done before anything is built below it, so templates are inactive in the hierarchy from
        // the start.
        h->SetActive(false);
        lib.holder = Ref<SceneObject>(h);
    }
    return lib.holder->GetTransform();
}

}  // namespace

SceneObject* Templates::Load(std::string_view pathView, std::string* error) {
    const std::string path(pathView);
    Transform* holder = Holder();
    if (!holder) {
        if (error)
            *error = "templates need a running Runtime";
        else
            LogError("{}: templates need a running Runtime", path);
        return nullptr;
    }
    Library& lib = TheLibrary();
    if (auto it = lib.templates.find(path); it != lib.templates.end()) {
        // The entry holds a reference that can go empty if the root was destroyed; the stale entry
        // is then erased and the file loaded again.
        if (SceneObject* root = it->second.root.Get()) return root;
        lib.templates.erase(it);
    }
    // A remembered failure is handed to `error` but not logged again. It lasts until UnloadAll or
    // a new holder clears it.
    if (auto it = lib.failed.find(path); it != lib.failed.end()) {
        if (error) *error = it->second;
        return nullptr;
    }
    // Records the problem for later calls, then reports it one way only: to `error` when given,
    // else to the log.
    auto fail = [&](const std::string& problem) -> SceneObject* {
        lib.failed[path] = problem;
        if (error)
            *error = problem;
        else
            LogError("{}: {}", path, problem);
        return nullptr;
    };
    if (lib.loading.count(path)) {
        // Only the inner use fails; the template itself still loads.
        const std::string problem = "the template contains itself";
        if (error)
            *error = problem;
        else
            LogError("{}: {}", path, problem);
        return nullptr;
    }
    if (!Paths::IsSafeRelative(path)) return fail("a template path must stay inside the assets folder");
    const auto text = ReadTextFile(Assets::FullPath(path));
    if (!text) return fail("no such template file");
    std::string parseError;
    auto doc = ParseJson(*text, &parseError);
    if (!doc) return fail("not valid JSON (" + parseError + ")");

    // The mark covers both build steps, during which a nested Load of the same path can arrive. It
    // is removed before the result is checked, so a failed build does not look like a template
    // still loading.
    lib.loading.insert(path);
    SceneBuilder builder(path, std::move(*doc), nullptr, holder);
    const bool ok = builder.Begin();
    if (ok) builder.Finish();
    lib.loading.erase(path);
    if (!ok || builder.Roots().empty()) return fail("the template has no root object");
    if (builder.Roots().size() > 1) LogError("{}: a template has one root; only the first is used", path);

    SceneObject* root = builder.Roots().front();
    Loaded& entry = lib.templates[path];
    entry.root = Ref<SceneObject>(root);
    entry.ids = builder.Ids();
    lib.pathOfRoot[root->GetHandle().Key()] = path;
    return root;
}

// Only root handles are keys: the root object and components on it give a path, while a child
// object inside the template gives nullopt. A component is looked up through its owning object.
std::optional<std::string> Templates::PathOf(const Object& o) {
    const SceneObject* so = dynamic_cast<const SceneObject*>(&o);
    if (!so)
        if (auto* c = dynamic_cast<const Component*>(&o)) so = c->GetSceneObject();
    if (!so) return std::nullopt;
    const auto& roots = TheLibrary().pathOfRoot;
    auto it = roots.find(so->GetHandle().Key());
    if (it == roots.end()) return std::nullopt;
    return it->second;
}

// Does not load anything. The pointer goes into the cache entry, so it must not be kept across
// UnloadAll or a reload of that template.
const std::unordered_map<std::int64_t, Ref<Object>>* Templates::Ids(std::string_view path) {
    auto& t = TheLibrary().templates;
    auto it = t.find(std::string(path));
    return it == t.end() ? nullptr : &it->second.ids;
}

void Templates::UnloadAll() {
    Library& lib = TheLibrary();
    Runtime* runtime = Runtime::Current();
    // Unloading the scene takes the holder with it. If that scene is gone or belongs to another
    // runtime, a surviving holder is destroyed on its own.
    if (Scene* scene = lib.scene.Get(); scene && runtime && lib.runtime == runtime)
        runtime->UnloadScene(*scene);
    else if (SceneObject* h = lib.holder.Get(); h && runtime)
        DestroyImmediate(*h);
    // Also forgets failures, so a file that was missing gets another try.
    lib = Library();
}

void RegisterSceneTypes(TypeRegistry& registry) {
    (void)registry;
    AddReferenceKind({"template",
                      [](const std::string& path, const FieldType& type, std::string& error) -> Ref<Object> {
                          std::string problem;
                          // Passing `problem` keeps Load from logging; the text goes into `error`
                          // with the path in front.
                          SceneObject* root = Templates::Load(path, &problem);
                          if (!root) {
                              error = "template '" + path + "': " + problem;
                              return Ref<Object>();
                          }
                          // A field may want a component rather than the object itself, so the
                          // root is matched to the field's class.
                          Object* fit = SceneBuilder::Fit(root, type);
                          if (!fit) error = "the template '" + path + "' has nothing of the field's class";
                          return Ref<Object>(fit);
                      },
                      [](const Object& o) { return Templates::PathOf(o); }});
}

}  // namespace engine
