#pragma once
// SceneBuilder: turns a scene or template file into live objects, in steps a loader
// can spread over frames:
//   Begin            checks the document
//   CreateObjects    bare objects (name, layer, active flag, transform kind, parent), in chunks
//   Finish           components, template instances, fields and overrides; then the roots
//                    are switched on and every creation step runs in one batch
// Roots stay inactive until Finish, so nothing half-built takes part in a frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/io/Json.h"
#include "engine/reflect/Serializer.h"

namespace engine {

class Scene;

class SceneBuilder final : public ReferenceContext {
 public:
  // Roots of the file become roots of `scene`, or children of `parent` when given.
  SceneBuilder(std::string file, Json document, Scene* scene, Transform* parent);

  // False (logged) when the document has no objects to build; Finish then does nothing.
  bool Begin();
  // Creates up to `budget` objects; true once every object exists.
  bool CreateObjects(std::size_t budget);
  void Finish();

  std::size_t TotalObjects() const { return m_entries.size() + m_pending.size(); }
  std::size_t CreatedObjects() const { return m_entries.size(); }
  const std::vector<SceneObject*>& Roots() const { return m_roots; }
  // Local id -> object, after Finish.
  const std::unordered_map<std::int64_t, Ref<Object>>& Ids() const { return m_ids; }

  bool ResolveLocal(std::int64_t id, const FieldType& type, Ref<Object>& out, std::string& error) override;
  std::optional<std::int64_t> LocalId(const Object& o) const override;

  // The object, one of its components, or its scene object, whichever fits `type`.
  static Object* Fit(Object* o, const FieldType& type);

 private:
  struct Pending {
    const Json* json;
    Ref<Transform> parent;  // empty for roots of a scene
    bool root;
    int siblingIndex;
  };
  struct Entry {
    const Json* json;
    Ref<SceneObject> object;
    bool root;
    bool intendedActive;
    bool isInstance;
    int siblingIndex;
    Ref<Transform> parent;
    std::vector<std::pair<const Json*, Ref<Component>>> components;
    std::unordered_map<const Object*, Object*> cloneMap;  // template instances
    std::string templatePath;
  };

  void CreateOne(const Pending& p);
  void AddComponents(Entry& e);
  void CloneInstance(Entry& e);
  void ReadEntryFields(Entry& e, FieldReader& reader);
  void ApplyOverrides(Entry& e, FieldReader& reader);
  void ReadTransform(SceneObject& o, const Json& transform, FieldReader& reader);
  void RegisterId(const Json& json, Object* o, const std::string& objectName);
  void Error(const std::string& object, const std::string& problem);

  std::string m_file;
  Json m_doc;
  Scene* m_scene;
  Ref<Transform> m_parent;
  std::vector<Pending> m_pending;  // a stack: the next entry is at the back
  std::vector<Entry> m_entries;
  std::vector<SceneObject*> m_roots;
  std::unordered_map<std::int64_t, Ref<Object>> m_ids;
  std::unordered_map<std::uint64_t, std::int64_t> m_idOf;  // handle key -> id
  bool m_begun = false;
  bool m_finished = false;
};

}  // namespace engine
