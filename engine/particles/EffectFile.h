#pragma once

// The effect file: textures and numbered emitters, read from a text format of
// our own (docs/formats/particles.md). The reader checks every value and stops
// at the first fault with "<file>:<line>: <message>".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace PyroParticles {

inline constexpr int kMaxEmitters = 256;
inline constexpr int kMaxTextures = 64;
inline constexpr int kMaxColorKeys = 8;
inline constexpr size_t kMaxLineBytes = 1024;
inline constexpr size_t kMaxFileBytes = 1024 * 1024;
inline constexpr char kEffectFileHeader[] = "kivo-particles";
inline constexpr int kEffectFileVersion = 1;

struct TextureDef {
    std::string name;
    std::string path; // an image of the data set, without extension
    int columns = 1;
    int rows = 1;
    int line = 0; // where it was declared, for reports
};

struct ColorKey {
    float time = 0; // 0 .. 1 of the particle's life
    float red = 255, green = 255, blue = 255;
};

struct AlphaKey {
    float time = 0;
    float alpha = 255;
};

enum class EmitterShape { Point, Circle, Line };
enum class CelAnimation { Still, Random, Life, Loop };

struct EmitterDef {
    int number = -1;
    std::string name;
    // Emission.
    float rate = 0;          // particles per second
    int burst = 0;           // particles at once when the emitter starts
    float burstEvery = 0;    // seconds between repeated bursts; 0: only the first
    float burstSpread = 0;   // each burst starts at its own point within this radius
    float emitTime = -1;     // seconds of emitting; below 0: while the emitter lives
    float trailSpacing = 0;  // pixels of movement per extra particle; 0: no trail
    // Shape of the place particles start from.
    EmitterShape shape = EmitterShape::Point;
    float shapeSize = 0;     // circle radius or line length
    float shapeAngle = 0;    // line direction in degrees
    // Particle motion.
    float lifeMin = 1, lifeMax = 1;             // seconds
    float speedMin = 0, speedMax = 0;           // pixels per second
    float directionMin = 0, directionMax = 360; // degrees, 0 right, 90 down
    float gravityX = 0, gravityY = 0;           // pixels per second squared
    float drag = 0;                             // share of the speed lost per second
    float sizeStart = 16, sizeEnd = 16;         // pixels
    float sizeVariation = 0;                    // each particle's size times 1 +- this
    float angleMin = 0, angleMax = 0;           // start angle, degrees
    float spinMin = 0, spinMax = 0;             // degrees per second
    std::vector<ColorKey> colorKeys;            // at least one after reading
    std::vector<AlphaKey> alphaKeys;
    int texture = -1;                           // index into the textures; -1: the built-in dot
    CelAnimation animation = CelAnimation::Still;
    float animationFps = 0;
    bool additive = false;
    int line = 0;
};

struct EffectDefinition {
    std::vector<TextureDef> textures;
    std::vector<EmitterDef> emitters; // in file order
};

// Parses the text; displayName is the name used in error messages ("1.pyro").
// On false, error holds the message and out is left empty.
bool ParseEffectText(const std::string& text, const std::string& displayName, EffectDefinition& out,
                     std::string& error);
// Reads the file through the engine's file layer (archive first, then disk).
bool ReadEffectFile(const std::string& path, EffectDefinition& out, std::string& error);

} // namespace PyroParticles
