#include "game/shell/WindowAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/Transform2D.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"

float FloatAbs(float x) { return std::fabs(x); }

namespace {

constexpr float kPi = 3.14159265358979f;

} // namespace

// Each preset's opening and closing channels by list position: the start
// value and the keys (target, speed) it moves through.
const std::vector<WindowAnimation::Preset>& WindowAnimation::Presets() {
    static const std::vector<Preset> presets = {
        {1, Size::Picture, // Dialog
         {{0, {{255, 18}}}, {120, {{10, 10}, {34, 5}}}, {1, {{1, 0}}}},
         {{255, {{0, 18}}}, {34, {{10, 5}, {120, 10}}}, {1, {{1, 0}}}}},
        {2, Size::HalfWidth, // PopA
         {{0, {{255, 18}}},
          {25, {{34, 0.6f}}},
          {0.4f, {{1.15f, 0.035f}, {1, 0.025f}}},
          {0.4f, {{1.15f, 0.035f}, {1, 0.025f}}}},
         {{255, {{0, 18}}},
          {34, {{25, 0.6f}}},
          {1, {{1.15f, 0.025f}, {0.4f, 0.035f}}},
          {1, {{1.15f, 0.025f}, {0.4f, 0.035f}}}}},
        {3, Size::HalfWidth, // PopB
         {{0, {{255, 18}}},
          {25, {{34, 0.6f}}},
          {1, {{1.3f, 0.015f}, {1, 0.025f}}},
          {1, {{1.3f, 0.015f}, {1, 0.025f}}}},
         {{255, {{0, 18}}},
          {34, {{25, 0.6f}}},
          {1, {{1.15f, 0.025f}, {0.4f, 0.035f}}},
          {1, {{1.15f, 0.025f}, {0.4f, 0.035f}}}}},
        {4, Size::HalfWidth, // SpinIn
         {{255, {{0, 4.5f}}},
          {0, {{-20, 3}, {100, 2}}},
          {1, {{1.4f, 0.025f}, {0.8f, 0.015f}}},
          {1, {{1.4f, 0.025f}, {0.8f, 0.015f}}},
          {0, {{-kPi / 2, 0.014f}}}},
         {{255, {{255, 0}}},
          {0, {{0, 0}}},
          {0.4f, {{1.4f, 0.035f}, {1, 0.025f}}},
          {0.4f, {{1.4f, 0.035f}, {1, 0.025f}}},
          {1, {{1, 0}}}}},
        {5, Size::Keep, // Wobble
         {{255, {{255, 0}}},
          {0, {{0, 0}}},
          {1, {{1.001f, 0.00006f}, {0.95f, 0.003f}, {1, 0.004f}}},
          {1, {{1.001f, 0.00006f}, {0.95f, 0.003f}, {1, 0.004f}}}},
         {{255, {{255, 0}}},
          {0, {{0, 0}}},
          {0.4f, {{1.4f, 0.035f}, {1, 0.025f}}},
          {0.4f, {{1.4f, 0.035f}, {1, 0.025f}}}}},
        {6, Size::Keep, // Tilt
         {{255, {{0, 10.5f}}}, {0, {{100, 2}}}, {1, {{1, 0}}}, {1, {{1, 0}}}, {0, {{-kPi / 4, 0.02f}}}},
         {{255, {{255, 0}}}, {0, {{0, 0}}}, {1, {{1, 0}}}, {1, {{1, 0}}}, {1, {{1, 0}}}}},
        {7, Size::Keep, // ZoomA
         {{0, {{255, 18}}}, {0, {{0, 0}}}, {1, {{1.3f, 0.017f}, {1, 0.017f}}}, {1, {{1.3f, 0.017f}, {1, 0.017f}}}},
         {{255, {{255, 0}}}, {0, {{0, 0}}}, {1, {{1, 0}}}, {1, {{1, 0}}}}},
        {8, Size::Keep, // ZoomB
         {{0, {{255, 45}}}, {0, {{0, 0}}}, {0.4f, {{1.2f, 0.06f}, {1, 0.06f}}}, {0.4f, {{1.2f, 0.06f}, {1, 0.06f}}}},
         {{255, {{0, 18}}}, {0, {{0, 0}}}, {1, {{1, 0}}}, {1, {{1, 0}}}}},
        {9, Size::Keep, // ZoomC
         {{0, {{255, 25}}}, {0, {{0, 0}}}, {1, {{1.3f, 0.017f}, {1, 0.017f}}}, {1, {{1.3f, 0.017f}, {1, 0.017f}}}},
         {{255, {{255, 0}}}, {0, {{0, 0}}}, {1, {{1, 0}}}, {1, {{1, 0}}}}},
        {10, Size::Keep, // Swing
         {{0, {{255, 25}}},
          {0, {{300, 4}, {270, 3}, {300, 3}}},
          {1, {{1, 0}}},
          {1, {{1, 0}}},
          {0,
           {{0.004f, 0.000027f}, {-kPi / 6, 0.04f}, {-kPi / 4, 0.018f}, {kPi / 14, 0.034f}, {kPi / 10, 0.025f},
            {-kPi / 35, 0.02f}, {0, 0.01f}}}},
         {{255, {{0, 10}}}, {300, {{300, 0}}}, {1, {{1, 0}}}, {1, {{1, 0}}}, {0, {{0, 0}}}}},
        {12, Size::Keep, // Drop
         {{0, {{255, 12}}}, {0, {{0, 0}}}, {1, {{1.3f, 0.017f}, {1, 0.017f}}}, {1, {{1.3f, 0.017f}, {1, 0.017f}}}},
         {{255, {{0, 6}}}, {0, {{-30, 1}}}, {1, {}}, {1, {}}}},
        {14, Size::Keep, // Spin
         {{0, {{255, 24}}},
          {0, {{0, 0}}},
          {1, {{1.3f, 0.017f}, {1, 0.017f}}},
          {1, {{1.3f, 0.017f}, {1, 0.017f}}},
          {-0.7f, {{0, 0.04f}, {0.012f, 0.0002f}, {-0.1f, 0.02f}, {0, 0.02f}}},
          {0, {{0, 0}}},
          {40, {{20, 1}, {40, 2}, {0, 4}}},
          {kPi, {{-kPi, 0.22f}}}},
         {{255, {{0, 24}}},
          {0, {{0, 0}}},
          {1, {}},
          {1, {}},
          {0, {{0, 0}}},
          {0, {{0, 0}}},
          {10, {{10, 0}}},
          {0, {{0, 0}}}}},
        {11, Size::Keep, {}, {}}, // cleared
    };
    return presets;
}

