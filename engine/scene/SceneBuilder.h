#pragma once
// SceneBuilder: turns a scene or template file into live objects, in steps a loader
// can spread over frames:
//   Begin            checks the document and counts its objects
//   Build            up to a budget of steps: bare objects (name, layer, active flag,
//                    transform kind, parent), then each object's components or template
//                    copy, then each object's fields and overrides
//   Finish           the steps left; then the roots are switched on and every creation
//                    step of the build runs
// Everything happens inside one CreationBatch, current only while the builder works, and
// the roots stay inactive until Finish: nothing half-built takes part in a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/io/Json.h"
#include "engine/reflect/Serializer.h"

namespace engine {

class CreationBatch;
class Scene;

class SceneBuilder final : public ReferenceContext {
public:
    // Roots of the file become roots of `scene`, or children of `parent` when given.
    SceneBuilder(std::string file, Json document, Scene* scene, Transform* parent);
    ~SceneBuilder() override;

    // False (logged) when the document has no objects to build; Finish then does nothing.
    bool Begin();
    // Takes up to `budget` steps (one object made, or one object's components added, or
    // one object's fields read); true once only Finish is left.
    bool Build(std::size_t budget);
    void Finish();

    // The share of the steps taken, 0..1.
    float Progress() const;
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

    enum class Phase { Objects, Components, Fields, Done };

    bool Work(std::size_t budget);
    void CreateOne(const Pending& p);
    void AddComponents(Entry& e);
    void CloneInstance(Entry& e);
    void ReadEntryFields(Entry& e, FieldReader& reader);
    void ApplyOverrides(Entry& e, FieldReader& reader);
    void ReadTransform(SceneObject& o, const Json& transform, FieldReader& reader);
    void RegisterId(const Json& json, Object* o, const std::string& objectName);
    // "layer" of an object entry: 0..31, else one error and the layer stays.
    void ReadLayer(const Json& json, SceneObject& o);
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
    std::unique_ptr<CreationBatch> m_batch;
    Phase m_phase = Phase::Objects;
    std::size_t m_next = 0;  // the next entry of the phase
    std::size_t m_steps = 0;
    std::size_t m_totalSteps = 0;
    bool m_begun = false;
    bool m_finished = false;
};

}  // namespace engine
