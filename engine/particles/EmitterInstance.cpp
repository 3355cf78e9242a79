#include "engine/particles/EmitterInstance.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleLibrary.h"

namespace PyroParticles {

using namespace PyroGraphics;

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The rate emitter's count of particles due by the end of tick t: one at tick 0,
// then rate per second.
long RateDue(double rate, int tick, double tickLength) {
    if (rate <= 0 || tick < 0) return 0;
    return long(std::floor(rate * tick * tickLength + 1e-6)) + 1;
}

} // namespace

EmitterInstance::EmitterInstance(const ParticleFile& file, const ParticleFile::Emitter& emitter, uint64_t seed)
    : file(file), def(*emitter.def), look(emitter), random(seed) {}

// Clamped so that no clock, however odd, overflows the tick counts.
int EmitterInstance::Ticks(float seconds) const {
    return int(std::lround(std::clamp(double(seconds) / double(tickLength), -1e8, 1e8)));
}

void EmitterInstance::Step(Particle& p) const {
    const float dt = tickLength;
    p.vx += def.gravityX * dt;
    p.vy += def.gravityY * dt;
    if (def.drag > 0) {
        const float keep = std::max(0.0f, 1.0f - def.drag * dt);
        p.vx *= keep;
        p.vy *= keep;
    }
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.angle += p.spin * dt;
    ++p.age;
}

void EmitterInstance::Emit(int birthTick, float atX, float atY) {
    // Every particle draws the same eight numbers, kept or not, in this order.
    const float u0 = random.Unit(), u1 = random.Unit(), u2 = random.Unit(), u3 = random.Unit();
    const float u4 = random.Unit(), u5 = random.Unit(), u6 = random.Unit(), u7 = random.Unit();
    if (int(particles.size()) >= kMaxParticlesPerInstance) return;
    Particle p{};
    p.x = atX;
    p.y = atY;
    if (def.shape == EmitterShape::Circle) {
        const float a = u0 * 6.2831853f, r = def.shapeSize * std::sqrt(u1);
        p.x += std::cos(a) * r;
        p.y += std::sin(a) * r;
    } else if (def.shape == EmitterShape::Line) {
        const float s = (u0 - 0.5f) * def.shapeSize, a = def.shapeAngle * kDegrees;
        p.x += std::cos(a) * s;
        p.y += std::sin(a) * s;
    }
    const float speed = def.speedMin + (def.speedMax - def.speedMin) * u2;
    const float direction = (def.directionMin + (def.directionMax - def.directionMin) * u3) * kDegrees;
    p.vx = std::cos(direction) * speed;
    p.vy = std::sin(direction) * speed;
    p.life = std::max(1, Ticks(def.lifeMin + (def.lifeMax - def.lifeMin) * u4));
    p.scale = 1.0f + (u5 * 2.0f - 1.0f) * def.sizeVariation;
    p.angle = (def.angleMin + (def.angleMax - def.angleMin) * u6) * kDegrees;
    p.spin = (def.spinMin + (def.spinMax - def.spinMin) * u7) * kDegrees;
    const ParticleFile::Texture& texture = file.TextureOf(def);
    const int cels = texture.columns * texture.rows;
    p.cel = def.animation == CelAnimation::Random ? std::min(cels - 1, int(u1 * float(cels))) : 0;
    p.age = 0;
    // Late: catch up with the steps the particle would have made.
    for (int missed = stepsDone - birthTick; missed > 0 && p.age < p.life; --missed) Step(p);
    if (p.age < p.life) particles.push_back(p);
}

