#include "tools/particlegen/ParticleTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ParticleGen {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Rgba {
    float r = 1, g = 1, b = 1, a = 0;
};

// A picture function: colour and coverage at a point of the cel, in pixels.
using Shader = std::function<Rgba(float x, float y)>;

uint32_t Pack(const Rgba& c) {
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Each pixel is the mean of 4 x 4 samples; colour is weighted by coverage.
void Paint(Texture& texture, int cel, const Shader& shader) {
    const int cw = texture.width / texture.columns, ch = texture.height / texture.rows;
    const int ox = (cel % texture.columns) * cw, oy = (cel / texture.columns) * ch;
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const Rgba c = shader(float(x) + (float(sx) + 0.5f) / 4, float(y) + (float(sy) + 0.5f) / 4);
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            Rgba out{1, 1, 1, sum.a / 16};
            if (sum.a > 0) out = Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16};
            texture.pixels[size_t(oy + y) * size_t(texture.width) + size_t(ox + x)] = Pack(out);
        }
    }
}

Texture Make(const std::string& name, int width, int height, int columns = 1, int rows = 1) {
    Texture t;
    t.name = name;
    t.width = width;
    t.height = height;
    t.columns = columns;
    t.rows = rows;
    t.pixels.assign(size_t(width) * size_t(height), 0x00FFFFFF);
    return t;
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Distance from p to the segment a-b.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = px - ax - vx * t, dy = py - ay - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

// A filled shape given by its signed distance (negative inside), white with a
// darker rim so that tints keep an outline of their own hue.
Rgba Outlined(float distance, float rim, float shade = 0.62f) {
    const float cover = 1 - Smooth(-0.6f, 0.6f, distance);
    const float inner = Smooth(-rim - 0.5f, -rim + 0.5f, distance);
    const float v = 1 - (1 - shade) * inner;
    return Rgba{v, v, v, cover};
}

// Signed distance to a regular star with n points.
float StarDistance(float x, float y, int points, float outer, float inner) {
    // Inside test by the polygon, distance by its edges.
    const int corners = points * 2;
    float best = 1e9f;
    bool inside = false;
    for (int i = 0; i < corners; ++i) {
        const float a0 = -kPi / 2 + kPi * float(i) / float(points);
        const float a1 = -kPi / 2 + kPi * float(i + 1) / float(points);
        const float r0 = i % 2 ? inner : outer, r1 = (i + 1) % 2 ? inner : outer;
        const float ax = std::cos(a0) * r0, ay = std::sin(a0) * r0;
        const float bx = std::cos(a1) * r1, by = std::sin(a1) * r1;
        best = std::min(best, Segment(x, y, ax, ay, bx, by));
        if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
    }
    return inside ? -best : best;
}

// A small deterministic generator for the cloud blobs.
struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
};

} // namespace

