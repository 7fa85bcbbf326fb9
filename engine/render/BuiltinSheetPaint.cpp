/*
 * Builds a 512 x 128 RGBA sheet of 64-pixel icons, each a stack of flat-coloured shapes given as
 * distance functions. Small primitives are combined into a Shape, a Layer pairs it with a colour,
 * and Paint samples the layers into one cell. PaintBuiltinSheet does this once per icon in a fixed
 * sequence; the running cell number ties each picture to the rectangle recorded with its name, so
 * reordering the calls moves the icons.
 */
#include "engine/render/BuiltinSheetPaint.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {
namespace {

constexpr int Cell = 64;
constexpr int Columns = 8;

// Signed distances (negative inside) in cell units, centre (0,0), radius ~1.
using Shape = std::function<float(float x, float y)>;

float Circle(float x, float y, float r) {
    return std::sqrt(x * x + y * y) - r;
}
// Outside, the first term is the distance to the nearest edge or corner; inside it is zero and the
// second gives the nearest side as a negative number. With half extents 0.12 and 0.42, the point
// (0.5, 0) gives 0.38 and the centre gives -0.12.
float BoxDist(float x, float y, float hw, float hh) {
    const float dx = std::fabs(x) - hw, dy = std::fabs(y) - hh;
    return std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) + std::max(dy, 0.0f) * std::max(dy, 0.0f)) +
           std::min(std::max(dx, dy), 0.0f);
}
// Shrinks the box by r and grows the result by r, which keeps the outer size and rounds the
// corners. Keep r within the smaller half extent; equal to it, the ends become half circles, as on
// the hand's index finger.
float RoundBox(float x, float y, float hw, float hh, float r) {
    return BoxDist(x, y, hw - r, hh - r) - r;
}
float Union(float a, float b) {
    return std::min(a, b);
}
// Inside `a` and outside `b`: at distance 0.4, circles of 0.5 and 0.3 give max(-0.1, -0.1), so the
// point lies in the ring.
float Subtract(float a, float b) {
    return std::max(a, -b);
}

// Distance to a convex polygon given counter-clockwise points (approximate outside).
float Polygon(float x, float y, const std::vector<Vector2>& pts) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included. Neighbouring
    // points must differ, or the division by e's squared length becomes 0/0.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j], b = pts[i];
        const Vector2 e = b - a, w = Vector2(x, y) - a;
        const float t = Mathf::Clamp01(Vector2::Dot(w, e) / Vector2::Dot(e, e));
        d = std::min(d, (w - e * t).Length());
        // Counts edge crossings towards +x, an odd number meaning inside, so winding does not
        // matter and notched outlines work too. The first test skips horizontal edges, which keeps
        // b.y - a.y from being zero.
        if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside ? -d : d;
}

std::vector<Vector2> StarPoints() {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Points lie 36 degrees apart, starting at the top, and alternate between tips at 0.95 and
        // notches at 0.42.
        const float a = Mathf::PI * 0.5f + i * Mathf::PI / 5.0f;
        const float r = i % 2 == 0 ? 0.95f : 0.42f;
        pts.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return pts;
}

struct Layer {
    Shape shape;
    Color color;
};

void SetPixel(PaintedSheet& t, int x, int y, Color c) {
    const std::size_t i = (static_cast<std::size_t>(y) * t.width + x) * 4;
    t.rgba[i] = Color::ToByte(c.r);
    t.rgba[i + 1] = Color::ToByte(c.g);
    t.rgba[i + 2] = Color::ToByte(c.b);
    t.rgba[i + 3] = Color::ToByte(c.a);
}

