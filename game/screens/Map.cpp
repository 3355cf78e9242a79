#include "game/screens/Map.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/play/GameManager.h"
#include "game/screens/MenuAudio.h"
#include "game/shell/GameSound.h"
#include "game/data/TInstances.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/Res.h"
#include "game/shell/WindowAnimation.h"
#include "game/screens/TMap_tutorial.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"

namespace GameScreens {

namespace {

Kivo::KivoAppBase& App() { return *Kivo::gKivoApp; }

void StopAllLoops() {
    if (GameSound* sound = TInstances::GetInstance().sound) sound->StopAllLoops();
}

Kivo::SharedImageRef MapImage(const char* name) { return App().GetSharedImage(std::string("data/images/gui/map/") + name); }

constexpr int kEscape = 27;
constexpr int kWorldMapMusic = 10;

} // namespace

Map::Map() {
    Levels_Manager& levels = Levels_Manager::GetInstance();
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    notStory = !levels.IsStoryMode();
    LoadLayout();
    LoadRivalNames();
    const MapRatingColumns& columns = levels.IsSurvivalMode() ? layout.survival : levels.IsRelaxMode() ? layout.relax : layout.story;
    ratingRows = levels.IsSurvivalMode() ? survivalRows : levels.IsRelaxMode() ? relaxRows : storyRows;
    rankX = columns.numX, scoreX = columns.scoreX, nameX = columns.listX, firstRowY = columns.listY, rowStep = columns.listDy;
    selectDx = columns.selectDx;
    points = notStory ? layout.survRelaxPoints : layout.SortedStoryPoints();
    particles = std::make_unique<ParticleManager>();
    particles->Init();
    LoadPointResults();

    brandFreezeTicks = layout.brandFreezeTicks;
    brandCalcSteps = layout.brandCalcSteps;
    brandCountActive = true;
    brandCountTicks = 0;
    brandTotal = profile.GetLevelValue("Brand");
    brandStart = brandTotal - profile.GetLevelValue("ServedBran");
    if (levels.IsReplay()) {
        stage.selectedLevel = -10;
        brandStart = profile.GetInteger("LastTotalBran", -1);
    } else if (!levels.HasReturnedFromLevel()) {
        brandStart = brandTotal;
    }
    brandShown = brandStart;
    brandShownF = static_cast<float>(brandShown);
    levels.ClearReturnedFromLevel();

    SetupRatingRows();
    SortRatingRows();
    CreateButtons();
    Resize(0, 0, App().mWidth, App().mHeight);

    static const char* const kBackgrounds[3] = {"map_bg_1", "map_bg_2", "map_bg_3"};
    for (int i = 0; i < 3; ++i) backgrounds[i] = MapImage(kBackgrounds[i]);
    uiImage = MapImage("ui"), ui2Image = MapImage("ui_2"), listImage = MapImage("list");
    headingImage = MapImage("heading");
    static const char* const kPoints[5] = {"point_incompl", "point_curr", "point_compl", "cup_s", "cup_g"};
    for (int i = 0; i < 5; ++i) pointImages[i] = MapImage(kPoints[i]);

    pageWidth = App().mWidth;
    scrollX = static_cast<float>(pageWidth);
    // From the fifth stage on the map opens on its second room.
    if (levels.GetStageOfLevel(-1) > 4) scrollX = 0, room = 1, scrollDir = -1;
    reachedRank = static_cast<int>(ratingRows.size());

    infoAnim = std::make_unique<WindowAnimation>();
    infoAnim->image = MapImage("info_window");
    infoAnim->baseX = layout.info.movingX, infoAnim->baseY = layout.info.movingY1;
    infoAnim->SetPresetDialog();
    infoMover = std::make_unique<PathMover>(2.0f, 0.02f, 25.0f);
    infoMover->Start({0, 0}, {0, 0});
    directionImage = MapImage("direction");
    infoCupImages[0] = MapImage("info_cup_s"), infoCupImages[1] = MapImage("info_cup_g");

    awardPageScrollX = 400;
    awardPageHeight = static_cast<float>(App().mHeight);
    // The rating zones: one per slot but the last in the story, one otherwise.
    const int zones = notStory ? 2 : static_cast<int>(ratingRows.size());
    for (int i = 0; i + 1 < zones; ++i) {
        const Kivo::Rect& z = layout.info.zone;
        rowZones.emplace_back(z.mX + layout.listPos.x, z.mY + layout.listPos.y + layout.info.zoneDy * i, z.mWidth, z.mHeight);
    }
    InitAwards();
    for (MapAward* a : ShelfAwards()) AwardImage(a->silhouettePath), AwardImage(a->wonPath), AwardImage(a->overlayPath);
    uiLocked = IsAwardAhead();
    if (uiLocked) DisableButtons();

    hoveredLevel = levels.GetPlayLevel();
    currentLevel = levels.GetPlayLevelClamped();
    lightBig = MapImage("light_big"), lightSmall = MapImage("light_small");
    starImage = MapImage("star_map"), coinImage = MapImage("coin_map"), selectImage = MapImage("select"), wreathImage = MapImage("wreath");
    stageOpening = levels.IsStageFirstLevel();
    pyroDelays = layout.smallPyroDelays;
}

Map::~Map() {
    RemoveAllWidgets(false, false);
}

void Map::AddedToManager(Kivo::WidgetManager* manager) {
    Widget::AddedToManager(manager);
    manager->SetFocus(this);
    GetMenuAudio().PlayMusic(kWorldMapMusic);
}

void Map::RemovedFromManager(Kivo::WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    App().DeferDelete(this);
}

void Map::Update() {
    Widget::Update();
    GetMenuAudio().Update();
    for (size_t i = 0; i < souvenirImages.size(); ++i) {
        if (++souvenirTicks[i] < layout.souvenirDelay) continue;
        souvenirTicks[i] = 0;
        const int cels = layout.souvenirCols * layout.souvenirRows;
        if (++souvenirFrames[i] >= cels) souvenirFrames[i] = 0;
    }
    if (infoTimerOn && ++infoTimer >= layout.infoGoBackDelay) infoShown = false;
    if (particles) particles->Update();
    if (awardPageDeferred) OpenAwardPage();
    if (stageFireworks) UpdateNewStageFireworks();
    if (brandCountActive && ++brandCountTicks > brandFreezeTicks) UpdateBrandCount();
    if (startRequested) {
        startRequested = false;
        OnStartClicked();
    }
    if (!notStory && !newStageCheckDone && ++newStageWaitTicks > newStageDelay) {
        newStageCheckDone = true;
        if (Levels_Manager::GetInstance().IsStageFirstLevel()) stageFireworks = true;
    }
    if (!tutorialChecked && ++tutorialWaitTicks > layout.tutorialDelay) {
        tutorialChecked = true;
        CheckTutorial();
    }
    if (!notStory && wreathPulsing) {
        wreathAlpha += wreathStep;
        if (wreathAlpha >= 256 || wreathAlpha < 0) {
            wreathAlpha = wreathAlpha < 0 ? 0 : 255;
            wreathStep = -wreathStep;
            wreathPulsing = false;
        }
    }
}

void Map::UpdateF(float frame) {
    MarkDirty();
    StepInfoWindow(frame);
    SlideRatingRows(frame);
    UpdateRoomScroll(frame);
    UpdateAwardPage(frame);
    if (particles && (room != 2 || awardPageMoving) && !wreathPulsing)
        particles->MoveAll(scrollX - static_cast<float>(App().mWidth), offsetY);
    const int dy = static_cast<int>(offsetY);
    const std::pair<Kivo::ButtonWidget*, int> followers[] = {{startButton.get(), layout.startPos.y + layout.startPicRect.mY},
                                                             {mainMenuButton.get(), layout.mainMenuPos.y + layout.big1PicRect.mY},
                                                             {awardButton.get(), layout.awardsPos.y + layout.big1PicRect.mY}};
    for (const auto& [button, buttonY] : followers)
        if (button && button->y != dy + buttonY) button->Resize(button->x, dy + buttonY, button->width, button->height);
    if (scrolling || awardPageMoving) roomButton->SetVisible(false);
    UpdateAwards(frame);
    if (particles) particles->UpdateF(frame);
    if (newStageCheckDone && stageOpening) {
        stageOpeningAlpha += stageOpeningStep;
        if (stageOpeningAlpha > 254) stageOpeningAlpha = 255, stageOpening = false;
    }
}

void Map::Draw(Kivo::Graphics* g) {
    DeferOverlay(0);
    const int y = static_cast<int>(offsetY);
    if (scrolling || awardPageMoving) {
        if (Kivo::Image* first = backgrounds[0].GetImage()) g->DrawImage(first, static_cast<int>(scrollX) - pageWidth, y);
        if (Kivo::Image* second = backgrounds[1].GetImage()) g->DrawImage(second, static_cast<int>(scrollX), y);
    } else if (awardPageState != 2 && room >= 0 && room < 2) {
        if (Kivo::Image* shown = backgrounds[room].GetImage()) g->DrawImage(shown, 0, y);
    }
    if (awardPageMoving || awardPageState == 2) {
        if (Kivo::Image* page = backgrounds[2].GetImage())
            g->DrawImage(page, static_cast<int>(scrollX) - page->GetWidth() / 2, y - page->GetHeight());
    }
    DrawStagePictures(g);
    DrawPoints(g);
    DrawModeHeading(g, y);
    if (Kivo::Image* ui = uiImage.GetImage()) g->DrawImage(ui, layout.listBgPos.x, layout.listBgPos.y + y);
    if (Kivo::Image* ui2 = ui2Image.GetImage()) g->DrawImage(ui2, layout.ui2Pos.x, layout.ui2Pos.y + y);
    if (Kivo::Image* list = listImage.GetImage()) g->DrawImage(list, layout.listPos.x, layout.listPos.y + y);
    g->SetColor(Kivo::Color(255, 255, 255));
    DrawRatingTitle(g, y);
    DrawRatingRows(g);
    DrawRatingLegend(g, y);
    DrawRoomLabel(g);
    DrawAwardPage(g);
    if (InfoWindowDrawn()) {
        // Under the window, so the glow never hides the stars of its band.
        DrawWreath(g);
        infoAnim->Draw(g, -1, 0, 0);
        DrawInfoWindowText(g);
        DrawInfoArrow(g);
    }
    if (particles) particles->Draw(g);
}

void Map::DrawOverlay(Kivo::Graphics* g) { DrawCelebration(g); }

bool Map::InfoWindowDrawn() const { return infoAnimating && (celebratePhase == 0 || celebratePhase > 7); }

// The rating panel's title, centred in the band at the top of its picture.
void Map::DrawRatingTitle(Kivo::Graphics* g, int y) {
    const Kivo::Image* ui = uiImage.GetImage();
    if (!ui || !Res::FONT_ARIAL_18) return;
    Kivo::GraphicsStateScope scope(*g);
    g->SetFont(Res::FONT_ARIAL_18);
    g->SetColor(Kivo::Color(255, 255, 255));
    const int bandMiddle = layout.listBgPos.y + y + kRatingBandTop + kRatingBandHeight / 2;
    g->WriteString(App().GetString("IDS_MAP_RATING_TITLE"), layout.listBgPos.x + ui->GetWidth() / 2,
                   bandMiddle + Res::FONT_ARIAL_18->GetAscent() / 2 - 1, -1, 0);
}

// Under the rows, a star, what the rows' scores count and the player's own figure, which
// climbs with the player's row.
void Map::DrawRatingLegend(Kivo::Graphics* g, int y) {
    Kivo::Font* font = Res::FONT_ARIAL_11;
    Kivo::Image* star = ScoreIcon();
    const MapPoint2 at = layout.listLegendPos;
    if (!font || !star || (at.x == 0 && at.y == 0)) return;
    Kivo::GraphicsStateScope scope(*g);
    // Survival's and relax's rows rank the money a day reached, the story's the brand.
    const std::string text =
        App().GetString(notStory ? "IDS_MAP_RATING_STARS_MONEY" : "IDS_MAP_RATING_STARS") + ": " + std::to_string(brandShown);
    const int gap = 4, width = star->GetWidth() + gap + font->StringWidth(text);
    const int left = at.x - width / 2, baseline = at.y + y;
    g->DrawImage(star, left, baseline - 21);
    g->SetFont(font);
    g->SetColor(Kivo::Color(255, 255, 255));
    g->DrawString(text, left + star->GetWidth() + gap, baseline);
}

// The room button is a bare arrow: its name, in the other buttons' label font, says where it leads.
void Map::DrawRoomLabel(Kivo::Graphics* g) {
    Kivo::Font* font = Res::FONT_ARIAL_GOLD_NUMS_SMALL;
    if (!roomButton || !roomButton->visible || !font) return;
    const int shown = room < 0 || room > 2 ? 0 : room;
    const std::string text = App().GetString(Kivo::FormatToString("IDS_MAP_BTTN_Room_%d", shown + 1));
    if (text.empty()) return;
    Kivo::GraphicsStateScope scope(*g);
    g->SetFont(font);
    g->SetColor(Kivo::Color(255, 255, 255));
    const MapPoint2 at = layout.roomLabelOffset[shown];
    const int x = roomButton->x + at.x, justify = layout.roomLabelJustify[shown], width = font->StringWidth(text);
    g->DrawString(text, justify < 0 ? x : justify > 0 ? x - width : x - width / 2, roomButton->y + at.y);
}

// A band over the rooms, in the window title's look, names the mode the map shows.
void Map::DrawModeHeading(Kivo::Graphics* g, int y) {
    Kivo::Image* band = headingImage.GetImage();
    if (!band || !Res::FONT_ARIAL_20) return;
    Kivo::GraphicsStateScope scope(*g);
    const int centreX = layout.listBgPos.x / 2, top = y + kHeadingTop;
    g->DrawImage(band, centreX - band->GetWidth() / 2, top);
    g->SetFont(Res::FONT_ARIAL_20);
    g->SetColor(Kivo::Color(255, 255, 255));
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const char* title = !notStory ? "IDS_MAP_TITLE_STORY" : levels.IsSurvivalMode() ? "IDS_MAP_TITLE_SURVIVAL" : "IDS_MAP_TITLE_RELAX";
    g->WriteString(App().GetString(title), centreX,
                   top + band->GetHeight() / 2 + Res::FONT_ARIAL_20->GetAscent() / 2 - 2, -1, 0);
}

void Map::KeyDown(int key) {
    // Enter starts a level only under debug keys, which the game never turns on.
    if (key == kEscape) ButtonDepress(MainMenuButton);
}

void Map::MouseMove(int x, int y) {
    if (awardPageState == 2) {
        OnAwardPageHover(x, y);
        return;
    }
    if (awardPageMoving) return;
    HoverLevelPoint(x, y);
    HoverRatingZones(x, y);
}

void Map::MouseDown(int, int, int) {
    if (App().mCustomCursorsEnabled) App().SetCursor(4);
    if (hoveredLevel != -1 && pointHovered && !uiLocked) {
        GameTheater::Stage::GetInstance().selectedLevel = hoveredLevel;
        startRequested = true;
    }
}

void Map::MouseUp(int, int, int) {
    if (App().mCustomCursorsEnabled) App().SetCursor(0);
}

void Map::ButtonDepress(int id) {
    GetMenuAudio().PlaySound(SoundId::Button_Click);
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    switch (id) {
    case MainMenuButton:
        GetMenuAudio().FadeOutMusic();
        StopAllLoops();
        leaving = true;
        stage.PopTo("MainMenu", 0, GameTheater::Stage::DefaultTransition);
        break;
    case StartButton: {
        StopAllLoops();
        int reached = Levels_Manager::GetInstance().ClampReachedLevel(GamePlay::Profile::GetInstance().GetInteger("Level", 1));
        int level = notStory ? ModeStartLevel() : reached;
        if (lastStoryLevel < level) level = reached = lastStoryLevel;
        stage.selectedLevel = level;
        // The best result of the point before the reached level; none where that point is missing.
        const int index = reached - 1;
        const bool known = index >= 0 && index < static_cast<int>(points.size());
        infoBestScore = known ? points[index].bestScore : -1;
        infoBestName = known ? points[index].bestName : std::string();
        startRequested = true;
        break;
    }
    case RoomButton:
        if (awardPageState == 2) {
            // Back from the award page: the slide up ends by switching to the room to return to.
            infoTimer = layout.infoGoBackDelay;
            awardPageMoving = true;
            room = Levels_Manager::GetInstance().GetStageOfLevel(-1) > 4 ? 0 : 1;
            awardsVisible = false;
            break;
        }
        scrolling = true;
        room = 1 - room;
        scrollDir = 1 - 2 * room;
        roomButton->SetVisible(false);
        break;
    case AwardButton:
        OpenAwardPage();
        break;
    default:
        break;
    }
}

void Map::ButtonMouseEnter(int) {
    GetMenuAudio().PlaySound(SoundId::Button_Over);
}

void Map::OnActorClosed(std::string name, int code) {
    if (manager) manager->SetFocus(this);
    if (code == -2 || name == "Award") return;
    if (name == "Sure" && code == 12) StartSelectedLevel();
    if (name == "Tutorial" && code == -1) OnTutorialClosed(0);
    if (name == "Tutorial" && code == 12) OnTutorialClosed(1);
}

void Map::UpdateNewStageFireworks() {
    const int s = Levels_Manager::GetInstance().GetStageOfLevel(-1);
    // A stage without a picture has nowhere to celebrate.
    if (s < 1 || s > static_cast<int>(layout.stagePositions.size())) return;
    const MapPoint2& picture = layout.stagePositions[s - 1];
    const int x = picture.x + (s - 1 >= 4 ? App().mWidth : 0), y = picture.y;
    if (!fireworksStarted) {
        GetMenuAudio().PlaySound(SoundId::Map_New_Stage);
        fireworksStarted = true;
        if (particles)
            particles->StartEffect(12, static_cast<float>(layout.bigPyroOffset.x + x),
                                   static_cast<float>(layout.bigPyroOffset.y + y), 999999);
    }
    ++fireworksTicks;
    for (size_t i = 0; i < pyroDelays.size() && i < layout.smallPyroOffsets.size(); ++i) {
        if (pyroDelays[i] == -1 || pyroDelays[i] * 100 > fireworksTicks) continue;
        pyroDelays[i] = -1;
        if (particles && !(room == 2 && !awardPageMoving))
            particles->StartEffect(13, static_cast<float>(layout.smallPyroOffsets[i].x + x),
                                   static_cast<float>(layout.smallPyroOffsets[i].y + y), 999999);
    }
}

void Map::CheckTutorial() {
    if (GamePlay::Profile::GetInstance().GetInteger("MAP_Tutor_enabled", 0) == 0) ShowTutorialStep();
}

void Map::ShowTutorialStep() {
    infoShown = false;
    // A layout whose steps all have OK ends the tutorial once they have run out.
    if (tutorialStep >= static_cast<int>(TMap_tutorial::LoadSteps().size())) {
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        profile.SetInteger("MAP_Tutor_enabled", 1);
        profile.SaveUser();
        return;
    }
    GameTheater::Stage::GetInstance().Push("Tutorial", new TMap_tutorial(tutorialStep, this), this, false,
                                            GameTheater::Stage::NoTransition);
}

void Map::OnTutorialClosed(int mode) {
    if (mode == 1) {
        tutorialWaitTicks = 0;
        tutorialChecked = false;
        NextTutorialStep();
        return;
    }
    tutorialChecked = true;
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    profile.SetInteger("MAP_Tutor_enabled", 1);
    profile.SaveUser();
    // The click that closed the window lands on the map.
    MouseMove(tutorialClickX, tutorialClickY);
    MouseDown(tutorialClickX, tutorialClickY, 1);
}

void Map::OnStartClicked() {
    if (!brandCountActive || notStory) {
        StartSelectedLevel();
        return;
    }
    // The count-up hurries to its end first.
    brandCalcSteps = 20;
    brandCountTicks = brandFreezeTicks;
    startRequested = true;
}

void Map::DisableButtons() {
    for (Kivo::ButtonWidget* b : {mainMenuButton.get(), startButton.get(), roomButton.get(), awardButton.get()})
        if (b) b->SetDisabled(true);
}

void Map::EnableButtons() {
    for (Kivo::ButtonWidget* b : {mainMenuButton.get(), startButton.get(), roomButton.get(), awardButton.get()})
        if (b) b->SetDisabled(false);
}

void Map::StartSelectedLevel() {
    StopAllLoops();
    leaving = true;
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    if (GameManager* manager = stage.gameManager) {
        manager->bestResultName = infoBestName;
        manager->bestResultScore = infoBestScore;
    }
    stage.Pop(2, GameTheater::Stage::NoTransition);
}

} // namespace GameScreens