WindowAnimationChannel WindowAnimation::Make(int position, const ChannelPreset& preset) {
    WindowAnimationChannel channel;
    channel.kind = position;
    channel.value = preset.start;
    // The scales and the rotation move on every update.
    if (position == ScaleX || position == ScaleY || position == Rotation) channel.delay = 0;
    channel.targets.reserve(preset.keys.size());
    channel.speeds.reserve(preset.keys.size());
    for (const Key& key : preset.keys) {
        channel.targets.push_back(key.target);
        channel.speeds.push_back(key.speed);
    }
    return channel;
}

void WindowAnimation::Apply(int number) {
    const Preset& p =
        *std::find_if(Presets().begin(), Presets().end(), [number](const Preset& q) { return q.number == number; });
    preset = p.number;
    closing = finished = keysRunOut = false;
    active.clear();
    closingChannels.clear();
    active.reserve(p.open.size());
    closingChannels.reserve(p.close.size());
    for (const ChannelPreset& channel : p.open) active.push_back(Make(int(active.size()), channel));
    for (const ChannelPreset& channel : p.close) closingChannels.push_back(Make(int(closingChannels.size()), channel));
    const Kivo::Image* picture = image.ToImage();
    if (p.size == Size::Picture && picture) {
        width = picture->GetWidth();
        height = picture->GetHeight();
    } else if (p.size == Size::HalfWidth) {
        width = picture ? picture->GetWidth() / 2 : 0;
        height = 0;
    }
}

void WindowAnimation::SetPresetDialog() { Apply(1); }
void WindowAnimation::SetPresetPopA() { Apply(2); }
void WindowAnimation::SetPresetPopB() { Apply(3); }
void WindowAnimation::SetPresetSpinIn() { Apply(4); }
void WindowAnimation::SetPresetWobble() { Apply(5); }
void WindowAnimation::SetPresetTilt() { Apply(6); }
void WindowAnimation::SetPresetZoomA() { Apply(7); }
void WindowAnimation::SetPresetZoomB() { Apply(8); }
void WindowAnimation::SetPresetZoomC() { Apply(9); }
void WindowAnimation::SetPresetSwing() { Apply(10); }
void WindowAnimation::SetPresetDrop() { Apply(12); }
void WindowAnimation::SetPresetSpin() { Apply(14); }

