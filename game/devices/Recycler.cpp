#include "game/devices/Recycler.h"

#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"

Recycler::~Recycler() = default;

void Recycler::Init() {
    frames.clear();
    frames.push_back(LoadDeviceImage("data/images/gfx/objects/recycler/recycler_0"));
    if (Kivo::Image* image = frames[0].GetImage()) image->mNumCols = 2, image->mNumRows = 1;
    frames.push_back(LoadDeviceImage("data/images/gfx/objects/recycler/recycler_1"));
    if (parameters) {
        const DevicePlacement& p = parameters->InGame.Recycler;
        PlaceAt(p);
    }
    workerDelay = 20;
    workerRunning = false;
    workerCel = 0;
}

void Recycler::Update() { TickProcess(); }

void Recycler::UpdateF(float dt) {
    (void)dt;
    AnimateWorker(0, -1);
}

void Recycler::Draw(Kivo::Graphics* g) {
    if (!frames.empty() && frames[0].GetImage()) DrawFrame(g, 0, workerCel);
}

void Recycler::OnClick() {
    ThrowAway();
    DeviceHost* host = Host();
    if (host && host->IsTutorialActive()) host->AdvanceTutorial();
}

void Recycler::ThrowAway() {
    DeviceHost* host = Host();
    if (!host || level->HeldHandId() == -1) return;
    switch (host->GetHandObjectKind(level->HeldHandId())) {
    case 'p':
        if (firstSideDishMachine && firstSideDishMachine->present) firstSideDishMachine->OnClick();
        return;
    case 'c': return;
    default: break;
    }
    host->PlayDeviceSound("Recycle");
    const int thrown = level->HeldHandId();
    host->SetHandObjectPosition(thrown, 0, 0);
    host->StopHandObjectEffect(thrown);
    level->SetHeldHandId(-1);
    level->SetClickTarget(nullptr);
    host->FreeHandObject(thrown);
    workerRunning = true;
    workerCel = 1;
    highlighted = false;
}

void Recycler::OnMouseOver() {
    DeviceHost* host = Host();
    if (!host) return;
    if (host->GetHandObjectKind(level->HeldHandId()) == 'p') {
        if (firstSideDishMachine && firstSideDishMachine->present) firstSideDishMachine->OnMouseOver();
        return;
    }
    // The lid opens while something is carried over the bin.
    if (!workerRunning && level->HeldHandId() != -1) workerCel = 1;
}