// Paints layers in order into one cell with 2x2 supersampling.
void Paint(PaintedSheet& t, int cell, const std::vector<Layer>& layers) {
    const int ox = (cell % Columns) * Cell, oy = (cell / Columns) * Cell;
    for (int py = 0; py < Cell; ++py) {
        for (int px = 0; px < Cell; ++px) {
            Color out = Color::Clear();
            for (const Layer& layer : layers) {
                float coverage = 0.0f;
                for (int s = 0; s < 4; ++s) {
                    // The four samples sit at 0.25 and 0.75 of the pixel each way, so coverage
                    // comes in quarters; pixel 0 first samples x at about -0.992.
                    const float sx = px + 0.25f + 0.5f * (s % 2), sy = py + 0.25f + 0.5f * (s / 2);
                    // Cell space: -1..1, y up.
                    const float x = (sx / Cell) * 2.0f - 1.0f, y = 1.0f - (sy / Cell) * 2.0f;
                    if (layer.shape(x, y) <= 0.0f) coverage += 0.25f;
                }
                const float a = layer.color.a * coverage;
                // Straight-alpha "over".
                const float outA = a + out.a * (1.0f - a);
                // Dividing by outA returns to straight alpha, and the test avoids 0/0 where
                // nothing is painted yet. Half-covered gold over opaque darkGold gives red (1.0 *
                // 0.5 + 0.85 * 0.5) / 1 = 0.925.
                if (outA > 0.0f) {
                    out.r = (layer.color.r * a + out.r * out.a * (1.0f - a)) / outA;
                    out.g = (layer.color.g * a + out.g * out.a * (1.0f - a)) / outA;
                    out.b = (layer.color.b * a + out.b * out.a * (1.0f - a)) / outA;
                }
                out.a = outA;
            }
            SetPixel(t, ox + px, oy + py, out);
        }
    }
}

// Coordinates turned by degrees about the cell's centre (for slanted shapes).
Vector2 Turn(float x, float y, float degrees) {
    const float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return Vector2(x * c - y * s, x * s + y * c);
}

}  // namespace

