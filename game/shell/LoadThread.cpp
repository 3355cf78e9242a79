#include "game/shell/LoadThread.h"

#include <algorithm>
#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/TInstances.h"
#include "game/shell/ShellData.h"
#include "game/shell/Stage.h"

LoadThread::LoadThread(GameManager* gameManager) : owner(gameManager) {
    layout.Read();
    TInstances::GetInstance().loadMode = 'L';
    TInstances::GetInstance().loadScreen = this;
    layout.LoadImages();
    Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
    ShellData::CountLevelImages();
}

void LoadThread::LoadLevelImages() { ShellData::LoadLevelImages(); }

void LoadThread::RestartLoadingThread() {
    Kivo::KivoAppBase* app = Kivo::gKivoApp;
    app->mLoadingThreadStarted = false;
    app->mLoadingThreadDone = false;
    app->mLoadingThreadCompleted = false;
    app->mYieldMainThread = false;
    app->mNumLoadingThreadTasks = 0;
    app->mCompletedLoadingThreadTasks = 0;
    app->StartLoadingThread();
}

void LoadThread::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    theManager->SetFocus(this);
    RestartLoadingThread();
}

void LoadThread::RemovedFromManager(Kivo::WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    if (TInstances::GetInstance().loadScreen == this) TInstances::GetInstance().loadScreen = nullptr;
    Kivo::gKivoApp->DeferDelete(this);
}

void LoadThread::Update() {
    Widget::Update();
    ++ticks;
    if (ticks >= layout.manualLoadTime && loadingDone) OnLoadingDone();
    MarkDirty();
}

void LoadThread::OnLoadingDone() {
    loadingDone = true;
    if (ticks < layout.manualLoadTime) return; // Update calls again at the minimum time
    ticks = 0;
    GameTheater::Stage::GetInstance().Pop(11, 0);
}

void LoadThread::Draw(Kivo::Graphics* g) {
    layout.DrawBackgroundAndLogo(g);
    double fraction = loadingDone ? double(ticks) / layout.manualLoadTime
                                  : double(ShellData::LevelImagesLoaded()) / ShellData::LevelImagesTotal();
    if (!std::isfinite(fraction)) fraction = 1; // a total of 0
    const int c = layout.DrawBar(g, std::min(fraction, 1.0));
    layout.DrawText(g);
    layout.DrawBarHead(g, c);
}
