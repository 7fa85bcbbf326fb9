#pragma once
// Method identity across a class and its bases (TypeInfo::Methods lists an override once, in
// its base's place), and the attributes an override inherits from the declarations it replaces.
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

// Same name and same parameter kinds: a subclass re-registering the method overrides it.
bool SameSignature(const MethodInfo& a, const MethodInfo& b);

// Attributes of kind A on `method` as seen from `type`: the most derived declaration's
// first, then those of the declarations it overrides in the bases, nearest first.
template <class A>
std::vector<const A*> FindMethodAttributes(const TypeInfo& type, const MethodInfo& method) {
    std::vector<const A*> out;
    for (const TypeInfo* t = &type; t; t = t->Base())
        for (const MethodInfo& m : t->OwnMethods())
            if (SameSignature(m, method))
                for (const A* a : m.attributes.FindAll<A>()) out.push_back(a);
    return out;
}

}  // namespace engine
