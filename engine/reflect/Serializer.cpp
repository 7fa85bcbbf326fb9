// Sections: reference kinds | reading plain values | reading fields, lists,
// records, event lists | writing | copying.
#include "engine/reflect/Serializer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/ChangeEpoch.h"
#include "engine/log/Log.h"
#include "engine/reflect/EventList.h"

namespace engine {

namespace {

// The table lives inside the function so that it exists on first use, even when a kind is added
// while other globals are still being constructed. Its order matters: ReadReference and
// WriteReference both take the first entry that matches.
std::vector<ReferenceKind>& KindTable() {
    static std::vector<ReferenceKind> kinds;
    return kinds;
}

// The wording carries its own article because it is appended to messages ending in "got ", as in
// "expected a number, got a string".
const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a decimal number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        default:
            return "an unusual value";
    }
}

bool FitsFloat(const Json& j) {
    return FloatOf(j).has_value();
}

// A number in j (or in its lists and objects, a few levels down) that no float
// can hold; such a value would load as infinity.
const Json* NumberBeyondFloat(const Json& j, int levels = 3) {
    // Numbers are tested before the level limit, so a number is still checked at level 0 while a
    // list or object there is skipped. That is just deep enough for the longest curve form: in
    // {"keys": [[0, 1e39]]} the object is at level 3, the key list at 2, the key at 1 and 1e39 at
    // 0.
    if (j.is_number()) return FitsFloat(j) ? nullptr : &j;
    if (!j.is_structured() || levels == 0) return nullptr;
    for (const Json& item : j)
        if (const Json* bad = NumberBeyondFloat(item, levels - 1)) return bad;
    return nullptr;
}

std::string Quote(const Json& j) {
    return DumpShort(j);
}

// The length must match exactly, and a wrong length returns before out is touched. A bad item
// later in the list leaves the earlier floats already written, so callers must use out only on
// success.
bool Numbers(const Json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<float> f = FloatOf(j[i]);
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

// Takes either a bare list of keys or an object holding it under "keys". A key is [time, value],
// the same with both tangents, or an object with named members. The curve is built in a local and
// moved out at the end, so one bad key leaves the caller's curve unchanged.
bool ReadCurve(const Json& j, AnimationCurve& out) {
    const Json* keys = &j;
    if (j.is_object()) {
        keys = FindJson(j, "keys");
        if (!keys) return false;
    }
    if (!keys->is_array()) return false;
    AnimationCurve curve;
    for (const Json& k : *keys) {
        float v[4] = {0, 0, 0, 0};
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            if (!Numbers(k, v, k.size())) return false;
        } else if (k.is_object()) {
            if (!TryGetJson(k, "time", v[0]) || !TryGetJson(k, "value", v[1])) return false;
            // The results are ignored on purpose: tangents are optional in this form and keep the
            // 0 that v started with, as they do for a two-number key.
            TryGetJson(k, "inTangent", v[2]);
            TryGetJson(k, "outTangent", v[3]);
        } else {
            return false;
        }
        curve.AddKey(Keyframe(v[0], v[1], v[2], v[3]));
    }
    out = std::move(curve);
    return true;
}

}  // namespace

// A kind with a known key replaces the old entry in place and keeps its position in the search
// order. A new key is appended, which may move the whole table, so this must not be called while
// ReferenceKinds() is being walked, for instance from inside a load function.
void AddReferenceKind(ReferenceKind kind) {
    for (auto& k : KindTable()) {
        if (k.key == kind.key) {
            k = std::move(kind);
            return;
        }
    }
    KindTable().push_back(std::move(kind));
}

const std::vector<ReferenceKind>& ReferenceKinds() {
    return KindTable();
}

// ---------------------------------------------------------------- reading

FieldReader::FieldReader(std::string file, ReferenceContext* refs, const TypeRegistry& registry)
    : m_file(std::move(file)), m_refs(refs), m_registry(registry) {}

// Builds lines such as "level.json: object 'Door', field 'speed': expected a number, got a
// string", leaving out the object or field part when it is empty. The counter is more than a
// statistic: ReadValue compares it before and after a record to learn whether anything inside
// failed.
void FieldReader::Error(const std::string& where, const std::string& problem) {
    ++m_errors;
    std::string line = m_file;
    if (!m_object.empty()) line += ": object '" + m_object + "'";
    if (!where.empty()) line += ", field '" + where + "'";
    LogError("{}: {}", line, problem);
}

