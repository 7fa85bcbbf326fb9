/*
 * Turns JSON files into objects of registered classes and keeps them, their failures and their
 * copies in one process-wide store. A load asks the store first, then checks the path, parses the
 * file, creates the object, caches it and fills its fields. Filling fields can re-enter LoadAsset
 * through the reference kinds set up by RegisterAssetsTypes, which must run before the first load.
 * Callers get raw pointers that the store owns: cached assets last until UnloadAll, copies until
 * Release or UnloadAll.
 */
#include "engine/assets/Assets.h"

#include <unordered_map>
#include <vector>

#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// Both maps are keyed by the path exactly as asked for, so two spellings of one file count as two
// entries. The objects sit behind unique_ptr, so pointers given out survive a rehash or a growing
// vector.
struct Store {
    std::string root = "assets";
    std::unordered_map<std::string, std::unique_ptr<Asset>> loaded;
    std::unordered_map<std::string, std::string> failed;  // path -> problem, read once
    std::vector<std::unique_ptr<Asset>> copies;
};

// Never destroyed: cached assets are Objects, and the handle table they leave at
// destruction may already be gone when statics are torn down at exit.
Store& TheStore() {
    static Store* store = new Store();
    return *store;
}

void Describe(TypeBuilder<Asset>& t) {
    t.Name("Asset").Base<Object>();
}

}  // namespace

void Assets::SetRoot(std::string directory) {
    // Keys are relative to the root, so under another root they would name other files. A change
    // of root therefore invalidates every asset pointer handed out; setting the same string again
    // keeps the cache.
    if (directory != TheStore().root) UnloadAll();
    TheStore().root = std::move(directory);
}

const std::string& Assets::Root() {
    return TheStore().root;
}

std::string Assets::FullPath(std::string_view path) {
    return Paths::Join(Root(), path);
}

Asset* Assets::LoadAsset(std::string_view pathView, std::string* error) {
    Store& s = TheStore();
    const std::string path(pathView);
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second.get();
    // A remembered failure is not tried again until UnloadAll, and it is not logged again either:
    // without `error` the caller just gets nullptr.
    if (auto it = s.failed.find(path); it != s.failed.end()) {
        if (error) *error = it->second;
        return nullptr;
    }
    auto fail = [&](const std::string& problem) -> Asset* {
        s.failed[path] = problem;
        if (error)
            *error = problem;
        else
            LogError("{}: {}", path, problem);
        return nullptr;
    };
    if (!Paths::IsSafeRelative(path)) return fail("an asset path must stay inside the assets folder");
    const auto text = ReadTextFile(FullPath(path));
    if (!text) return fail("no such asset file");
    std::string parseError;
    const auto doc = ParseJson(*text, &parseError);
    if (!doc) return fail("not valid JSON (" + parseError + ")");
    std::string typeName;
    if (!doc->is_object() || !TryGetJson(*doc, "type", typeName))
        return fail("an asset file needs a \"type\"");
    const TypeRegistry& registry = TypeRegistry::Global();
    const TypeInfo* type = registry.Find(typeName);
    // This is null until the Asset class is registered, and then every known type is refused
    // below. The IsA check is also what makes the static_cast after creation valid.
    const TypeInfo* assetType = registry.Find<Asset>();
    if (!type) return fail("unknown asset type '" + typeName + "'");
    if (!assetType || !type->IsA(*assetType) || !type->ObjectFactory())
        return fail("'" + typeName + "' is not an asset class that can be created");

    std::unique_ptr<Object> made = type->ObjectFactory()();
    std::unique_ptr<Asset> asset(static_cast<Asset*>(made.release()));
    asset->m_path = path;
    // The file name is the default, so "config/game.json" is called "game" unless the file gives a
    // "name".
    std::string name = Paths::FileNameWithoutExtension(path);
    TryGetJson(*doc, "name", name);
    asset->SetName(name);
    Asset* raw = asset.get();
    // In the cache before its fields are read, so assets that refer to each other resolve.
    s.loaded[path] = std::move(asset);
    // If a.json refers to b.json and b.json back to a.json, the inner load returns the cached
    // a.json with its fields only partly read. Nested loads may grow the map, so the code goes on
    // with `raw` and not with a map iterator. Without "fields" the class defaults stay.
    if (const Json* fields = FindJson(*doc, "fields")) {
        FieldReader reader(path, nullptr, registry);
        reader.SetObject(name);
        reader.ReadFields(*type, type->Instance(raw), *fields);
    }
    return raw;
}

