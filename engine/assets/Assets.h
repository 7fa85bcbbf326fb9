#pragma once
// Loading configuration assets by path under the assets folder, and resources by
// name from assets/resources/. Loaded assets are cached and owned here.
//
// Asset file: {"type": "<registered name>", "name": "<optional>", "fields": {...}}
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace engine {

class TypeRegistry;

class Assets {
public:
    // The folder every asset path is relative to.
    static void SetRoot(std::string directory);
    static const std::string& Root();
    // The full file path for a path under the root.
    static std::string FullPath(std::string_view path);

    // The asset at `path` (e.g. "config/game.json"), loaded on first use; nullptr with
    // one log line when the file is missing or broken or is not a T.
    template <class T>
    static T* Load(std::string_view path) {
        Asset* a = LoadAsset(path);
        T* t = dynamic_cast<T*>(a);
        if (a && !t) ReportWrongClass(path, *a);
        return t;
    }
    // With `error`, a failure is described there instead of logged.
    static Asset* LoadAsset(std::string_view path, std::string* error = nullptr);

    // A private copy named "<name>(Clone)"; owned here until Release, or until Destroy
    // takes effect (at the end of the frame; DestroyImmediate at once).
    template <class T>
    static T* Clone(const T& original) {
        return static_cast<T*>(CloneAsset(original));
    }
    static Asset* CloneAsset(const Asset& original);
    // Frees a copy made by Clone (loaded assets stay cached: refused with a log line).
    static void Release(Asset& copy);

    // Drops every cached asset and copy (tests, or a reload of all data).
    static void UnloadAll();

private:
    static void ReportWrongClass(std::string_view path, const Asset& a);
};

class Resources {
public:
    // assets/resources/<name>.json
    template <class T>
    static T* Load(std::string_view name) {
        return Assets::Load<T>(PathOf(name));
    }
    static std::string PathOf(std::string_view name);
};

// The Asset class and the "asset" and "resource" reference kinds of data files.
void RegisterAssetsTypes(TypeRegistry& registry);

}  // namespace engine
