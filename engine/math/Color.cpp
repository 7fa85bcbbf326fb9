/*
 * Converts colours between float channels, bytes, hex text, HTML names and hue/saturation/value.
 * Hex output runs each channel through ToByte and AppendByte. TryParseHtmlString sends text
 * starting with '#' to FromHex and looks up the rest in a name table. The HSV conversions work on
 * floats without going through bytes; they ignore alpha on the way in and return 1 on the way out.
 */
#include "engine/math/Color.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// The -1 for a character that is not a hex digit is what makes FromHex reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes the high four bits first: 165 is 10 * 16 + 5 and becomes "A5".
void AppendByte(std::string& out, uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[v >> 4]);
    out.push_back(kDigits[v & 15]);
}

struct NamedColor {
    std::string_view name;
    uint8_t r, g, b, a;
};

// Names must be lower case here, because the lookup lowers its input before comparing.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 255, 0, 0, 255},       {"cyan", 0, 255, 255, 255},        {"blue", 0, 0, 255, 255},
    {"darkblue", 0, 0, 160, 255},  {"lightblue", 173, 216, 230, 255}, {"purple", 128, 0, 128, 255},
    {"yellow", 255, 255, 0, 255},  {"lime", 0, 255, 0, 255},          {"fuchsia", 255, 0, 255, 255},
    {"white", 255, 255, 255, 255}, {"silver", 192, 192, 192, 255},    {"grey", 128, 128, 128, 255},
    {"gray", 128, 128, 128, 255},  {"black", 0, 0, 0, 255},           {"orange", 255, 165, 0, 255},
    {"brown", 165, 42, 42, 255},   {"maroon", 128, 0, 0, 255},        {"green", 0, 128, 0, 255},
    {"olive", 128, 128, 0, 255},   {"navy", 0, 0, 128, 255},          {"teal", 0, 128, 128, 255},
    {"aqua", 0, 255, 255, 255},    {"magenta", 255, 0, 255, 255},
}};

}  // namespace

uint8_t Color::ToByte(float channel) {
    // Only NaN differs from itself. It becomes 0 here, before the clamp and the integer
    // conversion.
    if (!(channel == channel)) return 0;
    // Clamping first keeps the result within a byte: 2.0 becomes 255, and 0.2 becomes 51.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

std::string Color::ToHexRGB() const {
    std::string out;
    out.reserve(6);
    AppendByte(out, ToByte(r));
    AppendByte(out, ToByte(g));
    AppendByte(out, ToByte(b));
    return out;
}

std::string Color::ToHexRGBA() const {
    std::string out = ToHexRGB();
    AppendByte(out, ToByte(a));
    return out;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    std::array<int, 8> digits{};
    // This check also bounds the loop below to the eight slots of digits.
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Alpha starts at 255, so the forms with 3 or 6 digits come out opaque.
    std::array<int, 4> bytes{0, 0, 0, 255};
    if (text.size() <= 4) {
        // Short form: each digit stands for itself twice (F -> FF).
        for (size_t i = 0; i < text.size(); ++i) bytes[i] = digits[i] * 17;
    } else {
        // Two digits make one byte, high digit first: "A5" gives 10 * 16 + 5 = 165.
        for (size_t i = 0; i < text.size() / 2; ++i) bytes[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    return FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                     static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
}

bool Color::TryParseHtmlString(std::string_view text, Color& result) {
    if (text.empty()) return false;
    // Hex needs its '#' here, unlike in FromHex: "fff" is looked up as a name and fails.
    if (text.front() == '#') {
        const auto parsed = FromHex(text);
        if (!parsed) return false;
        result = *parsed;
        return true;
    }
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& named : kNamedColors) {
        if (named.name == lower) {
            result = FromBytes(named.r, named.g, named.b, named.a);
            return true;
        }
    }
    return false;
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float maxC = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    const float minC = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    const float delta = maxC - minC;
    v = maxC;
    // Black has no strongest channel to divide by, so its saturation is 0.
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // With equal channels the hue has no meaning and delta would be a zero divisor, so hue is set
    // to 0.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    // The strongest channel picks the base, in sixths of the circle: red 0, green 2, blue 4. For
    // (0, 0.5, 1) the hue is 4 + (0 - 0.5) / 1 = 3.5, or about 0.583 after the division by 6.
    if (maxC == c.r) {
        hue = (c.g - c.b) / delta;
    } else if (maxC == c.g) {
        hue = 2.0f + (c.b - c.r) / delta;
    } else {
        hue = 4.0f + (c.r - c.g) / delta;
    }
    hue /= 6.0f;
    // Red strongest with blue above green gives a negative hue: (1, 0, 0.5) yields about -0.083,
    // which wraps to 0.917.
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    const float hue = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The remainder sends a hue of exactly 6 back to sector 0.
    const int sector = static_cast<int>(std::floor(hue)) % 6;
    const float f = hue - std::floor(hue);
    // Within a sector v is the strongest channel and p the weakest, while q falls and t rises as f
    // grows. With hue 1.5 and s and v both 1, sector 1 gives q = 0.5 and the colour (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

}  // namespace engine
