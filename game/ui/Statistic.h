#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class DialogButton;
class Font;
}
class BackgroundDimmer;
class InGameUiHost;
class ParticleManager;
class SettingsLayout;
class WindowAnimation;

// One score item of a story result: a number or a picture, revealed in turn.
struct StatisticItem {
    enum Kind { Text = 0, Picture = 1 };
    int kind = Text;
    std::unique_ptr<WindowAnimation> animation;
    Kivo::Font* font = nullptr;
    std::string text;
    int x = 0, y = 0;
    bool numeric = false;
    int group = -1;
    const int* value = nullptr;
    bool sparkle = false;
    bool bigEffect = false;
    StatisticItem();
    ~StatisticItem();
    void Draw(Kivo::Graphics* g, int originX, int originY, int alpha) const;
};

// A hover zone of the intro and where its info window opens.
struct IntroZone {
    int x = 0, y = 0, wid = 0, hei = 0, id = 0, windX = 0, windY = 0, task = 0;
};

// Laid over the level before play (the intro: tasks, time limits, score values,
// best result) and after it (the result with its score items, cup and count-up
// of the brand total, or the completion or time-up text). Which one is decided
// by the level's result letter; it closes by popping itself with the code the
// level continues with.
class Statistic : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    explicit Statistic(InGameUiHost& host);
    ~Statistic() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float fraction) override;
    void Draw(Kivo::Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    void StepTotalCountUp();
    void HoverIntroZones(int x, int y);
    void Close();
    // The code the screen pops with, and its transition.
    int CloseCode() const;
    // Whether the second button is offered beside the first.
    bool TwoButtons() const;
    // The text id of a survival or relax result, or of a loss; empty for the intro and the story.
    const char* ResultText() const;
    // What a lost level's window says: why it was lost, where the rules say so, and the
    // tasks left undone with how far each got.
    std::string LostText() const;

    InGameUiHost& host;
    char letter = 'i';
    int baseX = 0, baseY = 0;
    int introX = 0, introY = 0;
    int introOkX = 0, introOkY = 0, winOkX = 0, winOkY = 0;
    int loseOkX = 0, loseOkY = 0, loseReplayX = 0, loseReplayY = 0;
    std::unique_ptr<Kivo::DialogButton> button0, button1;
    Kivo::Rect buttonCell, buttonPlacement;
    std::unique_ptr<WindowAnimation> panel;
    bool replayPressed = false;
    int finalOffset = 0;
    Kivo::SharedImageRef smilePic, galPic, starMiniPic, starsPic, goldCupPic, silverCupPic, noCupPic;
    // "Settings/Statistic/Win" places.
    struct {
        int icoX = 0, icoY = 0, starX = 0, starY = 0, valueX = 0, valueY = 0;
    } score;
    struct {
        int x = 0, y = 0, starX = 0, starY = 0, valueX = 0, valueY = 0, textX = 0, textY = 0;
    } smileLayout;
    struct {
        int x = 0, y = 0, starX = 0, starY = 0, valueX = 0, valueY = 0;
    } total;
    struct {
        int x = 0, y = 0, valueX = 0, valueY = 0;
    } time;
    struct {
        int starX = 0, starY = 0, valueX = 0, valueY = 0;
    } levelRowLayout; // the row of this level's score, above the brand total
    int trophyX = 0, trophyY = 0;
    int labelX = 0, noCupX = 0; // the score rows' labels, and where "no cup" stands in the cup's place
    int noCupY = 0, noCupPicY = 0; // the "no cup" line under the empty cup's picture (its top)
    int pointsTitleX = 0, pointsTitleY = 0; // the heading over the points' stars
    struct {
        int mainX = 0, mainY = 0;
        Kivo::Rect text;
        int levelNumX = 0, levelNumY = 0, winX = 0, winY = 0;
        int loseOkX = 0, loseOkY = 0, loseReplayX = 0, loseReplayY = 0;
    } survival;
    std::vector<std::unique_ptr<StatisticItem>> items;
    int baseScore = 0, smilesScore = 0, timeBonus = 0, levelScore = 0, smiles = 0;
    bool countUp = false;
    int shownTotal = 0, targetTotal = 0;
    bool particlesOn = false;
    std::unique_ptr<ParticleManager> particles;
    std::vector<bool> reveal;
    std::unique_ptr<BackgroundDimmer> dimmer;
    std::vector<IntroZone> zones;
    int hoveredZone = -1, lastHoveredZone = -1;
    std::unique_ptr<WindowAnimation> infoWindow;
    bool infoShown = false, hovering = false;
    Kivo::SharedImageRef bestStar;
    std::unique_ptr<WindowAnimation> trophy; // prepared, drawn by nothing

private:
    void LoadLayout();
    void PlacePanel();
    void CreateButtons();
    void ComputeScores();
    void BuildScoreItems();
    void SetupButtonsForResult();
    void PlaceButtons(int sx, int oy);
    void RevealStep(float fraction, int drift);
    void DrawIntro(Kivo::Graphics* g, int drift);
    void DrawStoryResult(Kivo::Graphics* g, int drift);
    void DrawModeResult(Kivo::Graphics* g, int drift, const std::string& text, bool title, bool fixedBox);
    void DrawTitle(Kivo::Graphics* g, int px, int py, bool result);
    void DrawRowLabels(Kivo::Graphics* g, int x0, int y0, int alpha);
    void DrawBestResult(Kivo::Graphics* g, int drift, const std::string& name, int value);
    void DrawZoneInfo(Kivo::Graphics* g, int zone);
    int Drift() const;
};
