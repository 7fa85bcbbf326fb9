#pragma once
// Which typeface a text uses, chosen by name in data files and code:
//   "regular"    DejaVu Sans (the default; an empty name means it too)
//   "bold"       DejaVu Sans Bold
//   "monospace"  DejaVu Sans Mono (bold text takes its bold cut)
// The fonts' own file names ("DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono") work as well.
// An unknown name is kept as written (data round-trips), draws in the regular face and
// logs one warning per name.
#include <string>
#include <vector>

#include "engine/reflect/FieldType.h"

namespace engine {

enum class FontFamily { Sans = 0, Mono = 1 };

class FontFace {
public:
    static constexpr FieldKind kFieldKind = FieldKind::Font;

    FontFace() = default;
    explicit FontFace(std::string name) { SetName(std::move(name)); }
    static FontFace Regular() { return FontFace("regular"); }
    static FontFace Bold() { return FontFace("bold"); }
    static FontFace Monospace() { return FontFace("monospace"); }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name);
    // The names a data file may give.
    static std::vector<std::string> Choices();

    FontFamily Family() const { return m_family; }
    // The face is a bold cut whatever the text's own bold flag says.
    bool ForcesBold() const { return m_bold; }
    bool operator==(const FontFace& o) const { return m_name == o.m_name; }

private:
    std::string m_name;
    FontFamily m_family = FontFamily::Sans;
    bool m_bold = false;
};

}  // namespace engine