// The JSON drives the loop, not the class, so a field the file does not mention keeps the value
// the instance already had. A bad entry is reported and skipped, and the remaining entries are
// still read.
void FieldReader::ReadFields(const TypeInfo& type, void* instance, const Json& fields) {
    ChangeEpoch::Changed();  // members are written directly, past the classes' setters
    if (!fields.is_object()) {
        Error("", "the fields of " + type.Name() + " must be an object, got " + JsonTypeName(fields));
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            Error(it.key(), type.Name() + " has no such field");
            continue;
        }
        if (!f->serialized) {
            Error(it.key(), "a run-time field of " + type.Name() + "; data files do not set it");
            continue;
        }
        // ReadValue needs an address to write to, so a property is converted to a Value first and
        // handed to its Set. JsonToValue has already reported its own failures; only a refusal by
        // Set needs a message here.
        if (f->IsProperty()) {
            Value v;
            if (!JsonToValue(*f->type, it.value(), v, f->name)) continue;
            if (!f->Set(instance, v))
                Error(f->name, std::string("the value does not fit a ") + FieldKindName(f->type->kind));
            continue;
        }
        ReadValue(*f->type, f->Address(instance), it.value(), f->name);
    }
}

// Writes in place and recurses through lists and records, extending where on the way down, so a
// nested problem is reported as something like "waves[2].speed". False means that some part
// failed, not that nothing was written: the parts that were read stay in place.
bool FieldReader::ReadValue(const FieldType& type, void* address, const Json& json,
                            const std::string& where) {
    switch (type.kind) {
        case FieldKind::List: {
            if (!json.is_array()) {
                Error(where, std::string("expected a list, got ") + JsonTypeName(json));
                return false;
            }
            // The resize comes first because it may move the elements, and the addresses from at()
            // are taken afterwards. Elements that existed before are overwritten in place, so a
            // record among them keeps its old values for keys the JSON leaves out.
            type.resize(address, json.size());
            bool ok = true;
            // The read stands to the left of && so that it runs even after a failure. With ok
            // first, the first bad element would stop the rest from being read and reported.
            for (std::size_t i = 0; i < json.size(); ++i)
                ok = ReadValue(*type.element, type.at(address, i), json[i],
                               where + "[" + std::to_string(i) + "]") &&
                     ok;
            return ok;
        }
        case FieldKind::Record: {
            const TypeInfo* record = m_registry.Find(type.cppType);
            if (!record) {
                Error(where, std::string("the record type ") + type.cppType.name() + " is not registered");
                return false;
            }
            if (!json.is_object()) {
                Error(where, std::string("expected an object, got ") + JsonTypeName(json));
                return false;
            }
            // Failures inside the record go through Error and do not break the loop, so comparing
            // the count at the end covers every nested level without collecting the individual
            // results.
            const int before = m_errors;
            for (auto it = json.begin(); it != json.end(); ++it) {
                const FieldInfo* f = record->FindField(it.key());
                const std::string sub = where + "." + it.key();
                if (!f) {
                    Error(sub, record->Name() + " has no such field");
                    continue;
                }
                if (!f->serialized) {
                    Error(sub, "a run-time field of " + record->Name() + "; data files do not set it");
                    continue;
                }
                if (f->IsProperty()) {
                    Value v;
                    if (JsonToValue(*f->type, it.value(), v, sub) && !f->Set(address, v))
                        Error(sub, "the value does not fit");
                    continue;
                }
                ReadValue(*f->type, f->Address(address), it.value(), sub);
            }
            return m_errors == before;
        }
        case FieldKind::EventList:
            return ReadEventList(type, address, json, where);
        // The remaining kinds fit in one Value. Conversion is finished before set is called, so
        // JSON of the wrong form leaves the field as it was.
        default: {
            Value v;
            if (!JsonToValue(type, json, v, where)) return false;
            if (!type.set(address, v)) {
                Error(where, std::string("the value does not fit a ") + FieldKindName(type.kind));
                return false;
            }
            return true;
        }
    }
}

