/*
 * Assembles a small football scene from primitive meshes and registers an overlay drawer with the
 * renderer. BuildTestScene places the camera, light and pitch, then creates a director component
 * and fills its lists of animators, its ball and its confetti while it adds the figures and
 * effects. From then on the director's OnUpdate turns elapsed time into a repeating kick and ball
 * flight, and the overlay drawer lays out its text and icons afresh from the current screen size.
 */
#include "engine/render/TestScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

SceneObject* Part(const char* name, Transform* parent, Vector3 localPosition) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition(localPosition);
    return o;
}

// Returns the new component so that callers can chain a setter such as SetSkinPart.
MeshRenderer* AddMesh(SceneObject* o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// A figure: pivots at the shoulders and hips so the clips swing whole limbs.
SceneObject* Figure(const std::string& name, Vector3 position, float yaw, std::shared_ptr<Material> shirt) {
    // Meshes and the two fixed materials are created on the first call and shared by later
    // figures; only the shirt differs per figure. Changing one of them in place would change every
    // figure.
    static const auto bodyMesh = Meshes::Capsule(0.3f, 1.0f);
    static const auto headMesh = Meshes::Sphere(0.22f);
    static const auto armMesh = Meshes::Capsule(0.085f, 0.62f, 12, 4);
    static const auto legMesh = Meshes::Capsule(0.11f, 0.66f, 12, 4);
    static const auto skin = Material::Create("Skin", Color(0.96f, 0.8f, 0.66f));
    static const auto shorts = Material::Create("Shorts", Color(0.12f, 0.12f, 0.16f));

    SceneObject* root = SceneObject::Create(name);
    root->GetTransform()->SetPosition(position);
    root->GetTransform()->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    root->AddComponent<Animator>();
    auto* skinned = root->AddComponent<SkinnedMeshRenderer>();

    // Head and arms hang from the body while the legs hang from the root, so moving the body
    // carries the upper parts and leaves the legs in place.
    SceneObject* body = Part("Body", root->GetTransform(), Vector3(0, 1.05f, 0));
    AddMesh(body, bodyMesh, shirt)->SetSkinPart(true);
    AddMesh(Part("Head", body->GetTransform(), Vector3(0, 0.68f, 0)), headMesh, skin);
    // Runs twice, with side -1 for left and 1 for right, mirroring the x offsets.
    for (int side = -1; side <= 1; side += 2) {
        SceneObject* arm =
            Part(side < 0 ? "ArmL" : "ArmR", body->GetTransform(), Vector3(0.4f * side, 0.3f, 0));
        // The mesh sits below its pivot, so turning the arm swings it from the shoulder. The
        // shoulder is at 1.05 + 0.3 = 1.35 above the root and the sleeve's centre at 1.09.
        AddMesh(Part("Sleeve", arm->GetTransform(), Vector3(0, -0.26f, 0)), armMesh, shirt)
            ->SetSkinPart(true);
        SceneObject* leg =
            Part(side < 0 ? "LegL" : "LegR", root->GetTransform(), Vector3(0.15f * side, 0.62f, 0));
        AddMesh(Part("Shin", leg->GetTransform(), Vector3(0, -0.3f, 0)), legMesh, shorts);
    }
    skinned->SetSharedMaterial(shirt);
    return root;
}

// Drives the scene: the kicker kicks on a loop, the ball flies and the trail follows it.
class DemoDirector : public Behaviour {
public:
    std::vector<Animator*> kickers;
    std::vector<Animator*> runners;
    Transform* ball = nullptr;
    ParticleSystem* confetti = nullptr;

    void OnStart() override {
        // Runs over the list as it stands at start, so a runner added later would not be set
        // moving here. Even indices get speed 2 and odd ones speed 1.
        for (std::size_t i = 0; i < runners.size(); ++i) {
            runners[i]->SetBool("Moving", true);
            runners[i]->SetFloat("Speed", i % 2 == 0 ? 2.0f : 1.0f);
        }
    }

    void OnUpdate() override {
        m_time += Time::DeltaTime();
        const float cycle = 1.6f;
        const float phase = std::fmod(m_time, cycle);
        // The phase falls only when the cycle wraps, for example from 1.55 to 0.05, so this fires
        // once per cycle however the frame times fall. A single frame longer than a cycle still
        // gives at most one kick.
        if (phase < m_lastPhase) {
            for (Animator* k : kickers) k->SetTrigger("Shoot");
            // The null test covers scenes built with fewer than two particle systems; confetti
            // still playing is not restarted.
            if (confetti && !confetti->IsPlaying()) confetti->Play();
        }
        m_lastPhase = phase;
        if (ball) {
            // Rests at the kicker's foot, then flies towards the goal after the swing.
            const float t = Mathf::Clamp01((phase - 0.25f) / 1.1f);
            // t stays 0 until phase 0.25, reaches 1 at 1.35 and holds there until the wrap at 1.6.
            // At phase 0.8, t is 0.5 and the ball is at (0.575, 2.1, 4.275), which includes the
            // full 1.2 of arc height.
            const Vector3 start(0.35f, 0.2f, 0.55f), end(0.8f, 1.6f, 8.0f);
            Vector3 p = Vector3::Lerp(start, end, t);
            // The sine is zero at both ends, so the arc lifts the path without moving its start or
            // end point.
            p.y += std::sin(t * Mathf::PI) * 1.2f;
            ball->SetPosition(p);
        }
    }

private:
    float m_time = 0.0f;
    // Larger than any phase, so the first update counts as a wrap and kicks at once.
    float m_lastPhase = 10.0f;
};

}  // namespace

