/*
 * Draws each frame with OpenGL ES 3 shaders and hands it to the window. OnRender first runs the
 * overlay drawers, which fill m_overlay, then clears the screen, draws the main camera's scene and
 * lays the overlay on top. The GL objects sit in Gpu, which EnsureGpu builds on first use and
 * rebuilds when the window's context generation changes. OnEndOfFrame serves a pending capture
 * before the buffers are swapped. NullRenderer runs the same drawers and counts their quads, but
 * issues no GL calls.
 */
#include "engine/render/Renderer.h"

// Sections: shaders, GPU resources, RendererBase/NullRenderer, scene pass
// (opaque, transparent with particles), overlay pass, end of frame.
#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/GameCode.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Window.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// ---- shaders ----
namespace {

// Only the upper 3x3 of the normal matrix is used, so translation never reaches the normals. Their
// length may change here; the fragment shader normalizes them again.
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_mvp;
uniform mat4 u_normalMatrix;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  v_normal = mat3(u_normalMatrix) * a_normal;
  v_uv = a_uv;
  gl_Position = u_mvp * vec4(a_position, 1.0);
})";

// u_lightDir points the way the light travels, hence the minus sign. With light (0,-1,0) a normal
// (0,1,0) gives diffuse 1, while a face turned away gives 0 and keeps just the ambient part.
// Lighting leaves alpha alone.
const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform int u_useTexture;
uniform int u_lit;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
  vec4 c = u_color;
  if (u_useTexture == 1) c *= texture(u_texture, v_uv);
  if (u_lit == 1) {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_lightDir), 0.0);
    c.rgb *= u_ambient + u_lightColor * diffuse;
  }
  o_color = c;
})";

// Positions arrive in world space, because DrawScene has already turned each billboard towards the
// camera on the CPU, so no model matrix is needed.
const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
})";

// For round particles the uv range 0..1 becomes -1..1, so d is 0 in the centre and 1 at the middle
// of a side. Alpha is full up to 0.35 and falls to 0 at 1; the corners, at about 1.41, are
// discarded.
const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform int u_round;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (u_round == 1) {
    float d = length(v_uv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.35, 1.0, d);
  }
  if (c.a <= 0.003) discard;
  o_color = c;
})";

// u_uvScale turns glyph coordinates given in atlas pixels into 0..1; for ordinary textures it is 1
// and changes nothing.
const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_projection;
uniform float u_uvScale;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv * u_uvScale;
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
})";

// Glyph batches read coverage from the red channel, since the atlas is uploaded as GL_R8, and take
// their colour from the vertex alone. Other batches multiply the whole texel by the vertex colour.
const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_glyphs;
uniform float u_alphaCut;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  o_color = u_glyphs == 1 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
  // Mask shapes keep only their opaque texels (the sprite's own alpha, whatever the tint).
  if (u_alphaCut > 0.0 && (u_glyphs == 1 ? t.r : t.a) < u_alphaCut) discard;
})";

// The position must stay first, because SetupColoredAttributes reads it from offset 0. DrawScene
// fills the struct by position in a brace list, so reordering fields means changing that list too.
struct ParticleVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

// Records the layout in the vertex array and array buffer bound at the time of the call, so both
// must be bound first. Locations 0, 2 and 3 match the particle and overlay shaders; 1 is the mesh
// normal. GL_TRUE on the colour maps bytes to 0..1, so 255 arrives as 1.0.
void SetupColoredAttributes(GLint positionSize, GLsizei stride, std::size_t uvOffset,
                            std::size_t colorOffset) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(uvOffset));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(colorOffset));
}

}  // namespace

// ---- GPU resources ----
struct GlRenderer::Gpu {
    std::unique_ptr<Shader> mesh, particle, overlay;
    std::shared_ptr<Texture> white;
    GLuint particleVao = 0, particleVbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    GLuint atlasTexture = 0;
    // Atlas version last uploaded to atlasTexture; DrawOverlay uploads again when the two differ.
    std::uint64_t atlasVersion = 0;
    // Kept between draws so its capacity is reused; DrawScene clears it for each particle system.
    std::vector<ParticleVertex> particleScratch;
    // Remembers which context the GL names belong to, as they mean nothing in another one.
    unsigned generation = Window::ContextGeneration();