void EmitterInstance::Move(float time, float dt, float newX, float newY, float /*z*/, bool emit) {
    if (!emit) return;
    if (dt > 0) tickLength = dt;
    const float fromX = placed ? x : newX, fromY = placed ? y : newY;
    placed = true;
    x = newX;
    y = newY;

    const int due = Ticks(time);
    const bool endless = def.emitTime < 0;
    const int emitEnd = endless ? 0 : Ticks(def.emitTime);
    // Ticks whose particles would all be dead by now are skipped.
    const int first = std::max(emittedUpTo + 1, due - Ticks(def.lifeMax) - 1);
    const int burstEvery = def.burstEvery > 0 ? std::max(1, Ticks(def.burstEvery)) : 0;
    // The rate's particles of these ticks, counted first so trail emitters can
    // spread them evenly along the path.
    int rateTotal = 0;
    for (int tick = first; tick <= due; ++tick)
        if (endless || tick < emitEnd)
            rateTotal += int(RateDue(def.rate, tick, tickLength) - RateDue(def.rate, tick - 1, tickLength));
    int rateIndex = 0;
    for (int tick = first; tick <= due; ++tick) {
        const bool emitting = endless || tick < emitEnd;
        const bool burst = def.burst > 0 && (tick == 0 || (burstEvery && emitting && tick % burstEvery == 0));
        if (burst) {
            float cx = newX, cy = newY;
            if (def.burstSpread > 0) {
                const float a = random.Unit() * 6.2831853f, r = def.burstSpread * std::sqrt(random.Unit());
                cx += std::cos(a) * r;
                cy += std::sin(a) * r;
            }
            for (int k = 0; k < def.burst; ++k) Emit(tick, cx, cy);
        }
        if (!emitting) continue;
        const int count = int(RateDue(def.rate, tick, tickLength) - RateDue(def.rate, tick - 1, tickLength));
        for (int k = 0; k < count; ++k, ++rateIndex) {
            const float f = def.trailSpacing > 0 ? float(rateIndex + 1) / float(rateTotal) : 1.0f;
            Emit(tick, fromX + (newX - fromX) * f, fromY + (newY - fromY) * f);
        }
    }
    if (due > emittedUpTo) emittedUpTo = due;

    // Trails: one more particle every trailSpacing pixels of movement, laid back along the path.
    if (def.trailSpacing > 0 && (endless || due < emitEnd)) {
        const float dx = newX - fromX, dy = newY - fromY;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
            trailCarry += length;
            int made = 0;
            while (trailCarry >= def.trailSpacing && made < 256) {
                trailCarry -= def.trailSpacing;
                const float back = trailCarry / length;
                Emit(due, newX - dx * back, newY - dy * back);
                ++made;
            }
            if (made == 256) trailCarry = 0;
        }
    }
}

void EmitterInstance::Prepare(float /*time*/, float dt) {
    if (dt > 0) tickLength = dt;
    for (Particle& p : particles)
        if (p.age < p.life) Step(p);
    ++stepsDone;
}

void EmitterInstance::EndStep() {
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
}

void EmitterInstance::SetOffset(float newX, float newY, float /*z*/) {
    offsetX = newX;
    offsetY = newY;
}

void EmitterInstance::Destroy(bool /*freeNow*/) { delete this; }

void EmitterInstance::Render(int maxParticles, int extra) {
    ParticleLibrary& library = file.GetLibrary();
    const ParticleFile::Texture& texture = file.TextureOf(def);
    if (!texture.texture || !library.GetDevice()) return;
    const int budget = std::min<long>(long(maxParticles) + extra, long(particles.size()));
    std::vector<Vertex>& out = library.Staging();
    out.clear();
    const int cels = texture.columns * texture.rows;
    const float celW = 1.0f / float(texture.columns), celH = 1.0f / float(texture.rows);
    int drawn = 0;
    for (const Particle& p : particles) {
        if (drawn >= budget) break;
        if (p.age >= p.life) continue;
        const float f = float(p.age) / float(p.life);
        const uint32_t color = look.colors[size_t(std::min(ParticleFile::kLookSteps, int(f * ParticleFile::kLookSteps + 0.5f)))];
        // A colour of 0 reads as "no vertex colour" to the rasteriser, and alpha 0 shows nothing.
        if ((color >> 24) == 0) continue;
        const float size = (def.sizeStart + (def.sizeEnd - def.sizeStart) * f) * p.scale;
        if (size <= 0) continue;
        ++drawn;
        int cel = p.cel;
        if (def.animation == CelAnimation::Life)
            cel = std::min(cels - 1, int(f * float(cels)));
        else if (def.animation == CelAnimation::Loop)
            cel = int(float(p.age) * tickLength * def.animationFps) % cels;
        const float u0 = float(cel % texture.columns) * celW, v0 = float(cel / texture.columns) * celH;
        const float u1 = u0 + celW, v1 = v0 + celH;
        const float h = size * 0.5f;
        const float cx = p.x + offsetX, cy = p.y + offsetY;
        float ax = -h, ay = -h, bx = h, by = -h; // corners A and B; C = -A, D = -B
        if (p.angle != 0) {
            const float c = std::cos(p.angle), s = std::sin(p.angle);
            ax = -h * c + h * s;
            ay = -h * s - h * c;
            bx = h * c + h * s;
            by = h * s - h * c;
        }
        out.push_back(Vertex{cx + ax, cy + ay, 0, 1, color, u0, v0});
        out.push_back(Vertex{cx + bx, cy + by, 0, 1, color, u1, v0});
        out.push_back(Vertex{cx - ax, cy - ay, 0, 1, color, u1, v1});
        out.push_back(Vertex{cx - bx, cy - by, 0, 1, color, u0, v1});
    }
    library.DrawQuads(texture.texture.get(), def.additive, out.data(), int(out.size() / 4));
}

} // namespace PyroParticles