void Assets::ReportWrongClass(std::string_view path, const Asset& a) {
    const TypeInfo* t = TypeRegistry::Global().TypeOf(a);
    LogError("{}: the asset is a {}, not the class asked for", path, t ? t->Name() : std::string("?"));
}

Asset* Assets::CloneAsset(const Asset& original) {
    const TypeRegistry& registry = TypeRegistry::Global();
    // The lookup goes by the object's actual class, so a copy made through a base reference keeps
    // its full type, which the cast in Clone relies on.
    const TypeInfo* type = registry.TypeOf(original);
    if (!type || !type->ObjectFactory()) {
        LogError("Cannot copy the asset {}: its class is not registered", original.GetName());
        return nullptr;
    }
    std::unique_ptr<Object> made = type->ObjectFactory()();
    std::unique_ptr<Asset> copy(static_cast<Asset*>(made.release()));
    // Only registered fields are carried over; other members keep what the factory gave them. The
    // path stays empty, which marks the copy as having no file.
    CopyFields(*type, type->Instance(const_cast<Asset*>(&original)), type->Instance(copy.get()), nullptr,
               registry);
    copy->SetName(original.GetName() + "(Clone)");
    copy->m_copy = true;
    Asset* raw = copy.get();
    TheStore().copies.push_back(std::move(copy));
    return raw;
}

// Finds the copy by address. On success the object is destroyed here, so the caller's reference is
// dead afterwards.
void Assets::Release(Asset& copy) {
    auto& copies = TheStore().copies;
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        if (it->get() == &copy) {
            copies.erase(it);
            return;
        }
    }
    LogError("Assets::Release: \"{}\" is not a copy made by Assets::Clone; loaded assets stay cached",
             copy.GetName());
}

void Asset::Dispose() {
    // This deletes the object itself, so nothing may touch its members after the call.
    Assets::Release(*this);
}

// Forgetting the failures too lets a path that was missing or broken be read afresh.
void Assets::UnloadAll() {
    Store& s = TheStore();
    s.loaded.clear();
    s.failed.clear();
    s.copies.clear();
}

std::string Resources::PathOf(std::string_view name) {
    // "ui/ball" becomes "resources/ui/ball.json".
    return "resources/" + std::string(name) + ".json";
}

void RegisterAssetsTypes(TypeRegistry& registry) {
    registry.Register<Asset>(Describe);
    AddReferenceKind({"asset",
                      [](const std::string& path, const FieldType&, std::string& error) -> Ref<Object> {
                          std::string problem;
                          // Passing `problem` keeps LoadAsset from logging, so the failure reaches
                          // the reader of the referring file with the path in front.
                          Asset* a = Assets::LoadAsset(path, &problem);
                          if (!a) error = "asset '" + path + "': " + problem;
                          return Ref<Object>(a);
                      },
                      [](const Object& o) -> std::optional<std::string> {
                          const auto* a = dynamic_cast<const Asset*>(&o);
                          // A copy has no path, so no reference to it can be written as text.
                          if (!a || a->GetPath().empty()) return std::nullopt;
                          return a->GetPath();
                      }});
    AddReferenceKind({"resource",
                      [](const std::string& name, const FieldType&, std::string& error) -> Ref<Object> {
                          // Checked before the prefix is added: "../config/game" would become
                          // "resources/../config/game.json", which leaves the resources folder yet
                          // still lies under the assets root.
                          if (!Paths::IsSafeRelative(name)) {
                              error = "a resource name must not leave the resources folder";
                              return Ref<Object>();
                          }
                          std::string problem;
                          Asset* a = Assets::LoadAsset(Resources::PathOf(name), &problem);
                          if (!a) error = "resource '" + name + "': " + problem;
                          return Ref<Object>(a);
                      },
                      nullptr});
}

}  // namespace engine
