#pragma once
// What the application does before the first scene loads: every module's types
// go into the registry (scene files, templates, cloning and the console read it),
// and the classes created at start-up are queued with the runtime.

namespace engine {
class TypeRegistry;
}

// Registers the types of every engine, framework and game module. Safe to call
// once per registry; the order follows the layers, bases before derived types.
void RegisterAllTypes(engine::TypeRegistry& registry);

// Queues the auto-initialised singletons and asset singletons with the runtime's
// start-up registry; they are created when the runtime starts.
void RegisterStartupClasses();
