#include "game/shell/GameSound.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/XMLParser.h"
#include "engine/sound/MusicInterface.h"
#include "game/data/TInstances.h"
#include "game/shell/SoundPlayer.h"
#include "game/shell/XmlItems.h"

GameSound::GameSound(Kivo::KivoAppBase* application)
    : app(application), player(std::make_unique<VeskLib::SoundPlayer>(application)) {
    TInstances::GetInstance().sound = this;
}

GameSound::~GameSound() {
    if (TInstances::GetInstance().sound == this) TInstances::GetInstance().sound = nullptr;
}

void GameSound::Update() { player->Update(); }

void GameSound::PlaySound(int id, bool oneShot) {
    if (oneShot) player->Play(id, 0);
    else player->PlayPersistent(id, 0, 0);
}

void GameSound::StartLoop(int id) { player->StartLoop(id); }
void GameSound::StopLoop(int id) { player->StopLoop(id); }
void GameSound::StopAllLoops() { player->StopAllLoops(); }
void GameSound::SetLoopsPaused(bool paused) { player->SetLoopsPaused(paused); }
bool GameSound::IsPlaying(int id) { return player->IsPlaying(id); }
void GameSound::SetSoundVolume(int id, double volume) { player->SetVolume(id, volume); }
void GameSound::SetMusicDuck(int id, double level, int seconds) { player->SetDuck(id, level, double(seconds)); }
void GameSound::SetMusicVolume(double volume) { app->SetMusicVolume(volume); }

void GameSound::PlayMusic(int song) {
    if (!musicSettingsRead) LoadMusicSettings();
    if (!app->mMusicInterface || app->mMusicInterface->IsPlaying(song)) return;
    app->mMusicInterface->FadeIn(song, 0, musicSpeedIn, false);
}

void GameSound::FadeOutMusic() {
    if (!musicSettingsRead) LoadMusicSettings();
    if (app->mMusicInterface) app->mMusicInterface->FadeOutAll(true, musicSpeedOut);
}

void GameSound::MuteAll() { app->Mute(false); }
void GameSound::UnmuteAll() { app->Unmute(false); }

void GameSound::LoadMusicSettings() {
    musicSettingsRead = true; // a missing file is not tried again
    XmlItems::ReadStartElements("data/properties/global.xml", [this](Kivo::XMLElement& element) {
        if (element.mSection == "Settings/Global" && element.mValue == "Music") {
            musicSpeedIn = float(XmlItems::DoubleAttribute(element, "speed_in"));
            musicSpeedOut = float(XmlItems::DoubleAttribute(element, "speed_out"));
        }
        return true;
    });
}
