/*
 * Holds the console's single, process-wide state: the subscribed components, the records of the
 * last scan and the mail account. Scan walks the reflected type of each live component and passes
 * marked members to Method and Field, which file them under the component's record through
 * GetMinion. The account is separate from scanning and changes only in LoadAccount.
 */
#include "framework/debug/Pyxal.h"

#include <algorithm>

#include "engine/reflect/MethodLookup.h"
#include "engine/reflect/TypeRegistry.h"

namespace BrisvaneTools::Pyxal {

namespace {

struct Registry {
    std::vector<engine::Ref<engine::Component>> monos;
    std::vector<Pyxal::Minion> minions;
    std::optional<MailAccount> account;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Registry& State() {
    static Registry registry;
    return registry;
}

// The accessors return references, so the fallback for a missing account needs static storage.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

void Pyxal::Subscribe(engine::Component* component) {
    if (!component) return;
    auto& monos = State().monos;
    const engine::Ref<engine::Component> ref(component);
    // Subscribing twice keeps one entry; a component listed twice would have its members recorded
    // twice by a scan.
    if (std::find(monos.begin(), monos.end(), ref) == monos.end()) monos.push_back(ref);
}

void Pyxal::UnSubscribe(engine::Component* component) {
    if (!component) return;
    auto& monos = State().monos;
    const engine::Ref<engine::Component> ref(component);
    monos.erase(std::remove(monos.begin(), monos.end(), ref), monos.end());
}

void Pyxal::Clear() {
    State().monos.clear();
}

void Pyxal::Scan(std::span<const engine::Ref<engine::Component>> components) {
    Scan(components, engine::TypeRegistry::Global());
}

void Pyxal::Scan(std::span<const engine::Ref<engine::Component>> components,
                 const engine::TypeRegistry& registry) {
    // The caller may pass `monos` itself; pruning it below must not pull the list away.
    const std::vector<engine::Ref<engine::Component>> order(components.begin(), components.end());
    State().minions.clear();
    for (const auto& ref : order) {
        engine::Component* component = ref.Get();
        if (!component) continue;
        const engine::TypeInfo* type = registry.TypeOf(*component);
        // A component whose type the registry does not know gets no record but stays subscribed.
        if (!type) continue;
        for (const engine::MethodInfo* method : type->Methods()) {
            const auto marks = engine::FindMethodAttributes<Command>(*type, *method);
            // Only the first marker counts when a method has several.
            if (!marks.empty()) Method(*component, *method, *marks.front());
        }
        for (const engine::FieldInfo* field : type->Fields()) {
            if (!field->isPublic) continue;
            if (const Command* mark = field->attributes.Find<Command>())
                Field(*component, field->name, *mark);
        }
    }
    auto& monos = State().monos;
    // This prunes the subscriptions even when the caller scanned a different list.
    monos.erase(std::remove_if(monos.begin(), monos.end(), [](const auto& r) { return !r.IsAlive(); }),
                monos.end());
}

// During a scan the wanted record, if there is one, is normally the last, so the search ends at
// its first step. A component with two marked methods and one marked field appends a record once
// and finds it twice.
Pyxal::Minion& Pyxal::GetMinion(engine::Component& component) {
    auto& minions = State().minions;
    const engine::Ref<engine::Component> ref(component);
    // From the back: a scan adds each component's members right after its record.
    for (auto it = minions.rbegin(); it != minions.rend(); ++it)
        if (it->mono == ref) return *it;
    minions.push_back(Minion{ref, {}, {}});
    return minions.back();
}

void Pyxal::Field(engine::Component& component, std::string name, const Command& attribute) {
    GetMinion(component).fields.push_back(FieldReference{std::move(name), attribute});
}

void Pyxal::Method(engine::Component& component, const engine::MethodInfo& info, const Command& attribute) {
    // The record keeps a pointer to the method's description, so the type registry must outlive
    // the records.
    GetMinion(component).methods.push_back(MethodReference{&info, attribute});
}

const std::vector<engine::Ref<engine::Component>>& Pyxal::monos() {
    return State().monos;
}
const std::vector<Pyxal::Minion>& Pyxal::minions() {
    return State().minions;
}

const std::string& Pyxal::host() {
    return State().account ? State().account->host : Empty();
}
const std::string& Pyxal::adress() {
    return State().account ? State().account->adress : Empty();
}
const Secret& Pyxal::password() {
    static const Secret none;
    return State().account ? State().account->password : none;
}
bool Pyxal::HasAccount() {
    return State().account.has_value();
}
const MailAccount* Pyxal::Account() {
    // The pointer refers into the shared state and should not be kept across another LoadAccount.
    return State().account ? &*State().account : nullptr;
}

bool Pyxal::LoadAccount(const std::string& path) {
    State().account = LoadMailAccount(path.empty() ? MailAccount::DefaultPath() : path);
    return State().account.has_value();
}

}  // namespace BrisvaneTools::Pyxal