// Turns JSON into a single Value of the field's kind without touching the field. Each failing path
// reports once before returning false, so callers must not report again, and out is assigned only
// on success.
bool FieldReader::JsonToValue(const FieldType& type, const Json& json, Value& out, const std::string& where) {
    auto wrong = [&](const char* expected) {
        Error(where, std::string("expected ") + expected + ", got " + JsonTypeName(json));
        return false;
    };
    auto outOfRange = [&](const char* kind) {
        Error(where, Quote(json) + " is out of range for " + kind);
        return false;
    };
    // Range is checked ahead of shape because Numbers and ReadCurve return the same false for
    // both. Without this step [1e39, 0] would be reported as not being [x, y], although its shape
    // is right and only the first number is too large.
    switch (type.kind) {
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Vector4:
        case FieldKind::Quaternion:
        case FieldKind::Color:
        case FieldKind::Curve:
            if (const Json* bad = NumberBeyondFloat(json)) {
                Error(where, Quote(*bad) + " is out of range for a float");
                return false;
            }
            break;
        default:
            break;
    }
    float n[4] = {0, 0, 0, 0};
    switch (type.kind) {
        case FieldKind::Bool:
            if (!json.is_boolean()) return wrong("true or false");
            out = Value(json.get<bool>());
            return true;
        case FieldKind::Int: {
            if (const auto v = Int32Of(json, true)) {
                out = Value(*v);
                return true;
            }
            // Tells an integer that is too large from a value of the wrong kind: 3000000000 gets
            // the range message, a string gets "expected an integer".
            if (json.is_number_integer()) return outOfRange("a 32-bit integer");
            return wrong("an integer");
        }
        case FieldKind::Float:
            if (!json.is_number()) return wrong("a number");
            if (!FitsFloat(json)) return outOfRange("a float");
            out = Value(*FloatOf(json));
            return true;
        case FieldKind::String:
            if (!json.is_string()) return wrong("a string");
            out = Value(json.get<std::string>());
            return true;
        case FieldKind::Sprite:
        case FieldKind::Font:
            if (!json.is_string())
                return wrong(type.kind == FieldKind::Sprite ? "a sprite name" : "a font name");
            out = Value(json.get<std::string>());
            return true;
        case FieldKind::Enum: {
            // An enumeration may be missing from the registry. A number is then taken without a
            // membership check, but a name cannot be resolved and is an error.
            const EnumInfo* e = m_registry.FindEnum(type.cppType);
            if (json.is_number()) {
                const auto v = Int32Of(json, true);
                if (!v)
                    return json.is_number_float() ? wrong("an enumeration member")
                                                  : outOfRange("a 32-bit enumeration");
                // Any combination of bits is a value of a mask; other enumerations take members only.
                if (e && !e->isMask && !e->NameOf(*v)) {
                    Error(where, std::to_string(*v) + " is not a member of " + e->name);
                    return false;
                }
                out = Value(*v);
                return true;
            }
            if (!json.is_string()) return wrong("an enumeration member name");
            if (!e) {
                Error(where, std::string("the enumeration ") + type.cppType.name() + " is not registered");
                return false;
            }
            const auto v = e->ValueOf(json.get<std::string>());
            if (!v) {
                Error(where, "'" + json.get<std::string>() + "' is not a member of " + e->name);
                return false;
            }
            out = Value(*v);
            return true;
        }
        case FieldKind::Vector2:
            if (!Numbers(json, n, 2)) return wrong("[x, y]");
            out = Value(Vector2{n[0], n[1]});
            return true;
        case FieldKind::Vector3:
            if (!Numbers(json, n, 3)) return wrong("[x, y, z]");
            out = Value(Vector3{n[0], n[1], n[2]});
            return true;
        case FieldKind::Vector4:
            if (!Numbers(json, n, 4)) return wrong("[x, y, z, w]");
            out = Value(Vector4{n[0], n[1], n[2], n[3]});
            return true;
        case FieldKind::Quaternion:
            // The two forms are told apart by length alone. Four numbers are taken as components
            // exactly as given, with no normalising here; three, such as [0, 90, 0], are passed to
            // Euler as angles.
            if (Numbers(json, n, 4)) {
                out = Value(Quaternion{n[0], n[1], n[2], n[3]});
                return true;
            }
            if (Numbers(json, n, 3)) {
                out = Value(Quaternion::Euler(n[0], n[1], n[2]));
                return true;
            }
            return wrong("[x, y, z, w] or Euler angles [x, y, z]");
        case FieldKind::Color:
            // A string has to parse as a hex colour. If it does not, the error is raised here and
            // the list forms below are not tried.
            if (json.is_string()) {
                if (auto c = Color::FromHex(json.get<std::string>())) {
                    out = Value(*c);
                    return true;
                }
                return wrong("a colour");
            }
            if (Numbers(json, n, 4)) {
                out = Value(Color{n[0], n[1], n[2], n[3]});
                return true;
            }
            // Three numbers mean an opaque colour: [1, 0, 0] becomes red with alpha 1.
            if (Numbers(json, n, 3)) {
                out = Value(Color{n[0], n[1], n[2], 1.0f});
                return true;
            }
            return wrong("[r, g, b, a] or \"#RRGGBBAA\"");
        case FieldKind::Curve: {
            AnimationCurve c;
            if (!ReadCurve(json, c)) return wrong("a list of keys [time, value, inTangent, outTangent]");
            out = Value(std::move(c));
            return true;
        }
        case FieldKind::Reference: {
            Ref<Object> r;
            if (!ReadReference(type, json, r, where)) return false;
            out = Value(r);
            return true;
        }
        // List, Record and EventList end up here. That happens when a property has such a type,
        // since properties are converted without going through ReadValue.
        default:
            Error(where, std::string("a ") + FieldKindName(type.kind) + " cannot be a single value");
            return false;
    }
}

