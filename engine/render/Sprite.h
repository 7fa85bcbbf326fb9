#pragma once
// Sprites: a named rectangle of a texture. A sprite set looks them up by
// name (rich text's <sprite name=X>, images of the user interface). The
// built-in sheet is drawn procedurally: coin, star, lock, hand, arrow, the
// three player kinds, and white/circle/rounded shapes for plain UI panels.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixels in the texture, origin top-left (image rows)
    // Normalised texture coordinates (u0, v0) top-left to (u1, v1) bottom-right.
    Rect UvRect() const;
};

class SpriteSet {
public:
    void Add(Sprite sprite);
    // nullptr for an unknown name.
    const Sprite* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Sprite> m_sprites;
};

// The procedurally drawn sheet shared by the game (CPU pixels; no GL needed).
const SpriteSet& BuiltinSprites();

}  // namespace engine