    // In a newer context the same numbers may name unrelated objects, so deleting them there could
    // destroy live resources. The shader and texture members are released by their own destructors
    // after this body.
    ~Gpu() {
        if (generation != Window::ContextGeneration()) return;  // the context went first
        if (particleVao) glDeleteVertexArrays(1, &particleVao);
        if (particleVbo) glDeleteBuffers(1, &particleVbo);
        if (overlayVao) glDeleteVertexArrays(1, &overlayVao);
        if (overlayVbo) glDeleteBuffers(1, &overlayVbo);
        if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    }
};

// ---- RendererBase / NullRenderer ----
int RendererBase::AddOverlayDrawer(OverlayDrawer drawer) {
    // Ids only count up and are not reused after a removal, so removing an old id cannot hit a
    // newer drawer.
    const int id = m_nextDrawer++;
    m_drawers.emplace_back(id, std::move(drawer));
    return id;
}

void RendererBase::RemoveOverlayDrawer(int id) {
    std::erase_if(m_drawers, [id](const auto& d) { return d.first == id; });
}

void RendererBase::RunOverlayDrawers() {
    // A drawer may add or remove drawers; iterate over a copy.
    const auto drawers = m_drawers;
    // Because of the copy, a drawer removed by an earlier one still runs in this pass, and one
    // added now first runs in the next.
    for (const auto& [id, drawer] : drawers) {
        if (drawer) CallGameCode("Overlay drawer", [&] { drawer(m_overlay); });
    }
}

void NullRenderer::OnRender() {
    RunOverlayDrawers();
    m_stats = RenderStats{};
    // Each quad is two triangles of three vertices, so 12 vertices count as 2 quads. This must be
    // read before Clear.
    m_stats.overlayQuads = static_cast<int>(m_overlay.Vertices().size() / 6);
    m_overlay.Clear();
}

// Nothing was drawn that could be read back, so requests are dropped instead of waiting for a
// picture.
void NullRenderer::OnEndOfFrame() {
    ScreenCapture::DropPending();
}

// ---- GlRenderer ----
GlRenderer::GlRenderer(Window* window) : m_window(window) {}
// Gpu is a complete type at this point, which destroying a std::unique_ptr to it requires.
GlRenderer::~GlRenderer() = default;

void GlRenderer::OnShutdown() {
    m_gpu.reset();
}

// Returns true only when m_gpu is ready for the current context. A stale Gpu is dropped first, so
// that the next check cannot accept it. Shader failure is remembered in m_gpuFailed, which keeps
// later frames from recompiling and logging the same error again.
bool GlRenderer::EnsureGpu() {
    if (m_gpu && m_gpu->generation != Window::ContextGeneration()) m_gpu.reset();
    if (m_gpu) return true;
    if (m_gpuFailed) return false;
    auto gpu = std::make_unique<Gpu>();
    gpu->mesh = std::make_unique<Shader>(kMeshVertex, kMeshFragment, "mesh");
    gpu->particle = std::make_unique<Shader>(kParticleVertex, kParticleFragment, "particle");
    gpu->overlay = std::make_unique<Shader>(kOverlayVertex, kOverlayFragment, "overlay");
    if (!gpu->mesh->IsValid() || !gpu->particle->IsValid() || !gpu->overlay->IsValid()) {
        m_gpuFailed = true;
        LogError("The renderer could not start: its shaders failed.");
        return false;
    }
    gpu->white = Texture::Solid(Color::White());

    glGenVertexArrays(1, &gpu->particleVao);
    glGenBuffers(1, &gpu->particleVbo);
    // The vertex array must be bound before the attributes are set up, as it is what stores them.
    glBindVertexArray(gpu->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->particleVbo);
    SetupColoredAttributes(3, sizeof(ParticleVertex), offsetof(ParticleVertex, u),
                           offsetof(ParticleVertex, r));

    glGenVertexArrays(1, &gpu->overlayVao);
    glGenBuffers(1, &gpu->overlayVbo);
    glBindVertexArray(gpu->overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->overlayVbo);
    SetupColoredAttributes(2, sizeof(OverlayVertex), offsetof(OverlayVertex, u), offsetof(OverlayVertex, r));
    glBindVertexArray(0);

    glGenTextures(1, &gpu->atlasTexture);
    // Handed over only once complete, so a failed start never leaves a half-built Gpu in m_gpu.
    m_gpu = std::move(gpu);
    return true;
}

