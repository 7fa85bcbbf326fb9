/*
 * Resolves a font name to a family and a bold flag through a small fixed table, falling back to
 * regular sans for names it does not know.
 */
#include "engine/text/FontFace.h"

#include <set>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct Known {
    const char* name;
    FontFamily family;
    bool bold;
};

constexpr Known kKnown[] = {
    {"regular", FontFamily::Sans, false},
    {"bold", FontFamily::Sans, true},
    {"monospace", FontFamily::Mono, false},
    {"DejaVuSans", FontFamily::Sans, false},
    {"DejaVuSans-Bold", FontFamily::Sans, true},
    {"DejaVuSansMono", FontFamily::Mono, false},
    {"DejaVuSansMono-Bold", FontFamily::Mono, true},
};

}  // namespace

// Family and bold are reset first, so an empty or unknown name never keeps the previous face.
// Matching is exact and case-sensitive: "Bold" is unknown.
void FontFace::SetName(std::string name) {
    m_name = std::move(name);
    m_family = FontFamily::Sans;
    m_bold = false;
    if (m_name.empty()) return;
    for (const Known& k : kKnown) {
        if (m_name == k.name) {
            m_family = k.family;
            m_bold = k.bold;
            return;
        }
    }
    // Once per name: a label rebuilt every frame must not flood the log.
    static std::set<std::string> reported;
    if (reported.insert(m_name).second)
        LogWarning("No font named \"{}\"; the regular face is used (known: regular, bold, monospace).",
                   m_name);
}

// The DejaVu file names in the table are accepted too but not offered here.
std::vector<std::string> FontFace::Choices() {
    return {"regular", "bold", "monospace"};
}

}  // namespace engine
