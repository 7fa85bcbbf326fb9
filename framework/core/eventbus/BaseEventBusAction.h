#pragma once

namespace BrisvaneTools::Core::DesignPatterns {

// Common base of every event class; the bus stores its single instances as this.
class BaseEventBusAction {
public:
    virtual ~BaseEventBusAction() = default;
    BaseEventBusAction(const BaseEventBusAction&) = delete;
    BaseEventBusAction& operator=(const BaseEventBusAction&) = delete;

protected:
    BaseEventBusAction() = default;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
