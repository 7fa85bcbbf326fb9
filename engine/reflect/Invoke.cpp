/*
 * Looks a method up by name on the behaviour's registered class, refuses it if a parameter has no
 * default, then queues the call through CallLater.
 */
#include "engine/reflect/Invoke.h"

#include "engine/core/Behaviour.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool Invoke(Behaviour& behaviour, const std::string& method, double seconds) {
    const TypeInfo* type = TypeRegistry::Global().TypeOf(behaviour);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        LogError("Invoke: {} has no registered method '{}'", type ? type->Name() : behaviour.GetName(),
                 method);
        return false;
    }
    for (const ParamInfo& p : m->params) {
        if (!p.defaultValue) {
            LogError(
                "Invoke: {}.{} needs arguments; only methods callable without any can be invoked by name",
                type->Name(), method);
            return false;
        }
    }
    // The callback holds a Ref, so it can find the behaviour gone and do nothing. It also keeps m,
    // which must stay valid until the delay ends.
    Ref<Behaviour> self(behaviour);
    behaviour.CallLater(seconds, [self, m] {
        if (Behaviour* b = self.Get()) m->Invoke(static_cast<Object*>(b), {});
    });
    return true;
}

}  // namespace engine
