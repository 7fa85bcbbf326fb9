/*
 * Records component callbacks as text lines so that tests can compare their order. A Recorder
 * writes "id.callback" to a CallbackLog it holds by reference, then runs the action the test has
 * set for that callback, if there is one. Callbacks caused by an action therefore appear after the
 * line of the one that caused them. The log must outlive its recorders, since they may still write
 * to it while being destroyed.
 */
#pragma once

// A behaviour that writes every callback it receives into a shared log, and the log itself.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace coretest {

struct CallbackLog {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    void Clear() { lines.clear(); }
    // Lines that start with the given callback name filter, e.g. "OnCreate".
    std::vector<std::string> Only(const std::string& what) const {
        // Keeps lines that end with the text and are longer than it, in logged order: "OnCreate"
        // keeps "a.OnCreate" but not "a.OnEnable". The length test also stops the subtraction from
        // wrapping around.
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.size() > what.size() && l.compare(l.size() - what.size(), what.size(), what) == 0)
                out.push_back(l);
        return out;
    }
};

class Recorder : public engine::Behaviour {
public:
    Recorder(CallbackLog& log, std::string id, int order = 0)
        : m_log(log), m_id(std::move(id)), m_order(order) {}
    int ExecutionOrder() const override { return m_order; }

    void OnCreate() override { Note("OnCreate", onCreate); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void OnStart() override { Note("OnStart", onStart); }
    void OnUpdate() override { Note("OnUpdate", onUpdate); }
    void OnPhysicsStep() override { Note("OnPhysicsStep", onPhysicsStep); }
    void OnLateUpdate() override { Note("OnLateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationQuit() override { Note("OnApplicationQuit", nullptr); }
    void OnApplicationFocus(bool focused) override {
        Note(focused ? "OnFocusGained" : "OnFocusLost", nullptr);
    }

    // Optional actions run inside the callback, after it is logged.
    std::function<void()> onCreate, onEnable, onStart, onUpdate, onPhysicsStep, onLateUpdate, onDisable,
        onDestroy;

private:
    void Note(const char* what, const std::function<void()>& action) {
        m_log.Add(m_id, what);
        // A nullptr action arrives as an empty std::function, and calling that would throw.
        if (action) action();
    }
    CallbackLog& m_log;
    std::string m_id;
    int m_order;
};

}  // namespace coretest
