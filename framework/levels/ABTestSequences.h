#pragma once
// Alternative level sequences on the level manager's object, for a remote setting to choose
// from; nothing consults it yet: the level manager always plays its own sequence.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/levels/LevelSequence.h"

namespace BrisvaneTools::LevelManager {

class ABTestSequences : public engine::Behaviour {
public:
    static constexpr std::string_view m_remoteName = "SequenceID";

    std::vector<engine::Ref<LevelSequence>> m_levelSequences;

    // Looked up on the level manager's object on first use, then cached.
    static ABTestSequences* Instance();

private:
    static inline engine::Ref<ABTestSequences> s_instance;
};

}  // namespace BrisvaneTools::LevelManager