// Clears out first, so a false return leaves it empty. JSON null succeeds with that empty
// reference, which is how a file clears a field. In an object, "ref" takes precedence over the
// registered kinds.
bool FieldReader::ReadReference(const FieldType& type, const Json& json, Ref<Object>& out,
                                const std::string& where) {
    out = Ref<Object>();
    if (json.is_null()) return true;
    if (!json.is_object()) {
        Error(where, std::string("expected a reference ({\"ref\": id}, {\"asset\": path} or null), got ") +
                         JsonTypeName(json));
        return false;
    }
    std::string error;
    if (const Json* id = FindJson(json, "ref")) {
        if (!id->is_number_integer()) {
            Error(where, "a local reference needs an integer id");
            return false;
        }
        // Without a ReferenceContext no local id can be resolved. A message from the resolver is
        // preferred; the generic one is used when it left error empty. The reset afterwards
        // discards whatever the resolver may have stored before failing.
        if (!m_refs || !m_refs->ResolveLocal(id->get<std::int64_t>(), type, out, error)) {
            Error(where, error.empty() ? "no object with id " + std::to_string(id->get<std::int64_t>()) +
                                             " in this file"
                                       : error);
            out = Ref<Object>();
            return false;
        }
    } else {
        bool known = false;
        // The first kind in table order whose key is present decides; other keys in the object are
        // not looked at. The known flag separates a kind nobody registered from one whose loading
        // failed, so the two get different messages.
        for (const ReferenceKind& k : ReferenceKinds()) {
            const Json* path = FindJson(json, k.key);
            if (!path) continue;
            known = true;
            if (!path->is_string()) {
                Error(where, "the " + k.key + " reference needs a path string");
                return false;
            }
            out = k.load(path->get<std::string>(), type, error);
            if (!out) {
                Error(where,
                      error.empty() ? "cannot load " + k.key + " '" + path->get<std::string>() + "'" : error);
                return false;
            }
            break;
        }
        if (!known) {
            Error(where, "unknown kind of reference " + Quote(json));
            return false;
        }
    }
    // Both routes meet at this test, so an object of another class is refused whether it came from
    // a local id or from a loader. An empty reference passes.
    if (Object* o = out.Get(); o && !type.accepts(o)) {
        Error(where, "the object referred to is not of the field's class");
        out = Ref<Object>();
        return false;
    }
    return true;
}

