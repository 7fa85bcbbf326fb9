/*
 * Compares methods by name, then by parameter type position by position; default values play no
 * part in the match.
 */
#include "engine/reflect/MethodLookup.h"

namespace engine {

bool SameSignature(const MethodInfo& a, const MethodInfo& b) {
    if (a.name != b.name || a.params.size() != b.params.size()) return false;
    for (std::size_t i = 0; i < a.params.size(); ++i)
        if (a.params[i].type != b.params[i].type) return false;
    return true;
}

}  // namespace engine