std::vector<Texture> MakeAllTextures() {
    std::vector<Texture> all;

    // dot: a soft round glow.
    {
        Texture t = Make("dot", 32, 32);
        Paint(t, 0, [](float x, float y) {
            const float r = std::hypot(x - 16, y - 16) / 16;
            const float a = std::min(1.0f, 1.25f * std::pow(std::max(0.0f, 1 - r), 1.2f));
            return Rgba{1, 1, 1, a};
        });
        all.push_back(std::move(t));
    }
    // spark: a four-point twinkle with a bright core and two fainter diagonals.
    {
        Texture t = Make("spark", 32, 32);
        Paint(t, 0, [](float x, float y) {
            const float dx = x - 16, dy = y - 16;
            const float r = std::hypot(dx, dy) / 16;
            const float core = std::min(1.0f, 1.6f * std::pow(std::max(0.0f, 1 - r * 2.6f), 1.0f));
            auto ray = [&](float along, float across, float length, float width) {
                const float fall = std::max(0.0f, 1 - std::fabs(along) / length);
                return std::sqrt(fall) * std::exp(-(across * across) / (width * width * (0.3f + fall)));
            };
            const float main = std::max(ray(dx, dy, 16, 2.2f), ray(dy, dx, 16, 2.2f));
            const float d1 = (dx + dy) * 0.7071f, d2 = (dx - dy) * 0.7071f;
            const float diagonal = 0.6f * std::max(ray(d1, d2, 9, 1.4f), ray(d2, d1, 9, 1.4f));
            const float a = std::min(1.0f, core + main + diagonal);
            return Rgba{1, 1, 0.96f, a};
        });
        all.push_back(std::move(t));
    }
    // star: a plump five-pointed star with a rim.
    {
        Texture t = Make("star", 32, 32);
        Paint(t, 0, [](float x, float y) {
            return Outlined(StarDistance(x - 16, y - 16.8f, 5, 14.5f, 6.6f), 1.6f);
        });
        all.push_back(std::move(t));
    }
    // smoke: four puffs, each a few overlapping soft balls, lit from the upper left.
    {
        Texture t = Make("smoke", 64, 64, 2, 2);
        for (int cel = 0; cel < 4; ++cel) {
            Lcg lcg{uint32_t(977 + cel * 131)};
            struct Ball {
                float x, y, r;
            };
            std::vector<Ball> balls;
            for (int i = 0; i < 5; ++i)
                balls.push_back(Ball{16 + (lcg.Next() - 0.5f) * 12, 16 + (lcg.Next() - 0.5f) * 10,
                                     6 + lcg.Next() * 4});
            Paint(t, cel, [balls](float x, float y) {
                float density = 0, light = 0;
                for (const Ball& b : balls) {
                    const float d = std::hypot(x - b.x, y - b.y) / b.r;
                    const float w = std::max(0.0f, 1 - d * d);
                    density += w;
                    light += w * std::clamp(0.5f - ((x - b.x) + (y - b.y)) / (b.r * 3), 0.0f, 1.0f);
                }
                const float a = std::min(1.0f, density) * 0.85f;
                const float v = density > 0 ? 0.84f + 0.16f * std::min(1.0f, light / density) : 1;
                return Rgba{v, v, std::min(1.0f, v + 0.03f), a};
            });
        }
        all.push_back(std::move(t));
    }
    // ring: a soft ring for bursts.
    {
        Texture t = Make("ring", 32, 32);
        Paint(t, 0, [](float x, float y) {
            const float r = std::hypot(x - 16, y - 16);
            const float d = (r - 12) / 2.2f;
            return Rgba{1, 1, 1, std::exp(-d * d)};
        });
        all.push_back(std::move(t));
    }
    // confetti: four coloured bits (red strip, yellow disc, blue strip, green triangle).
    {
        Texture t = Make("confetti", 32, 32, 2, 2);
        const Rgba colors[4] = {{0.93f, 0.28f, 0.30f, 1}, {1.0f, 0.82f, 0.22f, 1}, {0.30f, 0.60f, 0.95f, 1},
                                {0.38f, 0.80f, 0.40f, 1}};
        for (int cel = 0; cel < 4; ++cel) {
            const Rgba base = colors[cel];
            Paint(t, cel, [base, cel](float x, float y) {
                const float px = x - 8, py = y - 8;
                float d;
                if (cel == 1) {
                    d = std::hypot(px, py) - 5;
                } else if (cel == 3) {
                    d = std::max({-py - 5, py * 0.5f + px * 0.866f - 2.5f, py * 0.5f - px * 0.866f - 2.5f});
                } else {
                    const float c = std::cos(cel == 0 ? 0.5f : -0.4f), s = std::sin(cel == 0 ? 0.5f : -0.4f);
                    const float u = px * c + py * s, v = -px * s + py * c;
                    d = std::max(std::fabs(u) - 6, std::fabs(v) - 2.6f);
                }
                const Rgba shape = Outlined(d, 1.2f, 0.6f);
                return Rgba{base.r * shape.r, base.g * shape.g, base.b * shape.b, shape.a};
            });
        }
        all.push_back(std::move(t));
    }
    // heart: a round heart with a rim and a highlight.
    {
        Texture t = Make("heart", 32, 32);
        Paint(t, 0, [](float x, float y) {
            constexpr float scale = 25.0f, tipY = 16 + 0.55f * scale;
            float px = std::fabs(x - 16) / scale;
            const float py = (tipY - y) / scale;
            float d;
            if (px + py > 1) {
                d = std::hypot(px - 0.25f, py - 0.75f) - 0.35355f;
            } else {
                const float m = 0.5f * std::max(px + py, 0.0f);
                d = std::sqrt(std::min(px * px + (py - 1) * (py - 1), (px - m) * (px - m) + (py - m) * (py - m))) *
                    (px - py > 0 ? 1.0f : -1.0f);
            }
            Rgba c = Outlined(d * scale, 1.5f);
            const float shine = std::exp(-((x - 11) * (x - 11) + (y - 10) * (y - 10)) / 5);
            c.r = c.g = c.b = std::min(1.0f, c.r + shine * 0.5f);
            return c;
        });
        all.push_back(std::move(t));
    }
    // bubble: a thin ring with a faint fill and a glint at the upper left.
    {
        Texture t = Make("bubble", 32, 32);
        Paint(t, 0, [](float x, float y) {
            const float r = std::hypot(x - 16, y - 16);
            const float rim = std::exp(-std::pow((r - 13) / 1.4f, 2.0f));
            const float fill = r < 13 ? 0.18f : 0;
            const float glint = std::exp(-(std::pow(x - 11, 2.0f) + std::pow(y - 10, 2.0f)) / 4);
            return Rgba{1, 1, 1, std::min(1.0f, rim * 0.9f + fill + glint)};
        });
        all.push_back(std::move(t));
    }
    // snowflake: six arms with two twigs each.
    {
        Texture t = Make("snowflake", 32, 32);
        Paint(t, 0, [](float x, float y) {
            const float px = x - 16, py = y - 16;
            float d = 1e9f;
            for (int arm = 0; arm < 6; ++arm) {
                const float a = kPi / 3 * float(arm) - kPi / 2;
                const float c = std::cos(a), s = std::sin(a);
                d = std::min(d, Segment(px, py, 0, 0, c * 13, s * 13));
                for (const float at : {6.0f, 9.5f}) {
                    const float bx = c * at, by = s * at, len = at == 6 ? 4.0f : 3.0f;
                    for (const float turn : {0.9f, -0.9f}) {
                        const float tc = std::cos(a + turn), ts = std::sin(a + turn);
                        d = std::min(d, Segment(px, py, bx, by, bx + tc * len, by + ts * len));
                    }
                }
            }
            const float a = 1 - Smooth(0.7f, 1.9f, d);
            const float glow = 0.35f * std::exp(-(px * px + py * py) / 30);
            return Rgba{0.96f, 0.99f, 1, std::min(1.0f, a + glow)};
        });
        all.push_back(std::move(t));
    }
    return all;
}

} // namespace ParticleGen
