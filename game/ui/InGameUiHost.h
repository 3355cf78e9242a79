#pragma once

#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/devices/InteriorUpgrades.h"
#include "game/devices/StaffHiring.h"
#include "game/devices/TablePreview.h"

namespace GameTheater {
class Stage;
class StageListener;
}
namespace Kivo {
class Widget;
}
namespace Kivo {
class Graphics;
}
namespace GamePlay {
class Profile;
}
class TXML_params;

// The level as the bottom bar and the screens over it see it: exactly the
// fields and calls they use. The running level implements it; tests use a
// small fake level.
class InGameUiHost {
public:
    virtual TXML_params& Params() = 0;

    // Money: the cash is lowered directly by a purchase; AddMoney refreshes the bar.
    virtual int GetCash() const = 0;
    virtual void SetCash(int cash) = 0;
    virtual void AddMoney(int amount) = 0;

    // The paused flag and the state letter ('p' while a screen is over the level).
    virtual bool IsPaused() const = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual char GetStateLetter() const = 0;
    // The restaurant has closed its doors for the day.
    virtual bool IsClosed() const = 0;
    // The hand's thing, -1 when the hand is empty.
    virtual int GetHeldObject() const = 0;
    // The game screen's update count, copied every tick.
    virtual int GetUpdateCount() const = 0;

    // A refused purchase: folder n twinkles and the refusal sounds.
    virtual void PlayFolderButtonSoundAt(int folder) = 0;
    virtual bool IsTutorialActive() const = 0;
    virtual void AdvanceTutorial() = 0;
    virtual void ShowSystemCursor(bool show) = 0;

    // The upgrade preview states of the level screen.
    virtual void SetUpgradeHint(bool hint, bool hintAnimation) = 0;
    virtual void SetUpgradePreview(bool preview) = 0;
    // The interior manager's upgrade buttons (1 walls, 2 floor, 3 tables): a free purchase, and
    // the hover flag that draws one highlighted behind a window.
    virtual void BuyInteriorUpgrade(int button) = 0;
    virtual void SetInteriorButtonHover(int button, bool hover) = 0;
    // The first table previews the next interior level's tables.
    virtual void StartTablePreview() = 0;
    // The first table stops previewing the next interior level and shows its own again.
    virtual void EndTablePreview() = 0;

    // Result and score: the level's smiles, its score (the served brand) and the brand total.
    virtual int GetSmiles() const = 0;
    virtual int GetLevelScore() const = 0;
    virtual int GetBrandTotal() const = 0;
    virtual void SetBrandTotal(int total) = 0;
    virtual bool IsExpertTimeKept() const = 0;
    virtual bool IsMasterTimeKept() const = 0;
    // Limits in ticks; -1 when the mode has none.
    virtual int GetExpertTimeLimit() const = 0;
    virtual int GetMasterTimeLimit() const = 0;
    // The survival level counter, already advanced by a completed level.
    virtual int GetSurvivalLevel() const = 0;
    virtual void SaveSurvivalState() = 0;
    virtual void SaveRelaxState() = 0;
    // The best result of this level among the local players.
    virtual std::string GetBestResultName() const = 0;
    virtual int GetBestResultScore() const = 0;

    // Tasks: the shown ones, the text of the n-th (from 1; "" when there is none) and the panel.
    virtual int CountOpenTasks() const = 0;
    virtual std::string GetOpenTaskText(int n) const = 0;
    // One line per shown task not yet done: its text and how far it got ("Earn money: 120 / 200").
    virtual std::vector<std::string> GetUndoneTaskLines() const = 0;
    virtual void DrawTaskPanel(Kivo::Graphics* g, int x, int y, char layout) = 0;

    // The upgrade offered in the buy window (kind letter 'a', 'f', 'i', 's' or 't', device index
    // and the pictures of the current and the next level), and the tab last under the mouse.
    struct UpgradeOffer {
        char kind = 'n';
        int index = -1;
        Kivo::SharedImageRef current, next;
    };
    struct UpgradeHover {
        char kind = 'n';
        int index = -1, level = -1;
    };
    virtual UpgradeOffer GetOfferedUpgrade() const = 0;
    virtual UpgradeHover GetHoveredUpgrade() const = 0;
    virtual int GetUpgradePrice(char kind, int index) = 0;
    virtual int GetUpgradeLevel(char kind, int index) = 0;
    // A text with one integer placeholder, and the effect in percent at a level (-1 none).
    virtual std::string GetUpgradeEffectText(char kind, int index) = 0;
    virtual int GetUpgradeEffect(char kind, int index, int level) = 0;
    virtual std::string GetUpgradeTexts(char kind, int index, int level, bool effects) = 0;
    virtual Kivo::SharedImageRef GetMoneyIcon() = 0;
    virtual void SetUpgradeHintAnimation(bool on) = 0;

    // The staff manager's hiring.
    virtual StaffHiring* Staff() = 0;

    // Stage and sound.
    virtual GameTheater::Stage& GetStage() = 0;
    // Sound effects by their sound.xml name; calls as "FadeOutMusic", "ResumeLoops".
    virtual void PlaySound(const std::string& name) = 0;
    virtual void SoundCall(const std::string& call) = 0;
    virtual void PlayMusic(int slot) = 0;
    virtual GamePlay::Profile& GetProfile() = 0;
    // The keyboard focus goes back to the game screen.
    virtual void FocusGame() = 0;
    // Screens of other folders pushed by name ("Options"); null when there is none.
    virtual Kivo::Widget* MakeScreen(const std::string& name) = 0;

protected:
    ~InGameUiHost() = default;
};
