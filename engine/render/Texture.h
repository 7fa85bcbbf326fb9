#pragma once
// An RGBA8 image kept on the CPU and copied to the GPU on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture {
public:
    Texture(int width, int height, std::string name = "Texture");
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // nullptr (logged) for a file that cannot be decoded.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    static std::shared_ptr<Texture> Solid(Color color);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::string& Name() const { return m_name; }
    std::vector<std::uint8_t>& Pixels() { return m_pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void MarkChanged() { m_dirty = true; }
    void SetSmooth(bool smooth) {
        m_smooth = smooth;
        m_dirty = true;
    }

    // GPU side; needs a current GL context. Returns the GL name (0 on failure).
    unsigned Bind(int unit = 0);
    void ReleaseGpu();

private:
    int m_width, m_height;
    std::string m_name;
    std::vector<std::uint8_t> m_pixels;
    unsigned m_gl = 0;
    unsigned m_generation = 0;
    bool m_dirty = true;
    bool m_smooth = true;
};

}  // namespace engine
