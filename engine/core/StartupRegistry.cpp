/*
 * Holds a process-wide list of named start-up steps and runs them against a runtime in list order.
 * Names are unique because Add looks for an existing entry first, and the lookups are linear scans
 * over one shared vector. Running does not empty the list, so the same steps serve a later runtime
 * too.
 */
#include "engine/core/StartupRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/log/GameCode.h"

namespace engine {

namespace {

struct Entry {
    std::string name;
    StartupRegistry::Step step;
};

std::vector<Entry>& Entries() {
    // Built on the first call, so Add works even from another file's static initializers.
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void StartupRegistry::Add(std::string name, Step step) {
    auto& entries = Entries();
    for (Entry& e : entries) {
        if (e.name == name) {
            // The replacement keeps the first registration's place in the order.
            e.step = std::move(step);
            return;
        }
    }
    entries.push_back(Entry{std::move(name), std::move(step)});
}

bool StartupRegistry::Remove(const std::string& name) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

bool StartupRegistry::Contains(const std::string& name) {
    const auto& entries = Entries();
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

void StartupRegistry::Clear() {
    Entries().clear();
}

std::vector<std::string> StartupRegistry::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

void StartupRegistry::RunAll(Runtime& runtime) {
    // A copy: a step may register further steps, which wait for the next runtime.
    std::vector<Entry> steps = Entries();
    // An entry with an empty function is skipped, since calling it would throw.
    for (Entry& e : steps)
        if (e.step) CallGameCode("startup step \"" + e.name + "\"", [&] { e.step(runtime); });
}

}  // namespace engine