void BuildTestScene(RendererBase& renderer, const TestSceneOptions& options) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetTaggedMain(true);
    camera->SetFieldOfView(55.0f);
    camera->SetClearColor(Color(0.45f, 0.68f, 0.92f));
    cameraObject->GetTransform()->SetPosition(Vector3(0.0f, 7.5f, -7.0f));
    cameraObject->GetTransform()->LookAt(Vector3(0.0f, 0.0f, 3.0f));

    SceneObject* sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>()->SetIntensity(0.85f);
    sun->GetTransform()->SetRotation(Quaternion::Euler(55.0f, -35.0f, 0.0f));

    // Pitch with mowing stripes, lines and a goal.
    AddMesh(SceneObject::Create("Pitch"), Meshes::Plane(14.0f, 26.0f),
            Material::Create("Grass", Color(0.3f, 0.62f, 0.27f)));
    const auto stripe = Material::Create("Stripe", Color(0.34f, 0.68f, 0.3f));
    // Gives seven stripes, at z -12, -8 and so on up to 12. Each is 2 deep with 2 of bare grass
    // between, and lies slightly above the pitch so the two surfaces do not fight for the same
    // depth.
    for (int i = -6; i <= 6; i += 2) {
        SceneObject* s = SceneObject::Create("Stripe");
        s->GetTransform()->SetPosition(Vector3(0, 0.005f, i * 2.0f));
        AddMesh(s, Meshes::Plane(14.0f, 2.0f), stripe);
    }
    const auto line = Material::Create("Line", Color(0.95f, 0.95f, 0.95f), Shading::Unlit);
    const auto lineMesh = Meshes::Box(Vector3(12.0f, 0.02f, 0.12f));
    for (float z : {0.0f, 9.0f}) {
        SceneObject* l = SceneObject::Create("Line");
        l->GetTransform()->SetPosition(Vector3(0, 0.01f, z));
        AddMesh(l, lineMesh, line);
    }
    const auto post = Material::Create("Post", Color(0.97f, 0.97f, 0.97f));
    for (float x : {-1.8f, 1.8f}) {
        SceneObject* p = SceneObject::Create("Post");
        // Half the post's height of 1.8, which puts its foot on the ground.
        p->GetTransform()->SetPosition(Vector3(x, 0.9f, 9.0f));
        AddMesh(p, Meshes::Cylinder(0.07f, 1.8f), post);
    }
    SceneObject* bar = SceneObject::Create("Crossbar");
    bar->GetTransform()->SetPosition(Vector3(0, 1.8f, 9.0f));
    // Turns the upright cylinder about z so that it lies along x, across the 3.6 between the
    // posts.
    bar->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90));
    AddMesh(bar, Meshes::Cylinder(0.07f, 3.67f), post);
    SceneObject* net = SceneObject::Create("Net");
    net->GetTransform()->SetPosition(Vector3(0, 0.9f, 9.6f));
    AddMesh(net, Meshes::Box(Vector3(3.6f, 1.8f, 0.05f)), Material::Create("Net", Color(1, 1, 1, 0.35f)));

    // Merge-board slots beside the pitch.
    const auto slotMaterial = Material::Create("Slot", Color(0.2f, 0.3f, 0.5f, 0.7f));
    for (int i = 0; i < 4; ++i) {
        SceneObject* slot = SceneObject::Create("Slot");
        // Slots stand at x -3, -1, 1 and 3; the glow and the puffs below reuse these positions.
        slot->GetTransform()->SetPosition(Vector3(-3.0f + i * 2.0f, 0.03f, -2.2f));
        AddMesh(slot, Meshes::Cylinder(0.6f, 0.04f), slotMaterial);
    }

    // Created before the figures so that the loop can hand it their animators as they are made.
    auto* director = SceneObject::Create("Director")->AddComponent<DemoDirector>();
    const std::shared_ptr<Material> kinds[] = {Material::Create("Passer", Color(0.2f, 0.5f, 0.95f)),
                                               Material::Create("Shooter", Color(0.92f, 0.25f, 0.2f)),
                                               Material::Create("Sprinter", Color(0.25f, 0.78f, 0.32f))};
    const auto opponent = Material::Create("Opponent", Color(0.98f, 0.8f, 0.15f));
    for (int i = 0; i < options.figures; ++i) {
        // The first figure is the kicker at the origin, the only one put in the kickers list.
        if (i == 0) {
            SceneObject* kicker = Figure("Kicker", Vector3(0.0f, 0.0f, 0.0f), 0.0f, kinds[1]);
            director->kickers.push_back(kicker->GetComponent<Animator>());
            continue;
        }
        // Allies behind and beside the kicker, opponents ahead of it, in rows.
        const bool ally = i % 2 == 1;
        // Four figures to a row, counted from i = 1. With the default of five figures, 1 to 4 fill
        // row 0: allies at x -2.6 and 1.4 on z 2, opponents at x -1 and 3 on z 4. Figure 5 would
        // open row 1, which lies 2.5 further on.
        const int row = (i - 1) / 4;
        const int column = (i - 1) % 4;
        const float x = -3.0f + column * 2.0f + (ally ? 0.4f : 0.0f);
        const float z = ally ? 2.0f + row * 2.5f : 4.0f + row * 2.5f;
        SceneObject* f = Figure(ally ? "Ally" : "Opponent", Vector3(x, 0.0f, z), ally ? 10.0f : 180.0f,
                                ally ? kinds[i % 3] : opponent);
        auto* animator = f->GetComponent<Animator>();
        // Every third figure is left out of the runners, so figures 1, 2, 4 and 5 move while 3 and
        // 6 do not.
        if (i % 3 != 0) director->runners.push_back(animator);
    }

    SceneObject* ball = SceneObject::Create("Ball");
    AddMesh(ball, Meshes::Sphere(0.2f), Material::Create("Ball", Color(0.98f, 0.98f, 0.98f)));
    director->ball = ball->GetTransform();

    // Effects are added by threshold: the first system is the trail, the second confetti, the
    // third the glow, and each one beyond that a puff. Zero or less adds none.
    if (options.particleSystems > 0) {
        auto* trail = ball->AddComponent<ParticleSystem>(ParticlePresets::ShotTrail());
        trail->Play();
    }
    if (options.particleSystems > 1) {
        SceneObject* c = SceneObject::Create("Confetti");
        c->GetTransform()->SetPosition(Vector3(0.0f, 0.5f, 7.0f));
        director->confetti = c->AddComponent<ParticleSystem>(ParticlePresets::Confetti());
        director->confetti->Play();
    }
    if (options.particleSystems > 2) {
        SceneObject* glow = SceneObject::Create("HoverGlow");
        glow->GetTransform()->SetPosition(Vector3(-1.0f, 0.05f, -2.2f));
        glow->AddComponent<ParticleSystem>(ParticlePresets::HoverGlow())->Play();
    }
    for (int i = 3; i < options.particleSystems; ++i) {
        SceneObject* puff = SceneObject::Create("MergePuff");
        // Puffs cycle through the four slot positions: i = 3 lands at x 3, i = 4 at -3, and i = 7
        // at 3 again.
        puff->GetTransform()->SetPosition(Vector3(-3.0f + (i % 4) * 2.0f, 0.3f, -2.2f));
        auto* ps = puff->AddComponent<ParticleSystem>(ParticlePresets::MergePuff());
        // Looping keeps the extra systems busy, so the particle load does not die away after one
        // burst.
        ps->Settings().looping = true;
        ps->Play();
    }

    // The lambda captures nothing, so it can outlive this function. The returned id is dropped, so
    // each call to BuildTestScene adds another drawer that its caller cannot remove by id.
    renderer.AddOverlayDrawer([](Overlay2D& overlay) {
        const float w = static_cast<float>(Screen::Width());
        const float h = static_cast<float>(Screen::Height());
        const Rect safe = Screen::SafeArea();
        // Sizes are written for a screen 450 wide and scaled by width alone: at 900 the header is
        // 140 pixels tall.
        const float scale = w / 450.0f;
        // Header bar inside the safe area.
        overlay.DrawRect(Rect(0, safe.YMax() - 70 * scale, w, 70 * scale), Color(0.05f, 0.1f, 0.2f, 0.55f));
        TextLayoutSettings title;
        title.style.size = 30.0f * scale;
        title.alignment = TextAlignment::Center;
        title.wrapWidth = w;
        overlay.DrawText("<b>LEVEL 5</b>  <color=#FFD54A>1,250</color> <sprite name=coin>", title,
                         Vector2(0, safe.YMax() - 16 * scale));
        TextLayoutSettings line;
        line.style.size = 20.0f * scale;
        line.alignment = TextAlignment::Center;
        line.wrapWidth = w - 40 * scale;
        overlay.DrawText(
            "Merge <b>two</b> <color=#66B2FF>passers</color> <sprite name=passer> to get a "
            "<size=26><color=#FF7070>level 2</color></size> <sprite name=star>",
            line, Vector2(20 * scale, h * 0.30f));
        // The sprite sheet along the bottom.
        const char* icons[] = {"coin", "star", "lock", "hand", "arrow", "passer", "shooter", "sprinter"};
        const float size = 44.0f * scale, gap = 8.0f * scale;
        // Centres eight icons and seven gaps; the trailing gap is added back. At width 450 the row
        // takes 408, so it starts at x 21. The 8 here must match the length of the icons array.
        float x = (w - (size + gap) * 8 + gap) * 0.5f;
        overlay.DrawRect(Rect(0, safe.y, w, size + 24 * scale), Color(0, 0, 0, 0.35f));
        for (const char* name : icons) {
            if (const Sprite* s = BuiltinSprites().Find(name))
                overlay.DrawSprite(*s, Rect(x, safe.y + 12 * scale, size, size));
            // Advances even when a name is not found, so a missing sprite leaves a hole and the
            // others keep their places.
            x += size + gap;
        }
    });
}

}  // namespace engine
