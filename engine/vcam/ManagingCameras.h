#pragma once
// Virtual cameras that drive their enabled child virtual cameras and show the
// result as their own state. Each picks among its children by a simple rule:
//   ClearShotCamera    the child of highest priority (first in child order on ties)
//   BlendListCamera    the children in child order, each held for a time; the last stays
//   MixingCamera       the weighted mean of the children (weights by child position)
//   StateDrivenCamera  the child named for the current state, else the first child
#include <string>
#include <utility>
#include <vector>

#include "engine/vcam/VirtualCameraBase.h"

namespace engine {

class ClearShotCamera : public VirtualCameraBase {
public:
    VirtualCameraBase* LiveChild() const;
    CameraState UpdateState(float deltaTime) override;
};

class BlendListCamera : public VirtualCameraBase {
public:
    // Seconds each child is shown before the next one (the last one stays, unless looping).
    float GetHoldTime() const { return m_holdTime; }
    void SetHoldTime(float seconds) { m_holdTime = seconds > 0.0f ? seconds : 0.0f; }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    VirtualCameraBase* LiveChild() const;
    CameraState UpdateState(float deltaTime) override;
    void OnEnable() override;

private:
    float m_holdTime = 2.0f;
    bool m_loop = false;
    float m_elapsed = 0.0f;
};

class MixingCamera : public VirtualCameraBase {
public:
    // Weight of the child at childIndex among the enabled children (default 1).
    float GetWeight(std::size_t childIndex) const;
    void SetWeight(std::size_t childIndex, float weight);
    CameraState UpdateState(float deltaTime) override;

private:
    std::vector<float> m_weights;
};

class StateDrivenCamera : public VirtualCameraBase {
public:
    // The animated state (e.g. the look-at target animator's state name) picks the child.
    void SetState(std::string state) { m_stateName = std::move(state); }
    const std::string& GetStateName() const { return m_stateName; }
    // Child objects are matched by name.
    void MapState(std::string state, std::string childName);
    VirtualCameraBase* LiveChild() const;
    CameraState UpdateState(float deltaTime) override;

private:
    std::string m_stateName;
    std::vector<std::pair<std::string, std::string>> m_map;
};

}  // namespace engine
