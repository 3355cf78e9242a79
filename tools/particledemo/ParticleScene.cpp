#include "tools/particledemo/ParticleScene.h"

#include <cmath>

#include "engine/graphics/Graphics.h"
#include "game/shell/ParticleManager.h"

namespace ParticleScene {

EffectUse UseOf(int number) {
    switch (number) {
    case 0: return {Use::MovingWithImage, 0};
    case 1: return {Use::Stationary, 200};
    case 4: return {Use::Moving, 0};
    case 5: return {Use::Stationary, 75};
    case 10: case 11: case 14: case 15: return {Use::Stationary, 50};
    case 6: case 7: case 25: case 28: case 29: case 30: case 31: case 32: return {Use::Following, 0};
    case 2: case 3: case 9: case 12: case 13: case 17: case 20: case 21: case 22: case 23: case 24: case 33: case 34:
    case 35: return {Use::Endless, kEndlessLifetime};
    default: return {Use::Unused, kEndlessLifetime};
    }
}

int StartAsGame(ParticleManager& manager, int number, float x, float y, float targetX, float targetY,
                const float* followX, const float* followY) {
    const EffectUse use = UseOf(number);
    switch (use.use) {
    case Use::MovingWithImage: return manager.StartMovingEffect(number, x, y, targetX, targetY, 6, 'F');
    case Use::Moving: return manager.StartMovingEffect(number, x, y, targetX, targetY, 6, 'f');
    case Use::Following: return manager.StartFollowingEffect(number, followX, followY, number == 6);
    default: return manager.StartEffect(number, x, y, use.lifetime);
    }
}

void LevelEnd::Start() {
    ticks = 0;
    // The banner: its trail rises from below the screen, the burst waits at the top.
    manager.StartMovingEffect(4, 400, 620, 400, 230, 6, 'f');
    manager.StartEffect(5, 400, 230, 75);
    // The task panel at the top left.
    manager.StartEffect(10, 90, 60, 50);
    manager.StartEffect(14, 90, 60, 50);
    manager.StartEffect(15, 90, 60, 50);
    // The kitchen line: three stoves, five side-dish machines, three upgrade machines.
    for (int i = 0; i < 3; ++i) manager.StartEffect(17, 130.0f + 110 * float(i), 470, kEndlessLifetime);
    for (int i = 0; i < 5; ++i) manager.StartEffect(20 + i, 470.0f + 65 * float(i), 440, kEndlessLifetime);
    for (int i = 0; i < 3; ++i) manager.StartEffect(33 + i, 140.0f + 110 * float(i), 360, kEndlessLifetime);
    // Six foods carried by waiters.
    const int foods[6] = {25, 25, 28, 29, 30, 31};
    for (int i = 0; i < 6; ++i) {
        foodX[size_t(i)] = 150.0f + 100 * float(i);
        foodY[size_t(i)] = 280;
        manager.StartFollowingEffect(foods[i], &foodX[size_t(i)], &foodY[size_t(i)]);
    }
}

void LevelEnd::Update() {
    ++ticks;
    for (size_t i = 0; i < foodX.size(); ++i) {
        const float phase = float(ticks) * 0.01f + float(i);
        foodX[i] = 150.0f + 100 * float(i) + 60 * std::sin(phase);
        foodY[i] = 280.0f + 30 * std::cos(phase * 1.3f);
    }
    manager.Update();
}

void DrawBackdrop(Kivo::Graphics& graphics, int width, int height) {
    constexpr int kSquare = 25;
    const int band = height / 6;
    graphics.SetColor(Kivo::Color(150, 96, 58));
    graphics.FillRect(0, 0, width, band);
    for (int y = band; y < height; y += kSquare)
        for (int x = 0; x < width; x += kSquare) {
            const bool light = ((x / kSquare) + (y - band) / kSquare) % 2 == 0;
            graphics.SetColor(light ? Kivo::Color(244, 234, 210) : Kivo::Color(222, 150, 128));
            graphics.FillRect(x, y, kSquare, kSquare);
        }
}

} // namespace ParticleScene
