#pragma once
// Attributes of a method as a class sees it, for tools that list members (the debug
// console): a subclass that registers a method again (an override) keeps the markers of
// the declarations it replaces, as TypeInfo::Methods() lists it once.
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

// Attributes of kind A on the method named like `method`, seen from `type`: the most
// derived declaration's first, then those of the bases, nearest first.
template <class A>
std::vector<const A*> FindMethodAttributes(const TypeInfo& type, const MethodInfo& method) {
    std::vector<const A*> out;
    for (const TypeInfo* t = &type; t; t = t->Base())
        for (const MethodInfo& m : t->OwnMethods())
            if (m.name == method.name)
                for (const A* a : m.attributes.FindAll<A>()) out.push_back(a);
    return out;
}

}  // namespace engine
