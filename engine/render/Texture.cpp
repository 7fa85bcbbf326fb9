/*
 * Keeps RGBA bytes in memory as the master copy and uploads them to GL when a texture is bound.
 * Edits only raise a dirty flag, and Bind does the upload, so pixels can be prepared without a
 * context. The context generation recorded with the GL name shows whether that name still belongs
 * to the present context.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Gl.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

Texture::Texture(int width, int height, std::string name)
    : m_width(std::max(1, width)),
      m_height(std::max(1, height)),
      m_name(std::move(name)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height * 4, 0) {}

Texture::~Texture() {
    ReleaseGpu();
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the file holds, which is why the copy below
    // uses 4 and not n.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        LogError("The image {} could not be read: {}", path, stbi_failure_reason());
        return nullptr;
    }
    auto t = std::make_shared<Texture>(w, h, path);
    std::copy(data, data + static_cast<std::size_t>(w) * h * 4, t->m_pixels.begin());
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::Solid(Color color) {
    auto t = std::make_shared<Texture>(1, 1, "Solid");
    t->SetPixel(0, 0, color);
    return t;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Rows are stored one after another, four bytes a pixel: in a 4-wide image, pixel (2, 1)
    // starts at byte (1 * 4 + 2) * 4 = 24.
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 4;
    m_pixels[i] = Color::ToByte(c.r);
    m_pixels[i + 1] = Color::ToByte(c.g);
    m_pixels[i + 2] = Color::ToByte(c.b);
    m_pixels[i + 3] = Color::ToByte(c.a);
    m_dirty = true;
}

Color Texture::GetPixel(int x, int y) const {
    // Reads outside the image give the clear colour, as writes there are ignored.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    const std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 4;
    return Color::FromBytes(m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]);
}

unsigned Texture::Bind(int unit) {
    if (m_gl && m_generation != Window::ContextGeneration()) {
        m_gl = 0;  // made in a context that is gone
        // The new context has no copy of the image, so it must be uploaded again even if no pixel
        // changed.
        m_dirty = true;
    }
    if (!m_gl) {
        glGenTextures(1, &m_gl);
        m_generation = Window::ContextGeneration();
    }
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, m_gl);
    if (m_dirty) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     m_pixels.data());
        const GLint filter = m_smooth ? GL_LINEAR : GL_NEAREST;
        // Only level 0 is uploaded, so the filter must be one without mipmaps; GL's default
        // minifying filter would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_dirty = false;
    }
    return m_gl;
}

void Texture::ReleaseGpu() {
    // The name is forgotten either way but deleted only in the context that made it. The pixels
    // stay, so a later Bind creates the texture again.
    if (m_gl && m_generation == Window::ContextGeneration()) glDeleteTextures(1, &m_gl);
    m_gl = 0;
    m_dirty = true;
}

}  // namespace engine