// There is no field type to go by, so the form of the JSON picks the type: 1 becomes an integer
// and 1.0 a float. The integer test has to come before is_number, which is also true for integers
// and would turn them into floats.
bool FieldReader::ReadConstant(const Json& json, Value& out, const std::string& where) {
    if (json.is_boolean())
        out = Value(json.get<bool>());
    else if (json.is_number_integer()) {
        const auto v = Int32Of(json, true);
        if (!v) {
            Error(where, Quote(json) + " is out of range for a 32-bit integer");
            return false;
        }
        out = Value(*v);
    } else if (json.is_number()) {
        if (!FitsFloat(json)) {
            Error(where, Quote(json) + " is out of range for a float");
            return false;
        }
        out = Value(*FloatOf(json));
    } else if (json.is_string())
        out = Value(json.get<std::string>());
    else if (json.is_object()) {
        Ref<Object> r;
        // An argument has no declared class, so it is read as Ref<Object>, which accepts an object
        // of whatever class.
        if (!ReadReference(FieldTypeOf<Ref<Object>>(), json, r, where)) return false;
        out = Value(r);
    } else {
        Error(where, std::string("an argument must be a boolean, number, string or reference, got ") +
                         JsonTypeName(json));
        return false;
    }
    return true;
}

bool FieldReader::ReadEventList(const FieldType& type, void* address, const Json& json,
                                const std::string& where) {
    if (!json.is_array()) {
        Error(where, std::string("expected a list of calls, got ") + JsonTypeName(json));
        return false;
    }
    EventListBase* list = type.asEventList(address);
    // Clearing waits until the JSON is known to be a list, so a value of another form leaves the
    // existing calls alone. From here on the file's list replaces the old one instead of adding to
    // it.
    list->ClearPersistentCalls();
    bool ok = true;
    // A bad entry is reported and left out while the others are still added. The calls in the list
    // can therefore have lower positions than in the file: if entry 0 fails, entry 1 becomes the
    // first call.
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& c = json[i];
        const std::string sub = where + "[" + std::to_string(i) + "]";
        std::string method;
        const Json* target = c.is_object() ? FindJson(c, "target") : nullptr;
        if (!target || !TryGetJson(c, "method", method)) {
            Error(sub, "a call needs \"target\" and \"method\"");
            ok = false;
            continue;
        }
        PersistentCall call;
        call.method = method;
        if (!ReadReference(FieldTypeOf<Ref<Object>>(), *target, call.target, sub + ".target")) {
            ok = false;
            continue;
        }
        // The method can be checked only against a live target. A call whose target is null is
        // kept with its method name unverified, so it survives being saved again.
        if (Object* o = call.target.Get()) {
            const TypeInfo* t = m_registry.TypeOf(*o);
            if (!t || !t->FindMethod(method)) {
                Error(sub, (t ? t->Name() : std::string("the target")) + " has no method '" + method + "'");
                ok = false;
                continue;
            }
        }
        // The argument is optional. When the key is absent call.argument stays unset, and
        // WriteValue leaves the key out again.
        if (const Json* arg = FindJson(c, "argument")) {
            Value v;
            if (!ReadConstant(*arg, v, sub + ".argument")) {
                ok = false;
                continue;
            }
            call.argument = std::move(v);
        }
        list->AddPersistentCall(std::move(call));
    }
    return ok;
}

// ---------------------------------------------------------------- writing

FieldWriter::FieldWriter(const ReferenceContext* refs, const TypeRegistry& registry)
    : m_refs(refs), m_registry(registry) {}

// Applies the same serialized test as ReadFields, which reports run-time fields as errors; writing
// one would produce a file that does not load cleanly.
Json FieldWriter::WriteFields(const TypeInfo& type, const void* instance) const {
    Json out = Json::object();
    for (const FieldInfo* f : type.Fields()) {
        if (!f->serialized) continue;
        if (f->IsProperty()) {
            // A property has only a Value to write, not an address for WriteValue. An enumeration
            // property therefore comes out as its number, not its name; JsonToValue accepts both
            // forms.
            const Value v = f->Get(instance);
            if (f->type->kind == FieldKind::Reference) {
                const Ref<Object>* r = v.Get<Ref<Object>>();
                out[f->name] = WriteReference(r ? r->Get() : nullptr);
            } else {
                out[f->name] = WriteConstant(v);
            }
            continue;
        }
        out[f->name] = WriteValue(*f->type, f->Address(instance));
    }
    return out;
}

