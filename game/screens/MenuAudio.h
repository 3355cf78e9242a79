#pragma once

namespace GameScreens {

// The sound the menu screens make, by sound name (SoundId) and music slot. It
// forwards to the game's sound wrapper when there is one; tests install their
// own recorder with SetMenuAudio.
class MenuAudio {
public:
    virtual ~MenuAudio() = default;
    virtual void PlaySound(int soundName);
    virtual void PlayMusic(int slot);
    virtual void FadeOutMusic();
    virtual void UnmuteAll();
    virtual void Update();
    // Keeps the value in the wrapper and sets the application's music volume.
    virtual void SetMusicVolume(double volume);
};

MenuAudio& GetMenuAudio();
// Null puts the forwarding one back.
void SetMenuAudio(MenuAudio* audio);

inline constexpr int kMainMenuMusicSlot = 9;

} // namespace GameScreens
