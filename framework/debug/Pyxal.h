#pragma once
// The debug console's registry. Components subscribe; a scan turns their marked
// members into records the console window shows as widgets.
//   Pyxal::Command          the marker attribute on fields and methods (five constructors)
//   FieldReference, MethodReference, Minion
//                           the records of one scan
//   Pyxal                   Subscribe, UnSubscribe, Clear, Scan, GetMinion, Field, Method
//   mail account            adress(), password(), host(): deployment settings (MailAccount.h)
//
// Main thread only. Subscriptions are liveness-checked references: a component destroyed
// without unsubscribing is skipped by the next scan and dropped from `monos`.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "framework/debug/MailAccount.h"

namespace engine {
struct MethodInfo;
class TypeRegistry;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class Pyxal {
public:
    struct IntRange {
        std::int32_t min = 0;
        std::int32_t max = 0;
        bool operator==(const IntRange&) const = default;
    };

    // Each constructor starts from all zero or empty and sets only its own fields.
    struct Command {
        // On a method: shown under its name. On a field: a parameterless method of the
        // same component called after every edit of the field (empty: none).
        std::string description;
        std::int32_t stepInt = 0;
        IntRange rangeInt;
        float stepFloat = 0.0f;
        engine::Vector2 rangeFloat;  // (minimum, maximum)

        // Implicit, so a marker reads {.attributes = {Pyxal::Command("OnActiveChange")}}.
        Command(std::string description = {}) : description(std::move(description)) {}  // NOLINT
        explicit Command(std::int32_t step) : stepInt(step) {}
        Command(std::int32_t min, std::int32_t max) : rangeInt{min, max} {}
        explicit Command(float step) : stepFloat(step) {}
        Command(float min, float max) : rangeFloat(min, max) {}
    };

    struct FieldReference {
        std::string field;
        Command attribute;
    };

    // `info` lists the parameters (name, kind, default) and invokes the method:
    // info->Invoke(component, args), the component passed as its engine::Object*.
    struct MethodReference {
        const engine::MethodInfo* info = nullptr;
        Command attribute;
    };

    struct Minion {
        engine::Ref<engine::Component> mono;
        std::vector<FieldReference> fields;
        std::vector<MethodReference> methods;
    };

    Pyxal() = delete;

    static void Subscribe(engine::Component* component);
    static void UnSubscribe(engine::Component* component);
    // Empties `monos`; the records stay until the next scan.
    static void Clear();
    // Rebuilds `minions` from the components, in their order: first the marked methods
    // (any visibility, inherited ones included, an override once), then the marked public
    // fields. A component without marked members gets no record; components that are
    // gone are skipped and dropped from `monos`.
    static void Scan(std::span<const engine::Ref<engine::Component>> components);
    static void Scan(std::span<const engine::Ref<engine::Component>> components,
                     const engine::TypeRegistry& registry);
    // The component's record, appended empty when it has none. The reference holds until
    // the next record is added.
    static Minion& GetMinion(engine::Component& component);
    static void Field(engine::Component& component, std::string name, const Command& attribute);
    static void Method(engine::Component& component, const engine::MethodInfo& info,
                       const Command& attribute);

    static const std::vector<engine::Ref<engine::Component>>& monos();
    static const std::vector<Minion>& minions();

    // The mail account that sends log reports: the deployment file's values, empty until
    // LoadAccount found a valid one. The password is never logged or shown.
    static const std::string& host();
    static const std::string& adress();
    static const Secret& password();
    static bool HasAccount();
    // The whole account (transport settings included), or nullptr without one.
    static const MailAccount* Account();
    // Reads the deployment file (MailAccount::DefaultPath() when empty); false, with one
    // log line, when there is no usable account. A refused file clears the account.
    static bool LoadAccount(const std::string& path = {});
};

}  // namespace BrisvaneTools::Pyxal
