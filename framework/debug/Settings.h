#pragma once
// The debug console's configuration asset: the report receiver, the window's look and
// what the log viewer keeps and shows. Read-only at run time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteByName.h"
#include "engine/text/FontFace.h"

namespace BrisvaneTools::Pyxal {

class Settings : public engine::Asset {
public:
    // Receives the log reports; also shown on the send button. Set per deployment.
    std::string logReceiver;
    // Closed console: its opening button is transparent and has no label.
    bool hideButton = false;
    // The game's time scale is 0 while the console is open.
    bool freezeTime = true;
    // The least important kind the log viewer keeps (error 0 ... exception 4).
    engine::LogKind severity = engine::LogKind::Error;
    bool showTime = true;
    bool showTrace = true;
    // The colour picker's palettes.
    std::vector<engine::SpriteByName> palettes;
    engine::Color front{0.15f, 0.55f, 0.95f, 1.0f};
    engine::Color back{0.85f, 0.3f, 0.3f, 1.0f};
    engine::Color dark{0.25f, 0.25f, 0.28f, 1.0f};
    // Font of every console text.
    engine::FontFace basic;
    // Overall scale of fonts and widget cells; meant to stay within 0.25..1.25.
    float size = 0.75f;
    float headerFontSize = 21.0f;
    float parapgraphFontSize = 12.0f;
    // Messages the log viewer keeps (the newest), so a long session keeps memory flat.
    std::int32_t logLimit = 1000;
};

}  // namespace BrisvaneTools::Pyxal
