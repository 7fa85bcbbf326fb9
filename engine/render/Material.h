#pragma once
// How a surface looks: a colour, an optional texture, lit by the scene's
// directional light or unlit. A colour alpha below 1 (or Transparent) puts
// the surface in the transparent pass.
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {

class Texture;

enum class Shading { Lit, Unlit };

struct Material {
    std::string name = "Material";
    Color color = Color::White();
    std::shared_ptr<Texture> texture;
    Shading shading = Shading::Lit;
    bool transparent = false;

    bool IsTransparent() const { return transparent || color.a < 0.999f; }

    static std::shared_ptr<Material> Create(std::string name, Color color, Shading shading = Shading::Lit) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        m->shading = shading;
        return m;
    }
};

}  // namespace engine
