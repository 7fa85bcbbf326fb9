#include "framework/core/datastores/Element.h"

#include "framework/core/datastores/Guid.h"

namespace BrisvaneTools::Core::DesignPatterns {

Element::Element() : guid(NewGuid()) {}

Element::Element(std::string guidValue, std::string name)
    : guid(std::move(guidValue)), _name(std::move(name)) {}

void Element::AfterInitialization(std::function<void()> callback) {
  if (!callback) return;
  if (initialized) {
    callback();
    return;
  }
  OnInitialize.push_back(std::move(callback));
}

void Element::Initialize() {
  initialized = true;
  // Taken out first: a callback that registers another one sees the element
  // initialised and runs it at once, so the queue never grows while it is run.
  std::vector<std::function<void()>> queued = std::move(OnInitialize);
  OnInitialize.clear();
  for (auto& callback : queued) callback();
}

}  // namespace BrisvaneTools::Core::DesignPatterns
