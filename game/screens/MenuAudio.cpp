#include "game/screens/MenuAudio.h"

#include "engine/app/KivoAppBase.h"
#include "game/data/TInstances.h"
#include "game/shell/GameSound.h"
#include "game/shell/SoundIds.h"

namespace GameScreens {

namespace {
MenuAudio gForwarding;
MenuAudio* gAudio = &gForwarding;
GameSound* Wrapper() { return TInstances::GetInstance().sound; }
} // namespace

void MenuAudio::PlaySound(int soundName) {
    if (GameSound* sound = Wrapper()) sound->PlaySound(SoundId::Id(soundName), false);
}

void MenuAudio::PlayMusic(int slot) {
    if (GameSound* sound = Wrapper()) sound->PlayMusic(slot);
}

void MenuAudio::FadeOutMusic() {
    if (GameSound* sound = Wrapper()) sound->FadeOutMusic();
}

void MenuAudio::UnmuteAll() {
    if (GameSound* sound = Wrapper()) sound->UnmuteAll();
}

void MenuAudio::Update() {
    if (GameSound* sound = Wrapper()) sound->Update();
}

void MenuAudio::SetMusicVolume(double volume) {
    if (GameSound* sound = Wrapper()) {
        sound->SetMusicVolume(volume);
    } else if (Kivo::gKivoApp) {
        Kivo::gKivoApp->SetMusicVolume(volume);
    }
}

MenuAudio& GetMenuAudio() { return *gAudio; }

void SetMenuAudio(MenuAudio* audio) { gAudio = audio ? audio : &gForwarding; }

} // namespace GameScreens
