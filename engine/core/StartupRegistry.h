#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

// Start-up steps the runtime runs once, in the order added, before its first frame (and so
// before the first scene loads): auto-created singletons, asset singletons and the like.
class StartupRegistry {
public:
    using Step = std::function<void(Runtime&)>;

    // A second step under the same name replaces the first (registration may run twice).
    static void Add(std::string name, Step step);
    static bool Remove(const std::string& name);
    static bool Contains(const std::string& name);
    static void Clear();
    static std::vector<std::string> Names();

    // Runs every step against the runtime.
    static void RunAll(Runtime& runtime);
};

}  // namespace engine
