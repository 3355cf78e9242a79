#pragma once

#include "engine/graphics/SharedImage.h"
#include "game/devices/TBody.h"

class CharactersHost;
class PasserSpawner;

// A figure of the street: a pedestrian, a wheeled vehicle, a pedestrian dressed
// as one of the level's clients, or the clown's promoter walking to and fro.
// Pure scenery: nobody clicks it and it changes nothing in the level.
class Passer : public TBody {
public:
    static constexpr int kClientSkin = -5;
    static constexpr int kPromoterKind = 9;

    explicit Passer(int kind);
    ~Passer() override;

    // From the kind's record; the spawner keeps vehicles one per side.
    void Load(CharactersHost& host, const PasserSpawner& spawner);
    void LoadClientSkin(CharactersHost& host);
    void Draw(Kivo::Graphics* g) override;
    void Update() {}
    void UpdateF(float t);
    // One cel at the passer's scale, its scaled top-left at (px, py), turned about its centre.
    void DrawImageCell(Kivo::Graphics* g, Kivo::Image* image, float px, float py, int cel, float angle) const;
    Kivo::Image* GetAnimationImage(int n) const;

    Kivo::SharedImageRef shadow;
    int kind = 0;
    float wheelAngle = 0;
    bool wheeled = false;
    float wheel1X = 0, wheel1Y = 0, wheel2X = 0, wheel2Y = 0;
    int side = 0; // 0 going right, 1 going left; also the body image
    bool finished = false;
    int animDelay = 0;
    int pauseMin = 0, pauseMax = 0;
    bool promoter = false;
    float leftX = 300.0f, leftY = 80.0f, rightX = 657.0f, rightY = 80.0f;
    bool shown = true;
    // Where a promoter appears: under the clown's sign.
    float promoterStartX = 0, promoterStartY = 0;
};
