#pragma once
// Methods as a class sees them, for tools that list members (the debug console):
// inherited declarations included, an override counted once, and attributes of the
// declarations it overrides found through it.
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

// Same name and same parameter kinds: a subclass re-registering the method overrides it.
bool SameSignature(const MethodInfo& a, const MethodInfo& b);

// Every method of the class and its bases in Methods() order (bases first), each
// signature once: an override takes the place of the base's declaration.
std::vector<const MethodInfo*> VisibleMethods(const TypeInfo& type);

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
