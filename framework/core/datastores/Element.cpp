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

void Element::Describe(engine::TypeBuilder<Element>& t) {
    t.Name("BrisvaneTools.Core.DesignPatterns.Element")
        .Base<engine::Asset>()
        .Field("guid", &Element::guid, {.isPublic = false})
        .Field("_name", &Element::_name, {.isPublic = false});
}

}  // namespace BrisvaneTools::Core::DesignPatterns