void GlRenderer::OnRender() {
    m_stats = RenderStats{};
    // Runs before the GPU check, so drawers are called even if rendering cannot start. The overlay
    // is then cleared on that path too, or its vertices would pile up frame after frame.
    RunOverlayDrawers();
    if (!EnsureGpu()) {
        m_overlay.Clear();
        return;
    }
    glViewport(0, 0, Screen::Width(), Screen::Height());
    // glClear obeys the scissor box and the depth and stencil write masks, so all three are opened
    // first; otherwise parts of the last frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::Main();
    const Color clear = camera ? camera->GetClearColor() : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (camera) DrawScene(*camera);
    DrawOverlay();
    m_overlay.Clear();
}

// ---- scene pass ----
void GlRenderer::DrawScene(Camera& camera) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    const Matrix4x4 view = camera.GetWorldToCameraMatrix();
    const Matrix4x4 projection = camera.GetProjectionMatrix();
    const Matrix4x4 viewProjection = projection * view;
    const Vector3 cameraPosition = camera.GetCameraToWorldMatrix().GetPosition();

    // Used when no Light is enabled. Otherwise the first enabled one in the list replaces both
    // direction and colour, and further lights are ignored.
    Vector3 lightDir = Vector3(0.35f, -1.0f, 0.45f).Normalized();
    Color lightColor = Color::White();
    for (Light* light : runtime->FindAllOfType<Light>()) {
        if (!light->IsEnabled()) continue;
        lightDir = light->GetTransform()->Forward().Normalized();
        lightColor = light->GetColor() * light->GetIntensity();
        break;
    }
    const Color ambient = RenderSettings::Ambient();

    Shader& shader = *m_gpu->mesh;
    shader.Use();
    shader.Set("u_lightDir", lightDir);
    shader.Set("u_lightColor", Vector3(lightColor.r, lightColor.g, lightColor.b));
    shader.Set("u_ambient", Vector3(ambient.r, ambient.g, ambient.b));
    shader.Set("u_texture", 0);

    struct Transparent {
        float distance;
        MeshRenderer* mesh;
        ParticleSystem* particles;
    };
    std::vector<Transparent> transparent;

    // Expects the mesh shader to be in use and both mesh and material to be non-null; the
    // gathering loop below filters for that. A mesh whose upload fails is skipped and not counted.
    const auto drawMesh = [&](MeshRenderer& r) {
        Mesh& mesh = *r.GetMesh();
        if (!mesh.Upload()) return;
        const Material& material = *r.GetSharedMaterial();
        const Matrix4x4 model = r.GetTransform()->LocalToWorldMatrix();
        shader.Set("u_mvp", viewProjection * model);
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // scales a normal's x by 0.5.
        shader.Set("u_normalMatrix", model.Inverse().Transpose());
        shader.Set("u_color", material.color);
        shader.Set("u_lit", material.shading == Shading::Lit ? 1 : 0);
        if (material.texture) {
            material.texture->Bind(0);
            shader.Set("u_useTexture", 1);
        } else {
            shader.Set("u_useTexture", 0);
        }
        mesh.Draw();
        ++m_stats.drawCalls;
        m_stats.triangles += static_cast<int>(mesh.TriangleCount());
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (MeshRenderer* r : runtime->FindAllOfType<MeshRenderer>()) {
        if (!r->IsEnabled() || !r->GetMesh() || !r->GetSharedMaterial()) continue;
        if (!camera.DrawsLayer(r->GetSceneObject()->GetLayer())) continue;
        if (r->GetSharedMaterial()->IsTransparent()) {
            // Measured to the object's origin, not its nearest surface, so large or crossing
            // transparent meshes are ordered only roughly.
            const float d = Vector3::Distance(r->GetTransform()->GetPosition(), cameraPosition);
            transparent.push_back({d, r, nullptr});
            continue;
        }
        drawMesh(*r);
    }
    for (ParticleSystem* p : runtime->FindAllOfType<ParticleSystem>()) {
        if (!p->IsEnabled() || p->ParticleCount() == 0) continue;
        if (!camera.DrawsLayer(p->GetSceneObject()->GetLayer())) continue;
        const float d = Vector3::Distance(p->GetTransform()->GetPosition(), cameraPosition);
        transparent.push_back({d, nullptr, p});
    }
    // Blending needs the farthest item first. The stable sort keeps ties in gathering order,
    // meshes before particle systems.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });

    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 over an opaque 1.0 gives 0.5 + 0.5
    // = 1.0, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque objects hide transparent ones, but transparent items do not
    // block each other.
    glDepthMask(GL_FALSE);
    // The rows of the view rotation are the camera's axes in world space. The third is negated
    // because the camera looks along negative z in view space.
    const Vector3 right(view(0, 0), view(0, 1), view(0, 2));
    const Vector3 up(view(1, 0), view(1, 1), view(1, 2));
    const Vector3 forward(-view(2, 0), -view(2, 1), -view(2, 2));
    for (const Transparent& item : transparent) {
        if (item.mesh) {
            shader.Use();
            drawMesh(*item.mesh);
            continue;
        }
        ParticleSystem& system = *item.particles;
        const ParticleSettings& settings = system.Settings();
        // Far particles first inside the system too.
        std::vector<const Particle*> order;
        order.reserve(system.Particles().size());
        for (const Particle& p : system.Particles()) order.push_back(&p);
        // Compares depth along the view direction, not distance, which suits billboards that all
        // lie parallel to the screen. The pointers stay valid because the particle list is not
        // changed while drawing.
        std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
            return Vector3::Dot(a->position - cameraPosition, forward) >
                   Vector3::Dot(b->position - cameraPosition, forward);
        });
        auto& verts = m_gpu->particleScratch;
        verts.clear();
        for (const Particle* p : order) {
            const float half = p->CurrentSize(settings) * 0.5f;
            const Color c = p->CurrentColor(settings);
            const std::uint8_t cr = Color::ToByte(c.r), cg = Color::ToByte(c.g), cb = Color::ToByte(c.b),
                               ca = Color::ToByte(c.a);
            const float angle = p->rotation * Mathf::Deg2Rad;
            const float cs = std::cos(angle), sn = std::sin(angle);
            // Turns the camera's axes by the particle's rotation: at 0 degrees ax is right and ay
            // is up, at 90 degrees ax is up and ay is minus right, each scaled to half the size.
            const Vector3 ax = (right * cs + up * sn) * half;
            const Vector3 ay = (up * cs - right * sn) * half;
            const Vector3 corners[4] = {p->position - ax - ay, p->position + ax - ay, p->position - ax + ay,
                                        p->position + ax + ay};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            // Corners run bottom left, bottom right, top left, top right for an unrotated
            // particle; the two triangles share the edge between 1 and 2.
            const int quad[6] = {0, 1, 2, 2, 1, 3};
            for (int k : quad) {
                verts.push_back(
                    {corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1], cr, cg, cb, ca});
            }
        }
        if (verts.empty()) continue;
        Shader& ps = *m_gpu->particle;
        ps.Use();
        ps.Set("u_viewProjection", viewProjection);
        ps.Set("u_round", settings.look == ParticleLook::Round ? 1 : 0);
        glBindVertexArray(m_gpu->particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_gpu->particleVbo);
        // The buffer is filled anew for each system. glBufferData replaces the whole store, so
        // draws already issued keep the data they were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(ParticleVertex)),
                     verts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        glBindVertexArray(0);
        ++m_stats.drawCalls;
        m_stats.particles += system.ParticleCount();
        m_stats.triangles += static_cast<int>(verts.size() / 3);
    }
    glDepthMask(GL_TRUE);
}

