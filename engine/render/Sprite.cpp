/*
 * Builds the built-in sprite sheet once from embedded pixels and serves its sprites by name, each
 * sharing ownership of the one texture.
 */
#include "engine/render/Sprite.h"

#include <cstring>

#include "engine/render/BuiltinSheetData.h"
#include "engine/render/Texture.h"

namespace engine {

Rect Sprite::UvRect() const {
    if (!texture) return Rect(0, 0, 1, 1);
    // Divides pixels by the texture size: x 32 in a 128-wide texture gives u 0.25.
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

void SpriteSet::Add(Sprite sprite) {
    std::string name = sprite.name;
    // A sprite with a name already present replaces the earlier one.
    m_sprites[name] = std::move(sprite);
}

const Sprite* SpriteSet::Find(const std::string& name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteSet::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, s] : m_sprites) names.push_back(name);
    return names;
}

namespace {

SpriteSet BuildSheet() {
    // The pixels were painted when the engine was built (BuiltinSheetPaint).
    auto texture = std::make_shared<Texture>(kBuiltinSheetWidth, kBuiltinSheetHeight, "BuiltinSprites");
    // The byte count comes from the texture, so the embedded array must hold at least width *
    // height * 4 bytes.
    std::memcpy(texture->Pixels().data(), kBuiltinSheetPixels, texture->Pixels().size());
    texture->MarkChanged();
    SpriteSet set;
    for (const BuiltinSheetEntry& e : kBuiltinSheetSprites) {
        Sprite s;
        s.name = e.name;
        s.texture = texture;
        s.rect = Rect(e.x, e.y, e.width, e.height);
        set.Add(std::move(s));
    }
    return set;
}

}  // namespace

const SpriteSet& BuiltinSprites() {
    // Built on the first call; pointers from Find stay valid until static destruction.
    static const SpriteSet set = BuildSheet();
    return set;
}

}  // namespace engine
