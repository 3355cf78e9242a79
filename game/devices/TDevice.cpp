#include "game/devices/TDevice.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/DeviceHost.h"
#include "game/play/TGame.h"
#include "game/shell/WindowAnimation.h"

TDevice::TDevice() : popAnimation(std::make_unique<WindowAnimation>()) {
    if (Kivo::gKivoApp) {
        progressImage = Kivo::gKivoApp->GetSharedImage("data/images/gfx/objects/prgrss_ind");
        if (Kivo::Image* image = progressImage.GetImage()) image->mNumCols = 8, image->mNumRows = 8;
    }
    if (parameters) {
        for (int i = 0; i < parameters->Foods_xy.Size(); ++i)
            itemPoints.emplace_back(parameters->Foods_xy.At(i).x, parameters->Foods_xy.At(i).y);
        flyLimit = float(parameters->FlyFood.dY_limit);
        flySpeed = float(parameters->FlyFood.dY);
    }
}

TDevice::~TDevice() = default;

void TDevice::OnProcessDone() {
    if (level) static_cast<DeviceHost*>(level)->SortBodiesByDepth();
}
