#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/Widget.h"
#include "game/shell/PathMover.h"
#include "game/screens/MapLayout.h"
#include "game/shell/StageListener.h"

namespace Kivo {
class ButtonWidget;
class Font;
class Image;
} // namespace Kivo

class ParticleManager;
class WindowAnimation;

namespace GameScreens {

// The world map between levels: two rooms of stage pictures and level points.
// A click on a reachable point or the start button chooses the level and pops
// the map with 2 (the game manager then loads it); the main-menu button and
// Escape pop back to "MainMenu" with 0.
class Map : public Kivo::Widget, public Kivo::ButtonListener, public GameTheater::StageListener {
public:
    enum ButtonId { MainMenuButton = 0, StartButton = 1, RoomButton = 2, AwardButton = 3 };
    enum Look { Locked = 0, Current = 1, Complete = 2, SilverCup = 3, GoldCup = 4 };

    Map();
    ~Map() override;

    void AddedToManager(Kivo::WidgetManager* manager) override;
    void RemovedFromManager(Kivo::WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float frame) override;
    void Draw(Kivo::Graphics* g) override;
    // Where the band of the rating panel's picture lies in it (data/art/map.xml, ui.png).
    static constexpr int kRatingBandTop = 4, kRatingBandHeight = 40;
    static constexpr int kHeadingTop = 8; // the survival and relax heading's band, below the screen's top
    void DrawRatingTitle(Kivo::Graphics* g, int y);
    void DrawModeHeading(Kivo::Graphics* g, int y);
    void DrawOverlay(Kivo::Graphics* g) override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void OnActorClosed(std::string name, int code) override;

    // The name as the rating row shows it: whole when it fits in room pixels, else cut
    // and ended with "...".
    static std::string FitName(Kivo::Font& font, const std::string& name, int room);

    // Layout and rooms.
    void LoadLayout();
    void CreateButtons();
    void UpdateRoomScroll(float dt);
    int PointPageOffsetX(int index) const;
    // Points and stage pictures.
    int LookOf(int index) const;
    bool IsPointDrawn(int index) const;
    int SelectableCount() const;
    // Survival's and relax's level that Start plays: the stage chosen, else the last selectable.
    int ModeStartLevel() const;
    void HoverLevelPoint(int x, int y);
    void DrawPoints(Kivo::Graphics* g);
    void DrawStagePictures(Kivo::Graphics* g);
    void DrawCel(Kivo::Graphics* g, Kivo::Image* image, int x, int y, int cel) const;
    int ReachedStageIndex() const;
    // Starting a level.
    void OnStartClicked();
    void StartSelectedLevel();
    void DisableButtons();
    void EnableButtons();

    // Rating.
    void LoadRivalNames();
    void CollectPlayerResults();
    void LoadPointResults();
    void SetupRatingRows();
    void SortRatingRows();
    void UpdateBrandCount();
    void SlideRatingRows(float dt);
    void DrawRatingRows(Kivo::Graphics* g);
    void DrawRatingLegend(Kivo::Graphics* g, int y);
    // The story ranks brand (a star); survival and relax rank money (a coin, or the star without one).
    Kivo::Image* ScoreIcon() const {
        Kivo::Image* coin = notStory ? coinImage.GetImage() : nullptr;
        return coin ? coin : starImage.GetImage();
    }
    void DrawRoomLabel(Kivo::Graphics* g);
    int PlayerRow() const;

    // Awards.
    std::vector<MapAward>& ModeAwards();
    const std::vector<MapAward>& ModeAwards() const;
    std::vector<MapAward*> ShelfAwards();
    void InitAwards();
    void LoadAwardStates();
    void SaveAwardStates();
    bool IsAwardAhead() const;
    void UpdateAwards(float dt);
    void GrantAward(int index);
    void ClearModeCups(const std::string& text);
    void UpdateCelebration();
    void OpenAwardPage();
    void UpdateAwardPage(float dt);
    void DrawAwardPage(Kivo::Graphics* g);
    void OnAwardPageHover(int x, int y);
    int FindAwardOfRank(int rank) const;
    void DrawCelebration(Kivo::Graphics* g);
    void DrawWreath(Kivo::Graphics* g);
    // The info window shows (not during a celebration's flights).
    bool InfoWindowDrawn() const;
    Kivo::Image* AwardImage(const std::string& path);

    // Info windows.
    void ShowAwardInfo(int index);
    void ShowAwardHint(int index);
    void DrawInfoWindowText(Kivo::Graphics* g);
    void DrawInfoArrow(Kivo::Graphics* g);
    void MoveInfoWindow(float dt);
    void StepInfoWindow(float dt);
    bool InfoKindChanged();
    bool IsInfoWindowFar() const;
    void HoverRatingZones(int x, int y);
    void PlaceInfoAt(const char* picture);

    // Tutorial.
    void CheckTutorial();
    void ShowTutorialStep();
    void NextTutorialStep() { ++tutorialStep; }
    void OnTutorialClosed(int mode);
    int tutorialWaitTicks = 0, tutorialStep = 0;
    bool tutorialChecked = false;
    int tutorialClickX = -1, tutorialClickY = -1;

