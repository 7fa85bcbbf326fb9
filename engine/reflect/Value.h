#pragma once
// Value: one field value or method argument of any reflected kind. Enum values
// travel as Int; lists as ValueList. Object references are type-erased Ref<Object>.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Object;
class Value;

struct ValueList {
    std::vector<Value> items;
    bool operator==(const ValueList& o) const;
};

enum class ValueType {
    None,
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Curve,
    Object,
    List
};

const char* ValueTypeName(ValueType t);

class Value {
public:
    using Data = std::variant<std::monostate, bool, std::int32_t, float, std::string, Vector2, Vector3,
                              Vector4, Quaternion, Color, AnimationCurve, Ref<Object>, ValueList>;

    Value() = default;
    Value(bool v) : m_data(v) {}
    Value(std::int32_t v) : m_data(v) {}
    Value(float v) : m_data(v) {}
    Value(double v) : m_data(static_cast<float>(v)) {}
    Value(const char* v) : m_data(std::string(v)) {}
    Value(std::string v) : m_data(std::move(v)) {}
    Value(Vector2 v) : m_data(v) {}
    Value(Vector3 v) : m_data(v) {}
    Value(Vector4 v) : m_data(v) {}
    Value(Quaternion v) : m_data(v) {}
    Value(Color v) : m_data(v) {}
    Value(AnimationCurve v) : m_data(std::move(v)) {}
    Value(Ref<Object> v) : m_data(std::move(v)) {}
    template <class T>
    Value(const Ref<T>& v) : m_data(Ref<Object>(v)) {}
    Value(ValueList v) : m_data(std::move(v)) {}

    ValueType Type() const { return static_cast<ValueType>(m_data.index()); }
    bool IsNone() const { return m_data.index() == 0; }

    template <class T>
    const T* Get() const {
        return std::get_if<T>(&m_data);
    }
    template <class T>
    T* Get() {
        return std::get_if<T>(&m_data);
    }

    // Numeric reads accept an Int where a Float is wanted (authored "2" for 2.0).
    bool ToFloat(float& out) const;

    const Data& Raw() const { return m_data; }
    bool operator==(const Value& o) const;

    // Short human-readable form for log lines and the inspector.
    std::string ToString() const;

private:
    Data m_data;
};

}  // namespace engine
