#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/play/LevelDevices.h"
#include "game/characters/ClientsPart.h"
#include "game/devices/LevelPart.h"
#include "game/ui/UiFoldersPart.h"

namespace Kivo {
class Widget;
}
namespace GamePlay {
class Profile;
}
namespace GameTheater {
class Stage;
}
class GameManager;
class TGame;

// The managers the level creates, in the order its constructor creates them.
enum class LevelPartKind {
    Bonuses,
    FoodUpgrades,
    UpgradeMarker,
    ClientPlaces,
    Recycler,
    Stoves,
    Tables,
    Interior,
    CenterTable,
    Passers,
    SideDishes,
    InteriorTables,
    Staff,
};

const char* LevelPartName(LevelPartKind kind);

// Everything the level and the game manager create or reach beyond subsystem 8:
// the managers of the devices, clients and bottom bar, the screens they push
// (results, pause menu, buy window, interior offer, world map, loading), the
// stage, the sound and the cursor. The game uses the one that makes the real
// classes; tests install fakes.
class LevelFactory {
public:
    virtual ~LevelFactory() = default;

    // The one in use; the game's own until another is installed.
    static LevelFactory& Current();
    // Not owned; null restores the game's own.
    static void Install(LevelFactory* factory);

    virtual std::unique_ptr<LevelPart> MakePart(LevelPartKind kind, TGame& game) = 0;
    virtual std::unique_ptr<ClientsPart> MakeClients(TGame& game) = 0;
    virtual std::unique_ptr<UiFoldersPart> MakeUiFolders(TGame& game) = 0;
    // The device families as the hand sees them; by default a level without devices.
    virtual std::unique_ptr<LevelDevices> MakeDevices(TGame& game);

    // Screens pushed on the stage; the stage's owner deletes them.
    virtual Kivo::Widget* MakeStatistic(TGame& game) = 0;
    virtual Kivo::Widget* MakePauseMenu(TGame& game) = 0;
    virtual Kivo::Widget* MakeUpgradeBuyWindow(TGame& game) = 0;
    virtual Kivo::Widget* MakeMap(bool gameComplete) = 0;
    virtual Kivo::Widget* MakeLoadScreen(GameManager& manager) = 0;
    // Shows the interior offer modally and answers its result (1000 when closed).
    virtual int RunInteriorOffer(TGame& game) = 0;

    virtual GameTheater::Stage& GetStage();
    virtual GamePlay::Profile& GetProfile();
    // Deletes a screen once the stage's callbacks have returned.
    virtual void DeferDelete(Kivo::Widget* widget);
    virtual void Shutdown();
    // Sound effects by their sound.xml name, music and the application cursor.
    virtual void PlaySound(const std::string& name);
    virtual void SoundCall(const std::string& call); // "StopAllLoops", "FadeOutMusic", "MuteAll", ...
    virtual void PlayMusic(int slot);
    virtual void SetCursor(int cursor);
    // The game's debug output.
    virtual void DebugPrint(const std::string& text);
    // A data set the level cannot be played on, a line per problem naming the
    // file; by default they go to the debug output.
    virtual void RefuseLevel(const std::vector<std::string>& problems);
};

// Makes the level's real managers and screens, and the world map through the
// installed ScreenFactory. Without the game's parameters
// (a test that loads none) the device families are empty parts.
class GameLevelFactory : public LevelFactory {
public:
    std::unique_ptr<LevelPart> MakePart(LevelPartKind kind, TGame& game) override;
    std::unique_ptr<ClientsPart> MakeClients(TGame& game) override;
    std::unique_ptr<UiFoldersPart> MakeUiFolders(TGame& game) override;
    // The families answer over the level's real managers.
    std::unique_ptr<LevelDevices> MakeDevices(TGame& game) override;
    Kivo::Widget* MakeStatistic(TGame& game) override;
    Kivo::Widget* MakePauseMenu(TGame& game) override;
    Kivo::Widget* MakeUpgradeBuyWindow(TGame& game) override;
    Kivo::Widget* MakeMap(bool gameComplete) override;
    Kivo::Widget* MakeLoadScreen(GameManager& manager) override;
    int RunInteriorOffer(TGame& game) override;
    // The first problem in the engine's error dialog (every one in the debug
    // output), then the game ends with a failure status.
    void RefuseLevel(const std::vector<std::string>& problems) override;
};