void WindowAnimation::ClearChannels() { Apply(11); }

void WindowAnimation::Update(float dt) {
    bool keyLeftAtStart = false;
    size_t keysLeft = 0;
    for (WindowAnimationChannel& channel : active) {
        if (channel.HasKeys()) keyLeftAtStart = true;
        if (++channel.counter >= channel.delay) {
            channel.counter = 0;
            if (channel.HasKeys()) {
                const float target = channel.targets.front();
                const float direction = target > channel.value ? 1.0f : -1.0f;
                channel.value += channel.speeds.front() * direction * dt;
                if ((direction > 0 && channel.value >= target) || (direction < 0 && channel.value <= target)) {
                    channel.value = target;
                    ++channel.keysDone;
                    channel.targets.erase(channel.targets.begin());
                    channel.speeds.erase(channel.speeds.begin());
                }
            }
        }
        keysLeft += channel.targets.size();
    }
    if (!keyLeftAtStart && closing) {
        closing = false;
        finished = true;
    }
    if (keysLeft == 0) keysRunOut = true;
}

void WindowAnimation::StartClose() {
    if (closing) return;
    closing = true;
    active = closingChannels;
}

float WindowAnimation::Value(int position) const {
    if (position < int(active.size())) return active[size_t(position)].value;
    return position == ScaleX || position == ScaleY ? 1.0f : 0.0f;
}

bool WindowAnimation::HasKeysLeft() const {
    for (const WindowAnimationChannel& channel : active)
        if (channel.HasKeys()) return true;
    return false;
}

bool WindowAnimation::IsFinished() const {
    for (size_t position = 0; position < active.size(); ++position)
        if (position != Unused && active[position].HasKeys()) return false;
    return true;
}

int WindowAnimation::GetProgressPercent() const {
    double done = 0, remaining = 0;
    for (const WindowAnimationChannel& channel : active) {
        done += channel.keysDone;
        float previous = channel.value;
        for (size_t i = 0; i < channel.targets.size(); ++i) {
            if (channel.speeds[i] > 0) remaining += int(FloatAbs(previous - channel.targets[i]) / channel.speeds[i]);
            previous = channel.targets[i];
        }
    }
    // Nothing done and nothing left: no share to give.
    if (done + remaining == 0) return -2147483647 - 1;
    return int(done / (done + remaining) * 100);
}

void WindowAnimation::Draw(Kivo::Graphics* g, int alphaCap, int dx, int dy) const {
    Kivo::Image* picture = image.ToImage();
    if (!picture) return;
    Kivo::GraphicsStateScope scope(*g);
    g->SetColorizeImages(true);
    int alpha = active.empty() ? 0 : int(active[Alpha].value);
    if (alphaCap != -1) alpha = std::min(alphaCap, alpha);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    const float shiftY = float(int(Value(OffsetY)));
    float orbitX = 0, orbitY = 0;
    if (active.size() >= 8) {
        orbitX = std::cos(active[OrbitAngle].value) * active[OrbitRadius].value;
        orbitY = std::sin(active[OrbitAngle].value) * active[OrbitRadius].value;
    }
    Kivo::Transform2D transform;
    transform.mHaveScale = true;
    transform.mScaleX = Value(ScaleX);
    transform.mScaleY = Value(ScaleY);
    if (active.size() >= 5) {
        transform.mHaveRot = true;
        transform.mRot = active[Rotation].value;
    }
    const float halfW = picture->GetWidth() / 2.0f, halfH = picture->GetHeight() / 2.0f;
    if (pivotX != 0) {
        transform.mTransX1 = halfW - pivotX;
        transform.mTransY1 = halfH - pivotY;
    }
    transform.mTransX2 = halfW - transform.mTransX1;
    transform.mTransY2 = halfH - transform.mTransY1;
    g->DrawImageTransform(picture, transform, float(baseX) + orbitX + float(dx), float(baseY) + shiftY + orbitY + float(dy));
}
