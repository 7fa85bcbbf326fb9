#pragma once
// Registered fields to and from JSON, and field-by-field copies for clones.
//   ReferenceContext   how one file names objects: local ids ({"ref": 3})
//   ReferenceKinds     file-independent references ({"asset": "config/game.json"},
//                      {"template": ...}); modules add their kind at registration
//   FieldReader        JSON -> fields; one log line per problem, the rest still loads
//   FieldWriter        fields -> JSON
//   CopyFields         clone support with reference remapping
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/io/Json.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class ReferenceContext {
public:
    virtual ~ReferenceContext() = default;
    // The object with this local id, fitted to `type` (a component type given an
    // object id means that object's component). False when the id is unknown.
    virtual bool ResolveLocal(std::int64_t id, const FieldType& type, Ref<Object>& out,
                              std::string& error) = 0;
    // The local id of an object inside the file being written.
    virtual std::optional<std::int64_t> LocalId(const Object& o) const = 0;
};

struct ReferenceKind {
    std::string key;  // the JSON member naming the kind, e.g. "asset"
    // Loads or finds the object named by `path`; empty with `error` set when it fails.
    std::function<Ref<Object>(const std::string& path, const FieldType& type, std::string& error)> load;
    // The path of an object this kind knows, for writing.
    std::function<std::optional<std::string>(const Object& o)> pathOf;
};

void AddReferenceKind(ReferenceKind kind);
const std::vector<ReferenceKind>& ReferenceKinds();

class FieldReader {
public:
    FieldReader(std::string file, ReferenceContext* refs = nullptr,
                const TypeRegistry& registry = TypeRegistry::Global());

    // Names the object being read, for log lines.
    void SetObject(std::string objectName) { m_object = std::move(objectName); }
    // Applies every member of `fields` (a JSON object) to the instance.
    void ReadFields(const TypeInfo& type, void* instance, const Json& fields);
    // One value (used for overrides of a single field).
    bool ReadValue(const FieldType& type, void* address, const Json& json, const std::string& where);
    // A plain value (any kind but list, record and event list) as a Value.
    bool JsonToValue(const FieldType& type, const Json& json, Value& out, const std::string& where);
    // Resolves a reference JSON ({"ref"}, a registered kind, or null).
    bool ReadReference(const FieldType& type, const Json& json, Ref<Object>& out, const std::string& where);

    int ErrorCount() const { return m_errors; }
    // Logs one error line naming the file, object and field.
    void Error(const std::string& where, const std::string& problem);
    const std::string& File() const { return m_file; }

private:
    bool ReadEventList(const FieldType& type, void* address, const Json& json, const std::string& where);
    bool ReadConstant(const Json& json, Value& out, const std::string& where);

    std::string m_file;
    std::string m_object;
    ReferenceContext* m_refs;
    const TypeRegistry& m_registry;
    int m_errors = 0;
};

class FieldWriter {
public:
    explicit FieldWriter(const ReferenceContext* refs = nullptr,
                         const TypeRegistry& registry = TypeRegistry::Global());
    // The serialized fields of the instance (inherited first) as a JSON object.
    Json WriteFields(const TypeInfo& type, const void* instance) const;
    Json WriteValue(const FieldType& type, const void* address) const;
    Json WriteReference(const Object* o) const;
    Json WriteConstant(const Value& v) const;

private:
    const ReferenceContext* m_refs;
    const TypeRegistry& m_registry;
};

// Maps an object referred to by a source to the object the copy should refer to
// (itself when it lies outside what is being copied).
using ReferenceMap = std::function<Object*(Object*)>;

// Copies the serialized fields of `src` to `dst` (both of class `type` or derived).
void CopyFields(const TypeInfo& type, const void* src, void* dst, const ReferenceMap* remap,
                const TypeRegistry& registry = TypeRegistry::Global());
void CopyValue(const FieldType& type, const void* src, void* dst, const ReferenceMap* remap,
               const TypeRegistry& registry = TypeRegistry::Global());

}  // namespace engine
