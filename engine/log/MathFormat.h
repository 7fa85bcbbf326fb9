/*
 * Makes the math types printable through fmt, with one formatter specialization per type that only
 * chooses the opening text and the order of the fields. The shared base does the work in two
 * steps: parse remembers whether the placeholder carried a format, and write prints the
 * components, separated by commas, with that format or with two decimals.
 */
#pragma once
// fmt formatters for the math types, so they can go straight into log lines:
// Log("at {}", position) -> "at (1.00, 2.00, 3.00)". A float format applies to
// every component: "{:.1f}" -> "(1.0, 2.0, 3.0)".
#include <fmt/format.h>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::detail {

struct ComponentFormatter {
    fmt::formatter<float> component;
    bool defaultSpec = true;

    constexpr auto parse(fmt::format_parse_context& ctx) {
        auto it = ctx.begin();
        // An empty format appears as the end of the input or as the closing brace. With "{:.1f}"
        // the first character is '.', so defaultSpec becomes false.
        defaultSpec = it == ctx.end() || *it == '}';
        // Needed for an empty format too, since the returned iterator tells fmt where the format
        // ends.
        return component.parse(ctx);
    }

    template <typename Context, typename... Floats>
    auto write(Context& ctx, const char* open, Floats... values) const {
        auto out = fmt::format_to(ctx.out(), "{}", open);
        bool first = true;
        // The braced list needs at least one value, and all of them must have the same type.
        for (float v : {values...}) {
            if (!first) out = fmt::format_to(out, ", ");
            first = false;
            if (defaultSpec) {
                out = fmt::format_to(out, "{:.2f}", v);
            } else {
                // component.format writes at the context's own position, so that must first be
                // moved past the text already written through out.
                ctx.advance_to(out);
                out = component.format(v, ctx);
            }
        }
        return fmt::format_to(out, ")");
    }
};

}  // namespace engine::detail

template <>
struct fmt::formatter<engine::Vector2> : engine::detail::ComponentFormatter {
    template <typename Context>
    auto format(const engine::Vector2& v, Context& ctx) const {
        return write(ctx, "(", v.x, v.y);
    }
};

template <>
struct fmt::formatter<engine::Vector3> : engine::detail::ComponentFormatter {
    template <typename Context>
    auto format(const engine::Vector3& v, Context& ctx) const {
        return write(ctx, "(", v.x, v.y, v.z);
    }
};

template <>
struct fmt::formatter<engine::Vector4> : engine::detail::ComponentFormatter {
    template <typename Context>
    auto format(const engine::Vector4& v, Context& ctx) const {
        return write(ctx, "(", v.x, v.y, v.z, v.w);
    }
};

template <>
struct fmt::formatter<engine::Quaternion> : engine::detail::ComponentFormatter {
    template <typename Context>
    auto format(const engine::Quaternion& q, Context& ctx) const {
        // Prints the four raw components, not Euler angles.
        return write(ctx, "(", q.x, q.y, q.z, q.w);
    }
};

template <>
struct fmt::formatter<engine::Color> : engine::detail::ComponentFormatter {
    template <typename Context>
    auto format(const engine::Color& c, Context& ctx) const {
        // Opaque red prints as "RGBA(1.00, 0.00, 0.00, 1.00)".
        return write(ctx, "RGBA(", c.r, c.g, c.b, c.a);
    }
};

template <>
struct fmt::formatter<engine::Rect> : engine::detail::ComponentFormatter {
    template <typename Context>
    auto format(const engine::Rect& r, Context& ctx) const {
        // The last two numbers are the size, not the opposite corner.
        return write(ctx, "(", r.x, r.y, r.width, r.height);
    }
};
