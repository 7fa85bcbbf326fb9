// The render components as scene files see them.
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/FieldCheck.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

TEST(RenderTypesTest, EveryRenderClassKeepsItsFieldsThroughSaveLoadAndCopy) {
    Runtime runtime;
    TypeRegistry registry;
    RegisterCoreTypes(registry);
    RegisterRenderTypes(registry);
    EXPECT_TRUE(registry.Validate().empty()) << ::testing::PrintToString(registry.Validate());
    for (const char* name : {"MeshRenderer", "SkinnedMeshRenderer", "Light", "ParticleSystem", "Animator"}) {
        SCOPED_TRACE(name);
        const TypeInfo* type = registry.Find(name);
        // An assert rather than an expect, because the pointer is dereferenced just below.
        ASSERT_NE(type, nullptr);
        // Made anew for each class, so the error count belongs to the class named in the trace.
        LogCapture capture;
        const auto problems = CheckFieldRoundTrip(*type, registry);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        EXPECT_EQ(capture.Count(LogKind::Error), 0) << ::testing::PrintToString(capture.Messages());
    }
}

TEST(RenderTypesTest, NamedMeshesPresetsAndColoursNeverTouchSharedMaterials) {
    Runtime runtime;
    SceneObject* o = SceneObject::Create("o");
    const auto shared = Material::Create("Shared", Color::White());
    auto* r = o->AddComponent<MeshRenderer>(nullptr, shared);
    r->SetMeshName("Capsule");
    ASSERT_NE(r->GetMesh(), nullptr);
    r->SetColor(Color::Red());
    // SetColor leaves the renderer with a red material of its own. The one passed in, which other
    // renderers could share, is still white, so the two pointers now lead to different materials.
    EXPECT_EQ(shared->color, Color::White());
    EXPECT_EQ(r->GetSharedMaterial()->color, Color::Red());
    LogCapture capture;
    // An unknown name clears the mesh instead of keeping the capsule, and costs one warning. The
    // capture starts after the first SetMeshName, so that call is not counted.
    r->SetMeshName("Teapot");
    EXPECT_EQ(r->GetMesh(), nullptr);
    EXPECT_EQ(capture.Count(LogKind::Warning), 1);

    auto* ps = o->AddComponent<ParticleSystem>();
    // Both checks below read what the preset wrote into the settings: at least one burst, and
    // looping off.
    ps->SetPreset("Confetti");
    EXPECT_FALSE(ps->Settings().bursts.empty());
    EXPECT_FALSE(ps->GetLooping());
}

}  // namespace
}  // namespace engine
