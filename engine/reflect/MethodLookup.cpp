#include "engine/reflect/MethodLookup.h"

namespace engine {

bool SameSignature(const MethodInfo& a, const MethodInfo& b) {
    if (a.name != b.name || a.params.size() != b.params.size()) return false;
    for (std::size_t i = 0; i < a.params.size(); ++i)
        if (a.params[i].type != b.params[i].type) return false;
    return true;
}

std::vector<const MethodInfo*> VisibleMethods(const TypeInfo& type) {
    std::vector<const MethodInfo*> out;
    for (const MethodInfo* m : type.Methods()) {
        bool overrides = false;
        for (const MethodInfo*& seen : out) {
            if (SameSignature(*seen, *m)) {
                seen = m;  // Methods() lists bases first, so the later one is more derived
                overrides = true;
                break;
            }
        }
        if (!overrides) out.push_back(m);
    }
    return out;
}

}  // namespace engine