// An object with a local id is written as {"ref": id}, even if it also has a path. Otherwise the
// first kind that knows a path for it is used. An object with neither becomes null and loads back
// as an empty reference.
Json FieldWriter::WriteReference(const Object* o) const {
    if (!o) return nullptr;
    if (m_refs) {
        if (auto id = m_refs->LocalId(*o)) return Json{{"ref", *id}};
    }
    for (const ReferenceKind& k : ReferenceKinds()) {
        // A kind may be registered for loading only; without pathOf it takes no part in writing.
        if (!k.pathOf) continue;
        if (auto path = k.pathOf(*o)) return Json{{k.key, *path}};
    }
    return nullptr;
}

// The type held by the Value picks the form, which has to stay in step with what JsonToValue and
// ReadConstant accept. Component order matters most, since the arrays carry no names: x, y, z, w
// and r, g, b, a.
Json FieldWriter::WriteConstant(const Value& v) const {
    switch (v.Type()) {
        case ValueType::None:
            return nullptr;
        case ValueType::Bool:
            return *v.Get<bool>();
        case ValueType::Int:
            return *v.Get<std::int32_t>();
        case ValueType::Float:
            return *v.Get<float>();
        case ValueType::String:
            return *v.Get<std::string>();
        case ValueType::Vector2: {
            auto p = *v.Get<Vector2>();
            return Json::array({p.x, p.y});
        }
        case ValueType::Vector3: {
            auto p = *v.Get<Vector3>();
            return Json::array({p.x, p.y, p.z});
        }
        case ValueType::Vector4: {
            auto p = *v.Get<Vector4>();
            return Json::array({p.x, p.y, p.z, p.w});
        }
        case ValueType::Quaternion: {
            auto p = *v.Get<Quaternion>();
            return Json::array({p.x, p.y, p.z, p.w});
        }
        case ValueType::Color: {
            auto p = *v.Get<Color>();
            return Json::array({p.r, p.g, p.b, p.a});
        }
        case ValueType::Curve: {
            // Keys are written in the four-number form, tangents included, so a curve read from
            // the shorter [time, value] form comes back with explicit zeros.
            Json keys = Json::array();
            for (const Keyframe& k : v.Get<AnimationCurve>()->Keys())
                keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
            return keys;
        }
        case ValueType::Object:
            return WriteReference(v.Get<Ref<Object>>()->Get());
        case ValueType::List: {
            Json out = Json::array();
            for (const Value& item : v.Get<ValueList>()->items) out.push_back(WriteConstant(item));
            return out;
        }
    }
    return nullptr;
}

// The counterpart of ReadValue: lists and records recurse, and the other kinds are turned into
// JSON from the value at the address. Enumerations are handled here and not in WriteConstant
// because the name lookup needs the C++ type, which a plain Value no longer carries.
Json FieldWriter::WriteValue(const FieldType& type, const void* address) const {
    switch (type.kind) {
        case FieldKind::List: {
            Json out = Json::array();
            const std::size_t n = type.size(address);
            for (std::size_t i = 0; i < n; ++i) out.push_back(WriteValue(*type.element, type.At(address, i)));
            return out;
        }
        case FieldKind::Record: {
            // An unregistered record has no field table to follow, so it is written as an empty
            // object.
            const TypeInfo* record = m_registry.Find(type.cppType);
            return record ? WriteFields(*record, address) : Json::object();
        }
        case FieldKind::EventList: {
            Json out = Json::array();
            // asEventList takes a mutable address, hence the const_cast; the list is only read.
            const EventListBase* list = type.asEventList(const_cast<void*>(address));
            for (const PersistentCall& c : list->PersistentCalls()) {
                Json call = {{"target", WriteReference(c.target.Get())}, {"method", c.method}};
                if (c.argument) call["argument"] = WriteConstant(*c.argument);
                out.push_back(std::move(call));
            }
            return out;
        }
        case FieldKind::Enum: {
            const std::int32_t v = *type.get(address).Get<std::int32_t>();
            // The name is preferred, and the number is the fallback when the enumeration is not
            // registered or the value has no name. A mask value written as a number reads back,
            // because masks accept any bits.
            if (const EnumInfo* e = m_registry.FindEnum(type.cppType))
                if (const std::string* name = e->NameOf(v)) return *name;
            return v;
        }
        default:
            return WriteConstant(type.get(address));
    }
}

