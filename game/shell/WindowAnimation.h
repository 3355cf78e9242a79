#pragma once

#include <vector>

#include "engine/graphics/SharedImage.h"

namespace Kivo {
class Graphics;
}

// One animated value, moved toward a sequence of targets at given speeds.
struct WindowAnimationChannel {
    int kind = -1; // the presets store the list position; nothing reads it
    float value = 0;
    int counter = 0;
    int delay = 2; // the channel moves on an update when its counter reaches this
    // The keys still ahead, the next first; a few at most, so a vector is cheaper than a
    // deque, which allocates blocks even while empty (every preset makes a dozen channels).
    std::vector<float> speeds;
    std::vector<float> targets;
    int keysDone = 0;

    bool HasKeys() const { return !targets.empty(); }
};

float FloatAbs(float x);

// Animates one image: opacity, vertical offset, scale, rotation and an orbit,
// each a channel by its list position (0 alpha, 1 y offset, 2 and 3 scale,
// 4 rotation, 5 unused, 6 orbit radius, 7 orbit angle). The opening channels
// run from the start; StartClose switches to the closing ones once.
class WindowAnimation {
public:
    enum Channel { Alpha = 0, OffsetY = 1, ScaleX = 2, ScaleY = 3, Rotation = 4, Unused = 5, OrbitRadius = 6, OrbitAngle = 7 };

    void SetPresetDialog();
    void SetPresetPopA();
    void SetPresetPopB();
    void SetPresetSpinIn();
    void SetPresetWobble();
    void SetPresetTilt();
    void SetPresetZoomA();
    void SetPresetZoomB();
    void SetPresetZoomC();
    void SetPresetSwing();
    void SetPresetDrop();
    void SetPresetSpin();
    void ClearChannels();

    void Update(float dt);
    // alphaCap -1: no cap. Draws nothing without an image.
    void Draw(Kivo::Graphics* g, int alphaCap, int dx, int dy) const;
    void StartClose();
    bool IsFinished() const;
    int GetProgressPercent() const;
    int GetAlpha() const { return int(Value(Alpha)); }
    // Whether any active channel still has a key to reach.
    bool HasKeysLeft() const;
    float GetOrbitRadius() const { return active.size() > OrbitRadius ? active[OrbitRadius].value : 0; }
    float GetOrbitAngle() const { return active.size() > OrbitAngle ? active[OrbitAngle].value : 0; }
    // A channel's value; the absent value (alpha 0, offsets 0, scale 1) beyond the list.
    float Value(int position) const;

    std::vector<WindowAnimationChannel> active;
    std::vector<WindowAnimationChannel> closingChannels;
    Kivo::SharedImageRef image;
    int baseX = 2000, baseY = 2000;
    int width = 0, height = 0;
    float pivotX = 0, pivotY = 0;
    bool keysRunOut = false;
    bool finished = false;
    int buttonThreshold = 200;
    bool closing = false;
    int preset = -1;

private:
    struct Key {
        float target, speed;
    };
    struct ChannelPreset {
        float start;
        std::vector<Key> keys;
    };
    // What a preset takes from the picture: nothing, its size, or half its width.
    enum class Size { Keep, Picture, HalfWidth };
    struct Preset {
        int number;
        Size size;
        std::vector<ChannelPreset> open;  // by list position
        std::vector<ChannelPreset> close; // likewise
    };
    static const std::vector<Preset>& Presets();
    static WindowAnimationChannel Make(int position, const ChannelPreset& preset);
    // Both lists filled from the preset of that number, the flags cleared.
    void Apply(int number);
};
