/*
 * Resolves a stored name against the built-in sheet on each call, so no sprite pointer is cached.
 */
#include "engine/render/SpriteByName.h"

#include <set>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

std::vector<std::string> SpriteByName::Choices() {
    return BuiltinSprites().Names();
}

const Sprite* SpriteByName::Get() const {
    if (m_name.empty()) return nullptr;
    const Sprite* sprite = BuiltinSprites().Find(m_name);
    static std::set<std::string> reported;
    // insert succeeds only for a new name, which limits the warning.
    if (!sprite && reported.insert(m_name).second) LogWarning("No built-in sprite is named \"{}\".", m_name);
    return sprite;
}

}  // namespace engine
