/*
 * Stores a corner and a signed size, and derives edges, hit tests and normalised coordinates from
 * them. A negative width or height is kept as given; the edge getters sort the two sides, and the
 * tests build on those getters.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned rectangle: (x, y) is the minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        // Swapped corners give a negative size, which XMin and XMax sort out again.
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    static constexpr Rect Zero() { return {}; }

    constexpr float XMin() const { return Mathf::Min(x, x + width); }
    constexpr float XMax() const { return Mathf::Max(x, x + width); }
    constexpr float YMin() const { return Mathf::Min(y, y + height); }
    constexpr float YMax() const { return Mathf::Max(y, y + height); }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    // Inclusive of the minimum edges, exclusive of the maximum ones.
    constexpr bool Contains(Vector2 p) const {
        // A rectangle of zero width or height contains no point, and a point on an edge shared by
        // two neighbours belongs to just one.
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons mean touching edges do not overlap: x spans 0..1 and 1..2 fail
        // because 1 < 1 is false.
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    // Point for normalised coordinates (0,0 = minimum corner, 1,1 = maximum).
    constexpr Vector2 NormalizedToPoint(Vector2 n) const {
        // Works from the raw x and width, so with a negative width n.x = 0 lands on the XMax side.
        return {Mathf::LerpUnclamped(x, x + width, n.x), Mathf::LerpUnclamped(y, y + height, n.y)};
    }
    constexpr Vector2 PointToNormalized(Vector2 p) const {
        return {Mathf::InverseLerp(x, x + width, p.x), Mathf::InverseLerp(y, y + height, p.y)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
