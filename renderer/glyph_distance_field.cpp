#include "renderer/glyph_distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Renderer {
namespace {

// The expressions that yield a distance or a crossing keep the float operations of
// stbtt_GetGlyphSDF, in its order and with its types (float here, double there), and each pixel
// meets its edges in the outline's order as there: that is what keeps the bytes identical. Only
// which pixels meet which edges is new.

constexpr float kFar = 999999.0f;     // the distance of a pixel that no edge has come near yet
constexpr float kMargin = 1.0f / 16;  // pixels; a distance's rounding is a hundred-thousandth of one

// The comparison the reference uses for its minima (it differs from std::min for -0 and +0).
template <typename T>
T Lesser(T a, T b) {
    return a < b ? a : b;
}
template <typename T>
T Greater(T a, T b) {
    return a < b ? b : a;
}

float CubeRoot(float x) {
    if (x < 0) return -std::pow(-x, 1.0f / 3.0f);
    return std::pow(x, 1.0f / 3.0f);
}

// The real roots of x³ + a·x² + b·x + c, into `roots`; returns how many.
int SolveCubic(float a, float b, float c, float* roots) {
    const float s = -a / 3;
    const float p = b - a * a / 3;
    const float q = a * (2 * a * a - 9 * b) / 27 + c;
    const float p3 = p * p * p;
    const float d = q * q + 4 * p3 / 27;
    if (d >= 0) {
        const float z = std::sqrt(d);
        const float u = CubeRoot((-q + z) / 2);
        const float v = CubeRoot((-q - z) / 2);
        roots[0] = s + u + v;
        return 1;
    }
    const float u = std::sqrt(-p / 3);
    const float v = std::acos(-std::sqrt(-27 / p3) * q / 2) / 3;  // p3 < 0, since d < 0
    const float m = std::cos(v);
    const float n = static_cast<float>(std::cos(v - 3.141592 / 2)) * 1.732050808f;
    roots[0] = s + u * 2 * m;
    roots[1] = s - u * (m + n);
    roots[2] = s - u * (m - n);
    return 3;
}

// One vertex of the outline in pixels, y down. A line or curve vertex ends the edge that starts
// at the vertex before it.
struct PixelVertex {
    unsigned char type = 0;
    float x = 0, y = 0;    // where the edge ends
    float cx = 0, cy = 0;  // a curve's control point
    // A line's inverse length, a curve's inverse squared second difference; 0 when degenerate.
    float inverse = 0;
};

// Lowers `nearest` to the distance from the pixel centre (sx, sy) to the line `start`-`end`.
void NearerToLine(const PixelVertex& end, const PixelVertex& start, float sx, float sy, float& nearest) {
    const float x0 = end.x, y0 = end.y, x1 = start.x, y1 = start.y;
    const float dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
    if (dist2 < nearest * nearest) nearest = std::sqrt(dist2);
    const float dist = std::fabs((x1 - x0) * (y0 - sy) - (y1 - y0) * (x0 - sx)) * end.inverse;
    if (dist < nearest) {
        const float dx = x1 - x0, dy = y1 - y0;
        const float px = x0 - sx, py = y0 - sy;
        const float t = -(px * dx + py * dy) / (dx * dx + dy * dy);
        if (t >= 0.0f && t <= 1.0f) nearest = dist;
    }
}

// An edge's bounding box in pixels.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Lowers `nearest` to the distance from the pixel centre (sx, sy) to the quadratic curve.
void NearerToCurve(const PixelVertex& end, const PixelVertex& start, const Box& box, float sx, float sy,
                   float& nearest) {
    // The closest points are roots of a cubic: skip it when the curve's box is too far to matter.
    if (!(sx > box.left - nearest && sx < box.right + nearest && sy > box.top - nearest && sy < box.bottom + nearest)) {
        return;
    }
    const float x0 = end.x, y0 = end.y, x1 = end.cx, y1 = end.cy, x2 = start.x, y2 = start.y;
    int count = 0;
    const float ax = x1 - x0, ay = y1 - y0;
    const float bx = x0 - 2 * x1 + x2, by = y0 - 2 * y1 + y2;
    const float mx = x0 - sx, my = y0 - sy;
    float roots[3] = {0.f, 0.f, 0.f};
    if (end.inverse == 0.0) {  // no second difference: the cubic is a quadratic
        const float a = 3 * (ax * bx + ay * by);
        const float b = 2 * (ax * ax + ay * ay) + (mx * bx + my * by);
        const float c = mx * ax + my * ay;
        if (a == 0.0) {
            if (b != 0.0) roots[count++] = -c / b;
        } else {
            const float discriminant = b * b - 4 * a * c;
            if (discriminant >= 0) {
                const float root = std::sqrt(discriminant);
                roots[0] = (-b - root) / (2 * a);
                roots[1] = (-b + root) / (2 * a);
                count = 2;
            }
        }
    } else {
        const float b = 3 * (ax * bx + ay * by) * end.inverse;
        const float c = (2 * (ax * ax + ay * ay) + (mx * bx + my * by)) * end.inverse;
        const float d = (mx * ax + my * ay) * end.inverse;
        count = SolveCubic(b, c, d, roots);
    }
    const float dist2 = (x0 - sx) * (x0 - sx) + (y0 - sy) * (y0 - sy);
    if (dist2 < nearest * nearest) nearest = std::sqrt(dist2);
    for (int k = 0; k < count; ++k) {
        const float t = roots[k];
        if (!(t >= 0.0f && t <= 1.0f)) continue;
        const float it = 1.0f - t;
        const float px = it * it * x0 + 2 * t * it * x1 + t * t * x2;
        const float py = it * it * y0 + 2 * t * it * y1 + t * t * y2;
        const float d2 = (px - sx) * (px - sx) + (py - sy) * (py - sy);
        if (d2 < nearest * nearest) nearest = std::sqrt(d2);
    }
}

// The buffers here are plain arrays: a vector set to a value, or resized, is filled element by
// element through calls that the web build does not inline.
std::unique_ptr<float[]> FilledBuffer(size_t count, float value) {
    std::unique_ptr<float[]> buffer(new float[count]);
    std::fill_n(buffer.get(), count, value);
    return buffer;
}

// The indices in [0, count) whose pixel centres (origin + index + 0.5) lie in [from, to].
struct Span {
    int first = 0;
    int last = -1;  // inclusive
};
Span CentresWithin(float from, float to, int origin, int count) {
    const float first = std::ceil(from - 0.5f - static_cast<float>(origin));
    const float last = std::floor(to - 0.5f - static_cast<float>(origin));
    const float end = static_cast<float>(count);
    return {static_cast<int>(std::clamp(first, 0.0f, end)), static_cast<int>(std::clamp(last, -1.0f, end - 1))};
}

// The first column whose centre x (in glyph units, ascending) passes `leftOf`, which holds from
// some column to the row's end; the row's width when none does.
template <typename LeftOf>
int FirstColumnPast(const float* columnX, int width, LeftOf leftOf) {
    int low = 0, high = width;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (leftOf(columnX[mid])) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

// Adds to `steps` (one per column, and one past the end) the winding of a line of the outline, in
// font units, that crosses the row at height y: from the first column whose centre the crossing
// lies left of.
void AddLineCrossing(int x0, int y0, int x1, int y1, float y, const float* columnX, int width, int* steps) {
    if (!(y > Lesser(y0, y1) && y < Greater(y0, y1))) return;
    const float crossing = (y - y0) / (y1 - y0) * (x1 - x0) + x0;
    const int left = Lesser(x0, x1);
    steps[FirstColumnPast(columnX, width, [&](float x) { return x > left && crossing < x; })] += y0 < y1 ? 1 : -1;
}

// The same for a quadratic curve from (x0, y0) over (x1, y1) to (x2, y2).
void AddCurveCrossings(int x0, int y0, int x1, int y1, int x2, int y2, float y, const float* columnX, int width,
                       int* steps) {
    if (!(y > Lesser(y0, Lesser(y1, y2)) && y < Greater(y0, Greater(y1, y2)))) return;
    if ((x0 == x1 && y0 == y1) || (x1 == x2 && y1 == y2)) {
        AddLineCrossing(x0, y0, x2, y2, y, columnX, width, steps);
        return;
    }
    const auto q0x = static_cast<float>(x0), q0y = static_cast<float>(y0);
    const auto q1x = static_cast<float>(x1), q1y = static_cast<float>(y1);
    const auto q2x = static_cast<float>(x2), q2y = static_cast<float>(y2);
    // Where the curve's height is y: a·s² + 2·b·s + c = 0 for s in [0, 1].
    const float a = q0y - 2 * q1y + q2y;
    const float b = q1y - q0y;
    const float c = q0y - y;
    float s[2] = {0.f, 0.f};
    int count = 0;
    if (a != 0.0) {
        const float discriminant = b * b - a * c;
        if (discriminant > 0.0) {
            const float minusInverseA = -1 / a;
            const float root = std::sqrt(discriminant);
            s[0] = (b + root) * minusInverseA;
            s[1] = (b - root) * minusInverseA;
            if (s[0] >= 0.0 && s[0] <= 1.0) count = 1;
            if (root > 0.0 && s[1] >= 0.0 && s[1] <= 1.0) {
                if (count == 0) s[0] = s[1];
                ++count;
            }
        }
    } else {
        s[0] = c / (-2 * b);
        if (s[0] >= 0.0 && s[0] <= 1.0) count = 1;
    }
    const float q10 = q1x - q0x, q20 = q2x - q0x;
    const int left = Lesser(x0, Lesser(x1, x2));
    for (int k = 0; k < count; ++k) {
        const float at = s[k];
        const auto leftOf = [&](float x) {
            const float fromStart = q0x - x;
            return x > left && fromStart + at * (2.0f - 2.0f * at) * q10 + at * at * q20 < 0;
        };
        steps[FirstColumnPast(columnX, width, leftOf)] += a * at + b < 0 ? -1 : 1;
    }
}

}  // namespace

GlyphBitmap BakeGlyphDistanceField(const stbtt_fontinfo& font, int glyph, float scale, int padding,
                                   unsigned char onEdge, float perPixel) {
    if (scale == 0) return GlyphBitmap{};
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font, glyph, scale, scale, 0.0f, 0.0f, &ix0, &iy0, &ix1, &iy1);
    if (ix0 == ix1 || iy0 == iy1) return GlyphBitmap{};
    ix0 -= padding;
    iy0 -= padding;
    ix1 += padding;
    iy1 += padding;
    GlyphBitmap bitmap;
    bitmap.width = ix1 - ix0;
    bitmap.height = iy1 - iy0;
    bitmap.xOffset = ix0;
    bitmap.yOffset = iy0;
    const int width = bitmap.width;
    const int height = bitmap.height;
    const float scaleX = scale;
    const float scaleY = -scale;  // bitmaps run downwards, the font upwards

