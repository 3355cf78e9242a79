#pragma once

#include <memory>
#include <string>

class FocusPauseTarget;
class TXML_params;

// What the shell needs of the game data (parameters, profiles, image
// preloading), in one place, each forwarding to its class.
namespace ShellData {

// The game-wide parameter record, owned by the application; it registers itself
// with the access point.
std::unique_ptr<TXML_params> CreateParameters();
// The current player's saved music volume in percent ("MUSIC_VOLUME", 80 when unsaved).
int ProfileMusicVolume();
// Preloads every image of a folder; the loaded list is emptied at exit.
void LoadImageFolder(const std::string& folder);
void ClearLoadedImages();
void ReleaseImageFolder(const std::string& folder);
// A level's images, for the level loading screen: counted, then loaded on the loading thread.
void CountLevelImages();
void LoadLevelImages();
int LevelImagesLoaded();
int LevelImagesTotal();

// Focus loss during a level outside its tutorial opens the level's pause menu.
void PauseRunningLevel();
// How the shell finds the running level (null between levels); the level registers
// it when it is made. Without one nothing is paused.
void SetRunningLevelFinder(FocusPauseTarget* (*finder)());

} // namespace ShellData