// ---- overlay pass ----
void GlRenderer::DrawOverlay() {
    const auto& vertices = m_overlay.Vertices();
    if (vertices.empty()) return;
    GlyphAtlas& atlas = m_overlay.Atlas();
    // The atlas is uploaded only after a change, and before any batch samples it.
    if (atlas.Version() != m_gpu->atlasVersion) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_gpu->atlasTexture);
        // Rows hold one byte per pixel. With the default alignment of 4, a width of 510 would be
        // read as 512 bytes per row and skew the glyphs.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Size(), atlas.Size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete, so a plain linear filter is set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_gpu->atlasVersion = atlas.Version();
    }
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    Shader& shader = *m_gpu->overlay;
    shader.Use();
    // Overlay positions are in screen pixels, x from 0 to w and y from 0 to h.
    shader.Set("u_projection", Matrix4x4::Ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    shader.Set("u_texture", 0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_gpu->overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_gpu->overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    for (const OverlayBatch& batch : m_overlay.Batches()) {
        if (batch.glyphs) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m_gpu->atlasTexture);
        } else {
            (batch.texture ? batch.texture : m_gpu->white)->Bind(0);
        }
        shader.Set("u_glyphs", batch.glyphs ? 1 : 0);
        // With an atlas 1024 pixels wide, a glyph coordinate of 512 becomes 0.5.
        shader.Set("u_uvScale", batch.glyphs ? 1.0f / static_cast<float>(atlas.Size()) : 1.0f);
        if (batch.stencilWrite != StencilWrite::None || batch.stencilLevel > 0) {
            glEnable(GL_STENCIL_TEST);
            // Masks nest by counting. A shape at level 0 with Increment raises its pixels to 1,
            // and content at level 1 then draws only there; a shape at level 1 with Decrement
            // takes them back to 0. Content outside a mask, at level 0, skips the test.
            glStencilFunc(GL_EQUAL, batch.stencilLevel, 0xFF);
            const GLenum op = batch.stencilWrite == StencilWrite::Increment   ? GL_INCR
                              : batch.stencilWrite == StencilWrite::Decrement ? GL_DECR
                                                                              : GL_KEEP;
            glStencilOp(GL_KEEP, GL_KEEP, op);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        const bool shape = batch.stencilWrite != StencilWrite::None;
        // A mask shape changes the stencil but stays invisible. The alpha cut matters here, since
        // a discarded fragment leaves the stencil untouched and the mask follows the sprite's
        // outline.
        glColorMask(!shape, !shape, !shape, !shape);
        shader.Set("u_alphaCut", shape ? 0.5f : 0.0f);
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(batch.clip.x)),
                      static_cast<GLint>(std::floor(batch.clip.y)),
                      static_cast<GLsizei>(std::ceil(batch.clip.width)),
                      static_cast<GLsizei>(std::ceil(batch.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // All batches share the one buffer and are drawn in list order, so later ones blend over
        // earlier ones.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
        ++m_stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // OnRender does not reset the colour mask itself, so if the last batch were a mask shape, the
    // next glClear would leave the colours as they were.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    m_stats.overlayQuads = static_cast<int>(vertices.size() / 6);
}

// ---- end of frame ----
bool GlRenderer::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) const {
    if (!m_gpu) return false;
    width = Screen::Width();
    height = Screen::Height();
    // The cast comes first so the product is computed in size_t: 1920 by 1080 needs 8294400 bytes.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // Empties errors left by earlier calls, so that the checks below report only on this read.
    while (glGetError() != GL_NO_ERROR) {}
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GLuint resolved = 0, colour = 0;
    if (sampleBuffers > 0) {
        // A multisampled frame cannot be read directly: resolve it into a plain one first,
        // of the window's own format (resolving blits do not convert).
        for (const GLenum format : {GL_RGBA8, GL_RGB8}) {
            // Each try builds a buffer in one format and blits into it. A failed try deletes both
            // objects and zeroes their names, so a non-zero resolved after the loop means success.
            glGenRenderbuffers(1, &colour);
            glBindRenderbuffer(GL_RENDERBUFFER, colour);
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
            glGenFramebuffers(1, &resolved);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            // Source and target rectangles are identical because a multisampled blit may not
            // scale.
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            if (glGetError() == GL_NO_ERROR) break;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &resolved);
            glDeleteRenderbuffers(1, &colour);
            resolved = colour = 0;
        }
        if (!resolved) {
            LogError("The multisampled frame could not be resolved for reading.");
            return false;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    }
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The result is kept before the cleanup, so the temporary objects are freed whether or not the
    // read worked.
    const bool ok = glGetError() == GL_NO_ERROR;
    if (resolved) {
        // Binds the window's framebuffer for both drawing and reading again, or the next frame
        // would not reach the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &resolved);
        glDeleteRenderbuffers(1, &colour);
    }
    if (!ok) return false;
    // The screen is opaque whatever blending left in the alpha channel.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// The capture has to come before the swap, as the back buffer's contents are not guaranteed
// afterwards.
void GlRenderer::OnEndOfFrame() {
    if (ScreenCapture::HasPendingRequest()) {
        ScreenCapture::FulfilPending(
            [this](int& w, int& h, std::vector<std::uint8_t>& rgba) { return ReadPixels(w, h, rgba); });
    }
    if (m_window) m_window->SwapBuffers();
}

// ---- render settings ----
namespace {
// A function-local static is built on first use, so it is ready even for code running during
// static initialization. Returning a reference lets SetAmbient write to the same colour that
// Ambient reads.
Color& AmbientColor() {
    static Color ambient(0.42f, 0.45f, 0.5f, 1.0f);
    return ambient;
}
}  // namespace

Color RenderSettings::Ambient() {
    return AmbientColor();
}
// Takes effect at the next DrawScene, which reads the ambient colour once for all its meshes.
void RenderSettings::SetAmbient(Color c) {
    AmbientColor() = c;
}

}  // namespace engine