PaintedSheet PaintBuiltinSheet() {
    PaintedSheet sheet;
    sheet.width = Cell * Columns;
    // Two rows of eight give 16 cells, of which the calls below fill 14. A 17th icon would be
    // written past the end of rgba unless the height grows first.
    sheet.height = Cell * 2;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    int next = 0;
    const auto add = [&](const std::string& name, const std::vector<Layer>& layers) {
        Paint(sheet, next, layers);
        // Half a texel inside the cell keeps neighbours from bleeding in.
        sheet.sprites.push_back({name, Rect((next % Columns) * Cell + 0.5f, (next / Columns) * Cell + 0.5f,
                                            Cell - 1.0f, Cell - 1.0f)});
        ++next;
    };
    const Color gold(1.0f, 0.78f, 0.1f), darkGold(0.85f, 0.55f, 0.05f), white = Color::White();

    add("white", {{[](float x, float y) { return BoxDist(x, y, 1.0f, 1.0f); }, white}});
    add("circle", {{[](float x, float y) { return Circle(x, y, 0.97f); }, white}});
    add("rounded", {{[](float x, float y) { return RoundBox(x, y, 0.98f, 0.98f, 0.35f); }, white}});
    add("coin", {{[](float x, float y) { return Circle(x, y, 0.92f); }, darkGold},
                 {[](float x, float y) { return Circle(x, y, 0.74f); }, gold},
                 {[](float x, float y) { return BoxDist(x, y, 0.12f, 0.42f); }, darkGold}});
    const auto star = StarPoints();
    // Taking 0.04 off the distance grows the outline and adding 0.05 shrinks it, leaving a dark
    // rim around the gold.
    add("star", {{[star](float x, float y) { return Polygon(x, y, star) - 0.04f; }, darkGold},
                 {[star](float x, float y) { return Polygon(x, y, star) + 0.05f; }, gold}});
    // Subtracting from y moves a shape up and adding moves it down. The body spans y -0.9 to 0.2
    // and, painted second, covers the lower part of the ring so that only the shackle shows.
    add("lock",
        {{[](float x, float y) { return Subtract(Circle(x, y - 0.25f, 0.5f), Circle(x, y - 0.25f, 0.3f)); },
          Color(0.65f, 0.68f, 0.72f)},
         {[](float x, float y) { return RoundBox(x, y + 0.35f, 0.72f, 0.55f, 0.12f); },
          Color(0.45f, 0.48f, 0.55f)},
         {[](float x, float y) {
              return Union(Circle(x, y + 0.25f, 0.13f), BoxDist(x, y + 0.48f, 0.06f, 0.2f));
          },
          Color(0.2f, 0.2f, 0.25f)}});
    add("hand", {{[](float x, float y) {
                      float d = RoundBox(x + 0.05f, y + 0.35f, 0.5f, 0.45f, 0.25f);       // palm
                      d = Union(d, RoundBox(x + 0.25f, y - 0.3f, 0.14f, 0.55f, 0.14f));   // index finger
                      d = Union(d, RoundBox(x + 0.65f, y + 0.05f, 0.28f, 0.13f, 0.13f));  // thumb
                      return d;
                  },
                  Color(1.0f, 0.86f, 0.72f)}});
    add("arrow", {{[](float x, float y) {
                       const std::vector<Vector2> head = {{-0.8f, 0.1f}, {0.0f, 0.9f}, {0.8f, 0.1f}};
                       // The shaft runs from y -0.95 to 0.15, past the head's base at 0.1, so no
                       // gap shows between them.
                       return Union(Polygon(x, y, head), BoxDist(x, y + 0.4f, 0.28f, 0.55f));
                   },
                   white}});
    // Player kinds: a shirt-coloured disc with a letter-like mark.
    const auto kind = [&](const std::string& name, Color shirt, const Shape& mark) {
        add(name, {{[](float x, float y) { return Circle(x, y, 0.95f); }, Color(0.1f, 0.1f, 0.15f)},
                   {[](float x, float y) { return Circle(x, y, 0.82f); }, shirt},
                   {mark, white}});
    };
    kind("passer", Color(0.2f, 0.55f, 0.95f), [](float x, float y) {
        // Two chevrons: the ball moves on.
        const std::vector<Vector2> a = {{-0.55f, 0.35f}, {-0.05f, 0.0f}, {-0.55f, -0.35f}, {-0.4f, 0.0f}};
        const std::vector<Vector2> b = {{0.0f, 0.35f}, {0.5f, 0.0f}, {0.0f, -0.35f}, {0.15f, 0.0f}};
        return Union(Polygon(x, y, a), Polygon(x, y, b));
    });
    kind("shooter", Color(0.92f, 0.26f, 0.22f), [](float x, float y) {
        return Union(Subtract(Circle(x, y, 0.5f), Circle(x, y, 0.34f)), Circle(x, y, 0.14f));  // target
    });
    kind("sprinter", Color(0.25f, 0.75f, 0.3f), [](float x, float y) {
        const std::vector<Vector2> bolt = {{0.1f, 0.6f},    {-0.35f, -0.05f}, {-0.02f, -0.05f},
                                           {-0.12f, -0.6f}, {0.35f, 0.08f},   {0.02f, 0.08f}};
        return Polygon(x, y, bolt);
    });
    // The log kinds' icons (the console's log viewer).
    add("error", {{[](float x, float y) { return Circle(x, y, 0.92f); }, Color(0.86f, 0.2f, 0.18f)},
                  {[](float x, float y) {
                       const Vector2 a = Turn(x, y, 45.0f), b = Turn(x, y, -45.0f);
                       return Union(BoxDist(a.x, a.y, 0.12f, 0.52f), BoxDist(b.x, b.y, 0.12f, 0.52f));
                   },
                   white}});
    add("warning", {{[](float x, float y) {
                         const std::vector<Vector2> tri = {{-0.95f, -0.8f}, {0.95f, -0.8f}, {0.0f, 0.9f}};
                         return Polygon(x, y, tri) - 0.03f;
                     },
                     Color(0.98f, 0.75f, 0.12f)},
                    {[](float x, float y) {
                         return Union(BoxDist(x, y - 0.12f, 0.09f, 0.36f), Circle(x, y + 0.55f, 0.11f));
                     },
                     Color(0.15f, 0.12f, 0.08f)}});
    add("log", {{[](float x, float y) { return Circle(x, y, 0.92f); }, Color(0.3f, 0.52f, 0.8f)},
                {[](float x, float y) {
                     // The dot sits above the bar here, making an "i"; the warning icon has it
                     // below, as an "!".
                     return Union(BoxDist(x, y + 0.18f, 0.1f, 0.38f), Circle(x, y - 0.48f, 0.12f));
                 },
                 white}});
    return sheet;
}

}  // namespace engine
