#include "game/devices/EntranceDoor.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"

void EntranceDoor::Load(int stage) {
    const char* patterns[2] = {"data/images/gfx/bgs/stage_%d/door", "data/images/gfx/bgs/stage_%d/door_2"};
    for (int i = 0; i < 2; ++i) {
        images[i] = LoadDeviceImage(DevicePath(patterns[i], stage));
        if (Kivo::Image* image = images[i].GetImage()) image->mNumCols = 5, image->mNumRows = 1;
    }
    openRequest = running = false;
    step = 1;
    frame = counter = 0;
}

int EntranceDoor::LastCel() const {
    const Kivo::Image* image = images[0].GetImage();
    return image ? image->GetCelColumns() * image->GetCelRows() - 1 : 4;
}

void EntranceDoor::Step() {
    const int last = LastCel();
    if (openRequest) {
        openRequest = false;
        running = true;
        if (step == -1) frame = last, counter = 0;
    }
    if (!running) return;
    if (++counter < delays[step == 1 ? 0 : 1]) return;
    counter = 0;
    frame += step;
    if (frame > last) {
        frame = last;
        step = -1;
    } else if (frame < 0) {
        frame = 0;
        step = 1;
        running = false;
    }
}

void EntranceDoor::Draw(Kivo::Graphics* g, int look, int stage) const {
    const TXML_params* params = TInstances::GetInstance().parameters;
    Kivo::Image* image = images[look == 1 ? 1 : 0].GetImage();
    if (!image || !params) return;
    const auto& points = look == 1 ? params->Stage_Door_2 : params->Stage_Door_1;
    const auto point = points.At(stage - 1);
    g->DrawImageCel(image, point.x, point.y, frame);
}