    stbtt_vertex* shape = nullptr;
    const int count = stbtt_GetGlyphShape(&font, glyph, &shape);
    const std::unique_ptr<PixelVertex[]> vertices(new PixelVertex[static_cast<size_t>(std::max(count, 0))]);
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& from = shape[i];
        PixelVertex& to = vertices[static_cast<size_t>(i)];
        to.type = from.type;
        to.x = from.x * scaleX;
        to.y = from.y * scaleY;
        to.cx = from.cx * scaleX;
        to.cy = from.cy * scaleY;
    }
    for (int i = 1; i < count; ++i) {
        PixelVertex& end = vertices[static_cast<size_t>(i)];
        const PixelVertex& start = vertices[static_cast<size_t>(i - 1)];
        if (end.type == STBTT_vline) {
            const float dist = std::sqrt((start.x - end.x) * (start.x - end.x) + (start.y - end.y) * (start.y - end.y));
            end.inverse = dist == 0 ? 0.0f : 1.0f / dist;
        } else if (end.type == STBTT_vcurve) {
            const float bx = end.x - 2 * end.cx + start.x, by = end.y - 2 * end.cy + start.y;
            const float len2 = bx * bx + by * by;
            end.inverse = len2 != 0.0f ? 1.0f / len2 : 0.0f;
        }
    }

    // Distances. A pixel this far from the outline reads 0 outside or 255 inside, whatever the
    // exact distance; so an edge measures only the pixels within that reach of its box, and none
    // whose byte it cannot change.
    const float saturation = static_cast<float>(std::max(onEdge - 1, 255 - onEdge)) / perPixel;
    const float reach = perPixel > 0 ? saturation + kMargin : std::numeric_limits<float>::infinity();
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    // How near an edge's box must come to a pixel to matter to it, squared: within the reach, and
    // within the distance to the nearest end of a measured edge, which the pixel's distance cannot
    // exceed. (Only the ends that the measuring itself takes bound it: a contour of one point, or
    // points along the curves, would bound it closer than the distance that the bytes follow.)
    const std::unique_ptr<float[]> within = FilledBuffer(pixelCount, kFar);
    for (int i = 0; i < count; ++i) {
        const PixelVertex& vertex = vertices[static_cast<size_t>(i)];
        if (!(vertex.type == STBTT_vline && vertex.inverse != 0.0f) && vertex.type != STBTT_vcurve) continue;
        const Span rows = CentresWithin(vertex.y - reach, vertex.y + reach, iy0, height);
        for (int row = rows.first; row <= rows.last; ++row) {
            const float dy = vertex.y - (static_cast<float>(iy0 + row) + 0.5f);
            if (dy * dy >= reach * reach) continue;
            const float across = std::sqrt(reach * reach - dy * dy);
            const Span columns = CentresWithin(vertex.x - across, vertex.x + across, ix0, width);
            float* limits = within.get() + static_cast<size_t>(row) * static_cast<size_t>(width);
            for (int column = columns.first; column <= columns.last; ++column) {
                const float dx = vertex.x - (static_cast<float>(ix0 + column) + 0.5f);
                const float square = dx * dx + dy * dy;
                if (square < limits[column]) limits[column] = square;
            }
        }
    }
    float* limits = within.get();
    for (size_t at = 0; at < pixelCount; ++at) {
        const float bound = std::sqrt(limits[at]) + kMargin;
        limits[at] = bound < reach ? bound * bound : reach * reach;
    }

    const std::unique_ptr<float[]> nearest = FilledBuffer(pixelCount, kFar);
    for (int i = 1; i < count; ++i) {
        const PixelVertex& end = vertices[static_cast<size_t>(i)];
        const PixelVertex& start = vertices[static_cast<size_t>(i - 1)];
        const bool line = end.type == STBTT_vline && end.inverse != 0.0f;
        const bool curve = end.type == STBTT_vcurve;
        if (!line && !curve) continue;
        const Box box = curve ? Box{Lesser(Lesser(end.x, end.cx), start.x), Lesser(Lesser(end.y, end.cy), start.y),
                                    Greater(Greater(end.x, end.cx), start.x), Greater(Greater(end.y, end.cy), start.y)}
                              : Box{Lesser(end.x, start.x), Lesser(end.y, start.y), Greater(end.x, start.x),
                                    Greater(end.y, start.y)};
        const Span rows = CentresWithin(box.top - reach, box.bottom + reach, iy0, height);
        for (int row = rows.first; row <= rows.last; ++row) {
            const float sy = static_cast<float>(iy0 + row) + 0.5f;
            const float dy = sy < box.top ? box.top - sy : sy > box.bottom ? sy - box.bottom : 0.0f;
            if (dy >= reach) continue;
            // Only the columns within the reach of the box, across and along together.
            const float across = std::sqrt(reach * reach - dy * dy);
            const Span columns = CentresWithin(box.left - across, box.right + across, ix0, width);
            float* distances = nearest.get() + static_cast<size_t>(row) * static_cast<size_t>(width);
            const float* limits = within.get() + static_cast<size_t>(row) * static_cast<size_t>(width);
            for (int column = columns.first; column <= columns.last; ++column) {
                const float sx = static_cast<float>(ix0 + column) + 0.5f;
                // How far the box lies sideways (dy: up or down).
                const float dx = sx < box.left ? box.left - sx : sx > box.right ? sx - box.right : 0.0f;
                if (dx * dx + dy * dy >= limits[column]) continue;
                if (line) {
                    NearerToLine(end, start, sx, sy, distances[column]);
                } else {
                    NearerToCurve(end, start, box, sx, sy, distances[column]);
                }
            }
        }
    }

    // Inside or outside: the nonzero winding of the edges that cross each row left of each pixel
    // centre, in font units as the font's integer outline gives them.
    const std::unique_ptr<float[]> columnX(new float[static_cast<size_t>(width)]);
    for (int column = 0; column < width; ++column) {
        columnX[static_cast<size_t>(column)] = (static_cast<float>(ix0 + column) + 0.5f) / scaleX;
    }
    const std::unique_ptr<int[]> steps(new int[static_cast<size_t>(width) + 1]);
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[pixelCount]);
    for (int row = 0; row < height; ++row) {
        float y = (static_cast<float>(iy0 + row) + 0.5f) / scaleY;
        // Off the font's integer heights, so that the row never passes through a vertex.
        const float fraction = std::fmod(y, 1.0f);
        if (fraction < 0.01f) {
            y += 0.01f;
        } else if (fraction > 0.99f) {
            y -= 0.01f;
        }
        std::fill_n(steps.get(), width + 1, 0);
        for (int i = 1; i < count; ++i) {
            const stbtt_vertex& end = shape[i];
            const stbtt_vertex& start = shape[i - 1];
            if (end.type == STBTT_vline) {
                AddLineCrossing(start.x, start.y, end.x, end.y, y, columnX.get(), width, steps.get());
            } else if (end.type == STBTT_vcurve) {
                AddCurveCrossings(start.x, start.y, end.cx, end.cy, end.x, end.y, y, columnX.get(), width, steps.get());
            }
        }
        int winding = 0;
        const float* distances = nearest.get() + static_cast<size_t>(row) * static_cast<size_t>(width);
        unsigned char* out = bytes.get() + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int column = 0; column < width; ++column) {
            winding += steps[static_cast<size_t>(column)];
            const float distance = winding == 0 ? -distances[column] : distances[column];
            const float value = onEdge + perPixel * distance;
            out[column] = static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
        }
    }
    stbtt_FreeShape(&font, shape);
    bitmap.pixels.assign(bytes.get(), bytes.get() + pixelCount);  // one copy, where a resize would fill
    return bitmap;
}

}  // namespace Renderer
