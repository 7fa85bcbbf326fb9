#include "framework/core/extensions/StringX.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace BrisvaneTools::Core::Extensions::StringX {
namespace {

// Renders |value| with the "#.##" rule from its first `significant` digits:
// round half away from zero at two decimals, drop trailing decimal zeros, no
// leading zero before the point, zero as the empty text.
std::string RenderTwoDecimals(double value, int significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0) return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
    // buffer: d.ddddde[+-]xx
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    // Position of the decimal point inside `digits` (may be outside its range).
    const int point = exponent + 1;
    // Keep digits up to two places after the point.
    const int keep = point + 2;
    if (keep < 0) return "";
    std::string kept;
    bool roundUp = false;
    if (keep < static_cast<int>(digits.size())) {
        kept = digits.substr(0, static_cast<size_t>(keep));
        roundUp = digits[static_cast<size_t>(keep)] >= '5';
    } else {
        kept = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    }
    int intLen = point;
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++intLen;
        }
    }
    // Split into integer and decimal digits; pad when the point lies left of them.
    std::string integer;
    std::string decimals;
    if (intLen <= 0) {
        decimals = std::string(static_cast<size_t>(-intLen), '0') + kept;
    } else {
        integer = kept.substr(0, static_cast<size_t>(intLen));
        decimals = kept.substr(static_cast<size_t>(intLen));
    }
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "" : integer.substr(firstNonZero);
    if (integer.empty() && decimals.empty()) return "";
    std::string out = value < 0 ? "-" : "";
    out += integer;
    if (!decimals.empty()) out += "." + decimals;
    return out;
}

std::string RenderInteger(std::int64_t value) {
    return value == 0 ? std::string() : std::to_string(value);
}

}  // namespace

// Floats keep seven significant digits and doubles fifteen before rounding, so
// 12.345f renders 12.35 although its binary value lies just above 12.345.
std::string ToStringFormated(int value) {
    return Format(RenderInteger(value));
}
std::string ToStringFormated(std::int64_t value) {
    return Format(RenderInteger(value));
}
std::string ToStringFormated(float value) {
    return Format(RenderTwoDecimals(value, 7));
}
std::string ToStringFormated(double value) {
    return Format(RenderTwoDecimals(value, 15));
}

std::string Format(std::string_view number) {
    const size_t dot = number.find('.');
    const std::string_view integer = number.substr(0, dot);
    const bool hasDecimals = dot != std::string_view::npos;
    const std::string_view decimals = hasDecimals ? number.substr(dot + 1) : std::string_view{};
    const int n = static_cast<int>(integer.size());
    if (n >= 4) {
        const int k = (n - 1) / 3;
        const int lead = n - 3 * k;
        std::string out(integer.substr(0, static_cast<size_t>(lead)));
        const std::string_view next = integer.substr(static_cast<size_t>(lead), 2);
        if (next != "00") {
            out += '.';
            out += next;
        }
        return out + GetSuffix(k);
    }
    std::string out = integer.empty() ? std::string("0") : std::string(integer);
    if (hasDecimals) {
        out += ',';
        out += decimals;
    }
    return out;
}

std::string GetSuffix(int numberOfThousands) {
    static constexpr const char* kSuffixes[] = {"K", "M", "B", "T", "Q"};
    if (numberOfThousands < 1) return "";
    // k > 5 is GetSuffix(k - 5) + "Q": a base suffix followed by one "Q" per five.
    const int extra = (numberOfThousands - 1) / 5;
    std::string out = kSuffixes[(numberOfThousands - 1) % 5];
    out.append(static_cast<size_t>(extra), 'Q');
    return out;
}

std::string SeparateThousands(int value, std::string_view separator) {
    const std::int64_t wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out = wide < 0 ? "-" : "";
    const size_t r = digits.size() % 3;
    out += digits.substr(0, r);
    for (size_t i = r; i < digits.size(); i += 3) {
        if (i > 0) out += separator;
        out += digits.substr(i, 3);
    }
    return out;
}

}  // namespace BrisvaneTools::Core::Extensions::StringX
