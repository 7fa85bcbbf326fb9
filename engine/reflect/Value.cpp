/*
 * Compares values, converts them to float and turns them into text, and names value types and
 * field kinds for messages. The work is driven by which alternative the variant holds: Type() is
 * the variant index cast to ValueType, so the enumerators must stay in the same order as the
 * alternatives of Value::Data. Lists make both comparison and printing recursive, because their
 * items are Values again.
 */
#include "engine/reflect/Value.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/reflect/FieldType.h"

namespace engine {

// Defined here rather than in the header's struct because comparing the items needs Value to be a
// complete type. Order and length both count.
bool ValueList::operator==(const ValueList& o) const {
    return items == o.items;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place: Int 2 and Float 2.0 hold different alternatives and compare
    // unequal, although ToFloat reads both as 2.0. Past this check, reads of o with the same
    // alternative cannot give null.
    if (m_data.index() != o.m_data.index()) return false;
    // Curves are equal when they have the same number of keys and each pair matches exactly in
    // time, value and both tangents; there is no tolerance.
    if (const AnimationCurve* a = Get<AnimationCurve>()) {
        const auto& x = a->Keys();
        const auto& y = o.Get<AnimationCurve>()->Keys();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].time != y[i].time || x[i].value != y[i].value || x[i].inTangent != y[i].inTangent ||
                x[i].outTangent != y[i].outTangent)
                return false;
        return true;
    }
    return std::visit(
        [&](const auto& a) -> bool {
            using A = std::decay_t<decltype(a)>;
            // Curves have already returned above, but visit instantiates the lambda for each
            // alternative, so this branch must exist for the curve type to compile without using
            // its own operator==.
            if constexpr (std::is_same_v<A, AnimationCurve>)
                return false;
            else
                return a == *std::get_if<A>(&o.m_data);
        },
        m_data);
}

const char* ValueTypeName(ValueType t) {
    switch (t) {
        case ValueType::None:
            return "nothing";
        case ValueType::Bool:
            return "bool";
        case ValueType::Int:
            return "int";
        case ValueType::Float:
            return "float";
        case ValueType::String:
            return "string";
        case ValueType::Vector2:
            return "Vector2";
        case ValueType::Vector3:
            return "Vector3";
        case ValueType::Vector4:
            return "Vector4";
        case ValueType::Quaternion:
            return "Quaternion";
        case ValueType::Color:
            return "Color";
        case ValueType::Curve:
            return "AnimationCurve";
        case ValueType::Object:
            return "object";
        case ValueType::List:
            return "list";
    }
    // Reached only by a number outside the enumeration. Without a default case, compilers that
    // check switches can point out an enumerator that was added but not named here.
    return "?";
}

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enumeration";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Vector4:
            return "Vector4";
        case FieldKind::Quaternion:
            return "Quaternion";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Curve:
            return "AnimationCurve";
        case FieldKind::Reference:
            return "reference";
        case FieldKind::List:
            return "list";
        case FieldKind::Record:
            return "record";
        case FieldKind::EventList:
            return "event list";
        case FieldKind::Sprite:
            return "sprite";
        case FieldKind::Font:
            return "font";
    }
    return "?";
}

// Leaves out unchanged when it returns false, which happens for an empty Value, a bool or a string
// such as "2". Integers beyond 2^24 in magnitude may round on the way to float.
bool Value::ToFloat(float& out) const {
    if (const float* f = Get<float>()) {
        out = *f;
        return true;
    }
    if (const std::int32_t* i = Get<std::int32_t>()) {
        out = static_cast<float>(*i);
        return true;
    }
    return false;
}

// Meant for reading, not for parsing back: strings are not quoted, so a list of "a" and "b, c"
// prints as [a, b, c]. Each case dereferences Get without a check because Type() has just
// confirmed the alternative.
std::string Value::ToString() const {
    switch (Type()) {
        case ValueType::None:
            return "none";
        case ValueType::Bool:
            return *Get<bool>() ? "true" : "false";
        case ValueType::Int:
            return std::to_string(*Get<std::int32_t>());
        case ValueType::Float:
            return fmt::format("{}", *Get<float>());
        case ValueType::String:
            return *Get<std::string>();
        case ValueType::Vector2: {
            auto v = *Get<Vector2>();
            return fmt::format("({}, {})", v.x, v.y);
        }
        case ValueType::Vector3: {
            auto v = *Get<Vector3>();
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
        case ValueType::Vector4: {
            auto v = *Get<Vector4>();
            return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
        }
        case ValueType::Quaternion: {
            auto v = *Get<Quaternion>();
            return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
        }
        case ValueType::Color: {
            auto c = *Get<Color>();
            return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a);
        }
        case ValueType::Curve:
            return fmt::format("curve of {} keys", Get<AnimationCurve>()->Keys().size());
        case ValueType::Object: {
            // A reference that yields no object prints "none", the same text as an empty Value.
            const Object* o = Get<Ref<Object>>()->Get();
            return o ? o->GetName() : "none";
        }
        case ValueType::List: {
            std::string s = "[";
            const auto& items = Get<ValueList>()->items;
            // The separator goes before each item except the first, so an empty list prints as [].
            for (std::size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i].ToString();
            return s + "]";
        }
    }
    return "?";
}

}  // namespace engine