// ---------------------------------------------------------------- copying

void CopyValue(const FieldType& type, const void* src, void* dst, const ReferenceMap* remap,
               const TypeRegistry& registry) {
    // Plain assignment is enough when the value holds no references, or when there is no remap and
    // references may be copied as they are. Records and event lists are excluded even then: a
    // record must go field by field so that its run-time fields are left alone, and an event list
    // copies only its persistent calls. A list without a remap is assigned in one go.
    if (!type.holdsReferences ||
        (!remap && type.kind != FieldKind::Record && type.kind != FieldKind::EventList)) {
        if (type.assign) type.assign(dst, src);
        return;
    }
    switch (type.kind) {
        case FieldKind::Reference: {
            // Ref<T> fields have the direct accessors; raw object pointers do not and take the
            // slower route through a Value below. Null is never passed to remap, and an object of
            // the wrong class is refused by the setter, leaving dst unchanged.
            if (type.getObject && type.setObject) {
                Object* o = type.getObject(src);
                if (remap && o) o = (*remap)(o);
                type.setObject(dst, o);
                return;
            }
            const Value v = type.get(src);
            Object* o = v.Get<Ref<Object>>()->Get();
            if (remap && o) o = (*remap)(o);
            type.set(dst, Value(Ref<Object>(o)));
            return;
        }
        case FieldKind::List: {
            // dst gets its final size before element addresses are taken, because resizing may
            // move the elements. Going one by one lets references inside nested lists and records
            // be remapped too.
            const std::size_t n = type.size(src);
            type.resize(dst, n);
            for (std::size_t i = 0; i < n; ++i)
                CopyValue(*type.element, type.At(src, i), type.at(dst, i), remap, registry);
            return;
        }
        case FieldKind::Record: {
            // A registered record is copied by its own field table. Without one there is nothing
            // to remap by, so the whole value is assigned and its references keep pointing at the
            // original objects.
            if (const TypeInfo* record = registry.Find(type.cppType))
                CopyFields(*record, src, dst, remap, registry);
            else if (type.assign)
                type.assign(dst, src);
            return;
        }
        case FieldKind::EventList: {
            const EventListBase* from = type.asEventList(const_cast<void*>(src));
            EventListBase* to = type.asEventList(dst);
            // src and dst must be different lists: clearing dst first would otherwise empty the
            // source before it is read.
            to->ClearPersistentCalls();
            // c is a copy, so remapping the target and an object argument changes only what goes
            // into dst. Null targets and arguments of other types pass through unchanged.
            for (PersistentCall c : from->PersistentCalls()) {
                if (remap) {
                    if (Object* o = c.target.Get()) c.target = Ref<Object>((*remap)(o));
                    if (c.argument)
                        if (const Ref<Object>* r = c.argument->Get<Ref<Object>>(); r && r->Get())
                            c.argument = Value(Ref<Object>((*remap)(r->Get())));
                }
                to->AddPersistentCall(std::move(c));
            }
            return;
        }
        default:
            if (type.assign) type.assign(dst, src);
    }
}

// Copies what a save and load would carry over, but without JSON: run-time fields are skipped and
// keep the values dst already has. With a remap, references are passed through it, so that a clone
// can point at cloned objects instead of the originals.
void CopyFields(const TypeInfo& type, const void* src, void* dst, const ReferenceMap* remap,
                const TypeRegistry& registry) {
    for (const FieldInfo* f : type.Fields()) {
        if (!f->serialized) continue;
        if (f->IsProperty()) {
            // A property is copied by its getter and setter, so the setter of dst runs as it would
            // for an ordinary change. The remap is applied to the Value in between, and only when
            // it holds a non-null object.
            Value v = f->Get(src);
            if (remap)
                if (const Ref<Object>* r = v.Get<Ref<Object>>(); r && r->Get())
                    v = Value(Ref<Object>((*remap)(r->Get())));
            f->Set(dst, v);
            continue;
        }
        CopyValue(*f->type, f->Address(src), f->Address(dst), remap, registry);
    }
}

}  // namespace engine
