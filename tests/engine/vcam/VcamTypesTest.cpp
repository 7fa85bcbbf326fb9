// The camera and virtual-camera classes as scene files see them: made by name,
// configured through their registered fields, with no loose ends.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/FieldCheck.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VcamTypes.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
namespace {

// The tests reach the camera components through the type registry alone: find a type by name, add
// it to an object, set fields by name. The first then reads the values back through the C++
// getters, which ties each field name to the member behind it; the second runs a round-trip check
// over the listed types. Core, camera and virtual-camera types are registered together before any
// lookup.
TEST(VcamTypesTest, ComponentsAreMadeAndConfiguredByName) {
    TypeRegistry registry;
    RegisterCoreTypes(registry);
    RegisterCameraTypes(registry);
    RegisterVcamTypes(registry);
    EXPECT_TRUE(registry.Validate().empty());

    Runtime runtime;
    SceneObject* target = SceneObject::Create("Ball");
    SceneObject* rig = SceneObject::Create("Level Camera");
    const TypeInfo* vcamType = registry.Find("VirtualCamera");
    ASSERT_NE(vcamType, nullptr);
    Component* made = vcamType->AddTo(*rig);
    // AddTo returns the base Component, so the cast proves that the name produced the right class.
    auto* vcam = dynamic_cast<VirtualCamera*>(made);
    ASSERT_NE(vcam, nullptr);
    ASSERT_TRUE(vcamType->FindField("priority")->Set(made, Value(std::int32_t{7})));
    // The field takes a general object reference, while the getter returns the transform itself;
    // both must point at the same object.
    ASSERT_TRUE(vcamType->FindField("lookAt")->Set(made, Value(Ref<Object>(*target->GetTransform()))));
    EXPECT_EQ(vcam->GetPriority(), 7);
    EXPECT_EQ(vcam->GetLookAt().Get(), target->GetTransform());

    const TypeInfo* brainType = registry.Find("CameraBrain");
    ASSERT_NE(brainType, nullptr);
    auto* brain = dynamic_cast<CameraBrain*>(brainType->AddTo(*rig));
    ASSERT_NE(brain, nullptr);
    // Enum fields are set as plain integers, so 6 must keep meaning Linear: renumbering BlendStyle
    // would change what stored values select.
    ASSERT_TRUE(brainType->FindField("defaultBlendStyle")->Set(brain, Value(std::int32_t{6})));
    EXPECT_EQ(brain->GetDefaultBlend().style, BlendStyle::Linear);
    ASSERT_TRUE(registry.Find("Camera")
                    ->FindField("fieldOfView")
                    ->Set(registry.Find("Camera")->AddTo(*rig), Value(40.0f)));
    EXPECT_EQ(rig->GetComponent<Camera>()->GetFieldOfView(), 40.0f);
}

TEST(VcamTypesTest, EveryFieldSurvivesSaveLoadAndCopy) {
    TypeRegistry registry;
    RegisterCoreTypes(registry);
    RegisterCameraTypes(registry);
    RegisterVcamTypes(registry);
    Runtime runtime;
    for (const char* name : {"Camera", "VirtualCamera", "FreeLookCamera", "ClearShotCamera",
                             "BlendListCamera", "MixingCamera", "StateDrivenCamera", "CameraBrain"}) {
        const TypeInfo* type = registry.Find(name);
        // A missing type ends the whole test here, since the check below dereferences it; a failed
        // round trip is reported and the loop goes on to the next name.
        ASSERT_NE(type, nullptr) << name;
        const auto problems = CheckFieldRoundTrip(*type, registry);
        EXPECT_TRUE(problems.empty()) << name << ": " << ::testing::PrintToString(problems);
    }
}

}  // namespace
}  // namespace engine