    MapLayout layout;
    bool notStory = false;
    bool storyComplete = false;
    int lastStoryLevel = 0;
    int currentLevel = 1;
    std::vector<MapPoint> points;

    std::unique_ptr<Kivo::ButtonWidget> mainMenuButton, startButton, roomButton;
    Kivo::SharedImageRef backgrounds[3];
    Kivo::SharedImageRef pointImages[5]; // by look
    std::vector<Kivo::SharedImageRef> souvenirImages, souvenirLockedImages;
    std::vector<int> souvenirFrames, souvenirTicks;

    // Rooms: scrollX runs between 0 (room 1) and pageWidth (room 0).
    float scrollX = 0, scrollSpeed = 6.0f, offsetY = 0;
    int pageWidth = 0, room = 0, scrollDir = 1;
    bool scrolling = false;

    // Stage opening fade of a stage just reached.
    bool stageOpening = false;
    int stageOpeningAlpha = 0, stageOpeningStep = 2;
    // The one check, early in a story visit, whether the level opened a new stage: then fireworks.
    bool newStageCheckDone = false, stageFireworks = false, fireworksStarted = false;
    int newStageWaitTicks = 0, newStageDelay = 50, fireworksTicks = 0;
    std::vector<double> pyroDelays; // seconds; -1 once started
    void UpdateNewStageFireworks();

    int hoveredLevel = -1;
    bool pointHovered = false;
    bool startRequested = false;
    bool leaving = false;
    std::string infoBestName;
    int infoBestScore = -1;

    std::unique_ptr<ParticleManager> particles;
    std::unique_ptr<Kivo::ButtonWidget> awardButton;
    Kivo::SharedImageRef playImages[3]; // the start button holds plain pointers: these keep its pictures alive
    Kivo::SharedImageRef headingImage; // the band the mode's heading stands on
    Kivo::SharedImageRef uiImage, ui2Image, listImage, starImage, coinImage, selectImage, wreathImage, lightBig, lightSmall;

    // Rating rows of the shown mode and the rivals of each mode.
    std::vector<RatingEntry> ratingRows, storyRows, survivalRows, relaxRows;
    int rankX = 0, scoreX = 0, nameX = 0, firstRowY = 0, rowStep = 0, selectDx = -13;
    bool rowsMoving = false, lineUpSoundPlayed = false, scoreLoopOn = false;
    std::vector<Kivo::Rect> rowZones;

    // Brand (story) or money (survival, relax) count-up.
    bool brandCountActive = true;
    int brandCountTicks = 0, brandFreezeTicks = 0, brandCalcSteps = 1;
    int brandTotal = 0, brandStart = 0, brandShown = 0;
    float brandShownF = 0;
    int reachedRank = 0;

    // All local players' results.
    std::vector<std::string> playerNames;
    std::vector<int> playerSurvivalMoney, playerRelaxMoney, bestServedBrand, bestPlayerIndex;

    // Awards and their celebration.
    std::vector<MapAward> storyAwards, topAwards, storyCompleteAwards, survivalCups, relaxCups;
    struct FlyingIcon {
        std::unique_ptr<PathMover> mover;
        int award = 0; // index in the mode's list; -5 for the flight to the award page
        bool moving = true;
        int effect = -1;
    };
    std::vector<FlyingIcon> flyingIcons;
    bool iconsFlying = false, awardGranted = false, awardEffectsRunning = false, uiLocked = false;
    float iconTargetX = 0, iconTargetY = 0;
    int celebratePhase = 0, celebratedAward = -1;
    int awardPageState = -1;
    bool awardPageMoving = false, awardPageDeferred = false, awardsVisible = false;
    float awardPageScrollX = 400, awardPageHeight = 600, slideSpeed = 12.0f;
    int shadowAlpha = 255;
    float lightScale = 0, lightScaleMax = 1.0f, lightScaleMaxTurned = 6.0f, lightScaleStep = 0.07f;
    float lightAngle = 0, lightAngleMin = -3.14159265f, lightAngleStep = -0.02f;
    int lightTicks = 0, lightTickDelay = 1;
    float smallLightScale = 0, smallLightScaleMax = 2.0f, smallLightScaleStep = 0.07f;
    bool wreathPulsing = false;
    int wreathAlpha = 0, wreathStep = 2, wreathX = 144, wreathY = 311;
    std::vector<std::pair<std::string, Kivo::SharedImageRef>> awardImages;

    // The info window beside a hovered point, rating zone or award.
    std::unique_ptr<WindowAnimation> infoAnim;
    std::unique_ptr<PathMover> infoMover;
    bool infoShown = false, infoTimerOn = false, infoAnimating = false, infoShowsHint = false;
    int infoTimer = 0, infoIndex = -1, awardInfoIndex = -1, lastAwardInfoIndex = -1;
    char infoKind = 0, lastInfoKind = 0;
    int infoX = -1, infoY = -1, infoTargetX = 0, infoTargetY = 0, infoArrowSide = 1;
    int infoLevel = -1, infoTime = -1, infoServedBrand = 1, infoSmiles = 0, infoMaxSmiles = 0, infoCupKind = 0;
    bool levelPointHit = false;
    Kivo::SharedImageRef directionImage, infoCupImages[2];
};

} // namespace GameScreens
