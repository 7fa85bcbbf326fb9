#pragma once
// The engine's per-frame, physics-step and late steps as subscribable events, for
// objects that are not components. One persistent instance exists from before the
// first scene (an auto-initialised singleton; RegisterStateMachineStartup() adds
// its start-up step).
//
//   StateMachineUpdater::Instance()->AddOnUpdate(handler);
//
// The handler lists are main-thread, copy-on-write lists: a handler may subscribe
// or unsubscribe (itself or others) while an event is being raised; the change
// applies from the next raise.

#include <string_view>

#include "framework/core/eventbus/Delegate.h"
#include "framework/core/eventbus/HandlerList.h"
#include "framework/core/singletons/SingletonAutoInitialize.h"

namespace BrisvaneTools::Core::DesignPatterns {

class StateMachineUpdater : public SingletonAutoInitialize<StateMachineUpdater> {
public:
    using Handler = Delegate<>;

    static constexpr const char* FullTypeName = "BrisvaneTools.Core.DesignPatterns.StateMachineUpdater";

    // Raised each frame.
    void AddOnUpdate(Handler handler) { onUpdate.Add(std::move(handler)); }
    void RemoveOnUpdate(const Handler& handler) { onUpdate.Remove(handler); }
    // Raised each physics step.
    void AddOnPhysicsUpdate(Handler handler) { onPhysicsUpdate.Add(std::move(handler)); }
    void RemoveOnPhysicsUpdate(const Handler& handler) { onPhysicsUpdate.Remove(handler); }
    // Raised after all updates of the frame.
    void AddOnPostUpdate(Handler handler) { onPostUpdate.Add(std::move(handler)); }
    void RemoveOnPostUpdate(const Handler& handler) { onPostUpdate.Remove(handler); }

    void OnUpdate() override { Raise(onUpdate, "OnUpdate"); }
    void OnPhysicsStep() override { Raise(onPhysicsUpdate, "OnPhysicsUpdate"); }
    void OnLateUpdate() override { Raise(onPostUpdate, "OnPostUpdate"); }

private:
    static void Raise(const HandlerList<>& event, std::string_view name);

    HandlerList<> onUpdate;
    HandlerList<> onPhysicsUpdate;
    HandlerList<> onPostUpdate;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
