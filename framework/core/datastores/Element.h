#pragma once
// An authored element of a datastore (an item, a character, an upgrade): a
// configuration asset with a stable identifier, a name, and a two-phase start in
// which callbacks wait for Initialize.

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/reflect/TypeBuilder.h"

namespace BrisvaneTools::Core::DesignPatterns {

class Element : public engine::Asset {
public:
    // A new element gets a fresh identifier and the name "Unnamed".
    Element();
    Element(std::string guid, std::string name);
    ~Element() override = default;

    const std::string& Guid() const { return guid; }
    const std::string& Name() const { return _name; }
    // Authoring: identifiers and names are settings of the element.
    void SetGuid(std::string value) { guid = std::move(value); }
    void SetName(std::string value) { _name = std::move(value); }

    bool IsInitialized() const { return initialized; }

    // Runs the callback now when the element is initialised, else queues it for
    // Initialize. An empty callback is ignored.
    void AfterInitialization(std::function<void()> callback);

    // Marks the element initialised and runs the queued callbacks in order.
    virtual void Initialize();

    // The authored settings ("guid", "_name"), for the type registry.
    static void Describe(engine::TypeBuilder<Element>& t);

protected:
    std::string guid;
    std::string _name = "Unnamed";
    bool initialized = false;
    std::vector<std::function<void()>> OnInitialize;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
