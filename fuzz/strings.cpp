// The string parsers. The first byte picks the parser (its value modulo the
// count; the seeds use the digits '0'..'7'), the rest is the text:
//   0 colour codes    1 colour codes of the framework   2 rich text
//   3 easing names    4 player kinds                     5 layer names
//   6 log formats     7 number formats of the framework
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/RichText.h"
#include "framework/core/extensions/ColorX.h"
#include "framework/core/extensions/StringX.h"
#include "fuzz/FuzzSupport.h"
#include "game/config/PlayerTypes.h"

namespace {

namespace X = BrisvaneTools::Core::Extensions;

// Rebuilds the visible text from the parsed runs, a line break counting as '\n' and other kinds as
// nothing, and holds it against what StripRichText makes of the same input.
void RichText(std::string_view text) {
    const engine::TextStyle base;
    std::string visible;
    for (const engine::TextRun& run : engine::ParseRichText(text, base)) {
        if (run.kind == engine::TextRun::Kind::Text) visible += run.text;
        if (run.kind == engine::TextRun::Kind::LineBreak) visible += '\n';
    }
    if (visible != engine::StripRichText(text)) fuzz::Finding("parsed runs and stripped text disagree");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no parser to pick, and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    // The digit '0' is byte 48 and 48 % 8 is 0, so '0' to '7' land on cases 0 to 7. Other bytes
    // work too: 'A' is 65 and picks case 1.
    switch (data[0] % 8) {
        case 0:
            if (const auto c = engine::Color::FromHex(text)) {
                // Only asks that the written code parses; the two colours are not compared.
                const auto back = engine::Color::FromHex(c->ToHexRGBA());
                if (!back) fuzz::Finding("a colour's own hex code does not parse");
            }
            break;
        case 1:
            X::ColorX::HexToColor(text);
            break;
        case 2:
            RichText(text);
            break;
        case 3: {
            engine::Ease ease{};
            // The name must match byte for byte, so a parser that took another spelling or letter
            // case of a name would be reported.
            if (engine::Easing::TryParse(text, ease) && engine::Easing::Name(ease) != text)
                fuzz::Finding("an easing parsed from a name that is not its own");
            break;
        }
        case 4:
            if (const auto kind = ParsePlayerType(text); kind && PlayerTypeName(*kind) != text)
                fuzz::Finding("a player kind parsed from a name that is not its own");
            break;
        case 5: {
            const int layer = engine::LayerMask::NameToLayer(text);
            // -1 is let through beside the real indices 0 to Count - 1.
            if (layer < -1 || layer >= engine::Layers::Count) fuzz::Finding("a layer index out of range");
            engine::LayerMask::GetMask({text, "Default"});
            break;
        }
        case 6:
            // The input is the format string itself, first with an integer, a float and a string
            // to place, then with no arguments, where a placeholder finds nothing to take.
            engine::Log(text, 1, 2.5f, "three");
            engine::Log(text);
            break;
        case 7:
            X::StringX::Format(text);
            break;
    }
    return 0;
}
