#include "engine/reflect/EventList.h"

#include "engine/log/GameCode.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void EventListBase::InvokePersistent(std::span<const Value> eventArgs) const {
    if (m_persistent.empty()) return;
    // A call may edit the list (or destroy its owner's targets); walk a copy.
    const std::vector<PersistentCall> calls = m_persistent;
    for (const PersistentCall& call : calls) {
        Object* target = call.target.Get();
        if (!target) continue;  // the target went away: skip, as a removed listener would be
        const TypeInfo* type = TypeRegistry::Global().TypeOf(*target);
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        if (!method) {
            LogError("Event list: {} has no method '{}'", type ? type->Name() : target->GetName(),
                     call.method);
            continue;
        }
        CallGameCode(typeid(*target), call.method, [&] {
            if (call.argument) {
                const Value arg[] = {*call.argument};
                method->Invoke(type->Instance(target), arg);
            } else if (method->params.empty()) {
                method->Invoke(type->Instance(target), {});
            } else {
                method->Invoke(type->Instance(target), eventArgs);
            }
        });
    }
}

}  // namespace engine
