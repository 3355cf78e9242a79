#include "game/ui/Statistic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "game/shell/BackgroundDimmer.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/Res.h"
#include "game/shell/Stage.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/InGameUiHost.h"
#include "game/ui/SettingsLayout.h"

namespace {

constexpr int kEnter = 13, kEscape = 27;

std::string Str(const char* id) { return Kivo::gKivoApp->GetString(id); }

std::string Clock(int ticks) {
    const int minutes = ticks / 6000;
    const int seconds = ticks / 100 - minutes * 60;
    char text[32];
    std::snprintf(text, sizeof text, "%0*d:%0*d", 2, minutes, 2, seconds);
    return text;
}

void Write(Kivo::Graphics* g, Kivo::Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    g->SetFont(font);
    g->WriteString(text, x, y, -1, 0);
}

void WriteWrapped(Kivo::Graphics* g, Kivo::Font* font, const std::string& text, Kivo::Rect box) {
    if (!font) return;
    g->SetFont(font);
    box.mY += (box.mHeight - g->GetWordWrappedHeight(box.mWidth, text)) / 2;
    g->WriteWordWrapped(box, text, -1, 0);
}

// The days survived written where the text holds "%d", else after it.
std::string DayTitle(std::string text, int days) {
    const size_t at = text.find("%d");
    if (at == std::string::npos) return text + " " + std::to_string(days);
    return text.replace(at, 2, std::to_string(days));
}

int ImageWidth(const Kivo::SharedImageRef& ref) {
    const Kivo::Image* image = ref.ToImage();
    return image ? image->GetWidth() : 0;
}

int ImageHeight(const Kivo::SharedImageRef& ref) {
    const Kivo::Image* image = ref.ToImage();
    return image ? image->GetHeight() : 0;
}

} // namespace

StatisticItem::StatisticItem() = default;
StatisticItem::~StatisticItem() = default;

void StatisticItem::Draw(Kivo::Graphics* g, int originX, int originY, int alpha) const {
    const int a = std::min(animation ? animation->GetAlpha() : 0, alpha);
    g->SetColor(Kivo::Color(255, 255, 255, a));
    if (kind == Text) {
        Write(g, font, numeric && value ? std::to_string(*value) : text, originX + x, originY + y);
    } else if (animation) {
        animation->Draw(g, a, originX, originY);
    }
}

Statistic::Statistic(InGameUiHost& host) : host(host), letter(host.GetStateLetter()) {
    LoadLayout();
    CreateButtons();
    Resize(0, 0, Kivo::gKivoApp->mWidth, Kivo::gKivoApp->mHeight);
    particles = std::make_unique<ParticleManager>();
    particles->Init();
    panel = std::make_unique<WindowAnimation>();
    panel->image = Kivo::gKivoApp->GetSharedImage("data/images/gui/statistic/tasks");
    panel->baseX = baseX, panel->baseY = baseY;
    panel->SetPresetDialog();
    const auto& offsets = panel->active[WindowAnimation::OffsetY].targets;
    finalOffset = offsets.empty() ? 0 : int(offsets.back());
    PlacePanel();
    ComputeScores();
    const auto picture = [](const char* name) {
        return Kivo::gKivoApp->GetSharedImage(std::string("data/images/gui/statistic/") + name);
    };
    smilePic = picture("smile"), galPic = picture("gal"), starMiniPic = picture("star_mini");
    starsPic = picture("stars"), goldCupPic = picture("gold_cup"), silverCupPic = picture("silver_cup");
    noCupPic = picture("no_cup");
    BuildScoreItems();
    reveal.assign(items.size() + 1, false);
    reveal[0] = true;
    dimmer = std::make_unique<BackgroundDimmer>(0, 0, 0, 0, 15);
    infoWindow = std::make_unique<WindowAnimation>();
    infoWindow->image = Kivo::gKivoApp->GetSharedImage("data/images/gui/map/stat_infowindow");
    infoWindow->baseX = infoWindow->baseY = -1;
    infoWindow->SetPresetDialog();
    bestStar = Kivo::gKivoApp->GetSharedImage("data/images/gui/map/star_map");
    // The zones of the tasks the level does not show go.
    for (int drop = 5 - host.CountOpenTasks(); drop > 0 && !zones.empty(); --drop) zones.pop_back();
    trophy = std::make_unique<WindowAnimation>();
    trophy->image = Kivo::gKivoApp->GetSharedImage(letter == 'G' ? "data/images/gfx/ui/trophy_expert"
                                                                 : "data/images/gfx/ui/trophy_master");
    trophy->SetPresetPopB();
    trophy->baseX = baseX + trophyX, trophy->baseY = baseY + trophyY;
}

Statistic::~Statistic() { RemoveAllWidgets(false, false); }

// The panel's picture and place follow the letter and the mode, which stay for the
// screen's life. They are set once, not by each draw: the smooth update places the
// buttons from them, and that must not depend on how many frames were drawn.
void Statistic::PlacePanel() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const char* picture = "data/images/gui/map/start_level";
    int x = survival.mainX, y = survival.mainY;
    if (letter == 'i') {
        picture = "data/images/gui/statistic/tasks", x = introX, y = introY;
    } else if (letter == 'l') {
        picture = "data/images/gui/map/level_lose";
    } else if (levels.IsStoryMode()) {
        picture = "data/images/gui/statistic/statistics", x = baseX, y = baseY;
    }
    panel->image = Kivo::gKivoApp->GetSharedImage(picture);
    panel->baseX = x, panel->baseY = y;
}

void Statistic::LoadLayout() {
    SettingsLayout l;
    const auto get = [&](const char* section, const char* element, const char* name) { return l.Get(section, element, name); };
    const char* win = "Settings/Statistic/Win";
    const char* buttons = "Settings/Statistic/Intro/Button";
    baseX = get("Settings", "Statistic", "x"), baseY = get("Settings", "Statistic", "y");
    buttonCell = Kivo::Rect(get("Settings/Buttons", "Big_1", "pic_x"), get("Settings/Buttons", "Big_1", "pic_y"),
                            get("Settings/Buttons", "Big_1", "pic_wid"), get("Settings/Buttons", "Big_1", "pic_hei"));
    buttonPlacement = buttonCell;
    introX = get("Settings/Statistic/Intro", "XY", "x"), introY = get("Settings/Statistic/Intro", "XY", "y");
    for (const auto& element : l.ElementsIn("Settings/Statistic/Intro/Zones")) {
        const auto& name = element.first;
        const auto& a = element.second;
        if (name.find("Zone_") == std::string::npos) continue;
        const auto v = [&a](const char* key) {
            auto found = a.find(key);
            return found == a.end() ? 0 : found->second;
        };
        zones.push_back({v("x"), v("y"), v("wid"), v("hei"), v("id"), v("wind_x"), v("wind_y"), v("task")});
    }
    score = {get(win, "Score", "ico_x"), get(win, "Score", "ico_y"), get(win, "Score", "star_x"),
             get(win, "Score", "star_y"), get(win, "Score", "value_x"), get(win, "Score", "value_y")};
    smileLayout = {get(win, "Smiles", "x"),       get(win, "Smiles", "y"),        get(win, "Smiles", "star_x"),
                   get(win, "Smiles", "star_y"),  get(win, "Smiles", "value_x"),  get(win, "Smiles", "value_y"),
                   get(win, "Smiles", "text_X1_x"), get(win, "Smiles", "text_X1_y")};
    total = {get(win, "Total_score", "x"),      get(win, "Total_score", "y"),       get(win, "Total_score", "star_x"),
             get(win, "Total_score", "star_y"), get(win, "Total_score", "value_x"), get(win, "Total_score", "value_y")};
    time = {get(win, "Time", "x"), get(win, "Time", "y"), get(win, "Time", "value_x"), get(win, "Time", "value_y")};
    trophyX = get(win, "Trophy", "x"), trophyY = get(win, "Trophy", "y");
    labelX = get(win, "Labels", "x"), noCupX = get(win, "Labels", "no_cup_x");
    noCupY = get(win, "Labels", "no_cup_y"), noCupPicY = get(win, "Labels", "no_cup_pic_y");
    pointsTitleX = get(win, "Labels", "points_x"), pointsTitleY = get(win, "Labels", "points_y");
    levelRowLayout = {get(win, "Level_score", "star_x"), get(win, "Level_score", "star_y"), get(win, "Level_score", "value_x"),
                      get(win, "Level_score", "value_y")};
    const auto s = [&](const char* name) { return get(win, "Survival", name); };
    survival.mainX = s("main_x"), survival.mainY = s("main_y");
    survival.text = Kivo::Rect(s("text_x"), s("text_y"), s("text_wid"), s("text_hei"));
    survival.levelNumX = s("level_num_c_x"), survival.levelNumY = s("level_num_c_y");
    survival.winX = s("win_bttn_x"), survival.winY = s("win_bttn_y");
    survival.loseOkX = s("lose_ok_bttn_x"), survival.loseOkY = s("lose_ok_bttn_y");
    survival.loseReplayX = s("lose_replay_bttn_x"), survival.loseReplayY = s("lose_replay_bttn_y");
    introOkX = get(buttons, "Intro", "task_ok_x"), introOkY = get(buttons, "Intro", "task_ok_y");
    winOkX = get(buttons, "Win", "ok_x"), winOkY = get(buttons, "Win", "ok_y");
    loseOkX = get(buttons, "Lose", "ok_x"), loseOkY = get(buttons, "Lose", "ok_y");
    loseReplayX = get(buttons, "Lose", "replay_x"), loseReplayY = get(buttons, "Lose", "replay_y");
}

void Statistic::CreateButtons() {
    static const int colours[2][3] = {{255, 255, 255}, {251, 194, 255}};
    for (int id = 0; id < 2; ++id) {
        auto button = std::make_unique<Kivo::DialogButton>(Res::IMAGE_BUTTON_BIG_1, id, this);
        if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) button->SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        button->label = Str(id == 0 ? "IDS_OK" : "IDS_STATISTIC_BTTN_REPLAY");
        button->SetColorsRgb(colours, 2);
        button->buttonImage = Res::IMAGE_BUTTON_BIG_0;
        button->overImage = button->downImage = Res::IMAGE_BUTTON_BIG_1;
        button->normalRect = button->overRect = button->downRect = buttonCell;
        button->doFinger = true;
        AddWidget(button.get());
        (id == 0 ? button0 : button1) = std::move(button);
    }
}

void Statistic::ComputeScores() {
    const LevelRow& row = host.Params().levelRow;
    smiles = host.GetSmiles();
    baseScore = row.baseBrand;
    smilesScore = row.brandPerSmile * smiles;
    timeBonus = host.IsExpertTimeKept() ? row.expertBonus : host.IsMasterTimeKept() ? row.masterBonus : 0;
    levelScore = baseScore + smilesScore + timeBonus;
    countUp = false;
    shownTotal = host.GetBrandTotal() - levelScore;
    targetTotal = host.GetBrandTotal();
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (letter == 'i' || !levels.IsReplay()) return;
    char key[32];
    std::snprintf(key, sizeof key, "ServedBran_%0*d", 2, levels.GetPlayLevel());
    // A level never stored counts as 0; only a better replay raises the total.
    const int stored = std::max(0, host.GetProfile().GetInteger(key, 0));
    const int difference = host.GetLevelScore() - stored;
    if (difference > 0) {
        host.SetBrandTotal(host.GetBrandTotal() + difference);
        shownTotal = host.GetBrandTotal() - difference;
    } else {
        shownTotal = host.GetBrandTotal();
    }
    targetTotal = host.GetBrandTotal();
}

void Statistic::BuildScoreItems() {
    if (letter == 'i') return;
    const auto add = [&](int kind, const Kivo::SharedImageRef* picture, int x, int y, int effect, bool spin = false) {
        auto item = std::make_unique<StatisticItem>();
        item->kind = kind;
        item->animation = std::make_unique<WindowAnimation>();
        if (spin) item->animation->SetPresetSpin();
        else item->animation->SetPresetZoomC();
        if (picture) item->animation->image = *picture;
        item->font = Res::FONT_ARIAL_GOLD_NUMS_SMALL;
        item->x = x, item->y = y;
        item->sparkle = effect == 2;
        item->bigEffect = effect == 3;
        items.push_back(std::move(item));
        return items.back().get();
    };
    const auto number = [&](int value, int x, int y) { add(StatisticItem::Text, nullptr, x, y, 0)->text = std::to_string(value); };
    add(StatisticItem::Picture, &galPic, score.icoX, score.icoY, 0);
    add(StatisticItem::Picture, &starMiniPic, score.starX, score.starY, 2);
    number(baseScore, score.valueX, score.valueY);
    add(StatisticItem::Picture, &smilePic, smileLayout.x, smileLayout.y, 0);
    number(smiles, smileLayout.textX, smileLayout.textY);
    add(StatisticItem::Picture, &starMiniPic, smileLayout.starX, smileLayout.starY, 2);
    number(smilesScore, smileLayout.valueX, smileLayout.valueY);
    if (letter == 'G' || letter == 'S')
        add(StatisticItem::Picture, letter == 'G' ? &goldCupPic : &silverCupPic, trophyX, trophyY, 3, true);
    add(StatisticItem::Picture, &starMiniPic, time.x, time.y, 2);
    number(timeBonus, time.valueX, time.valueY);
    // This level's score, the sum of the rows above, before the brand total it is added to.
    add(StatisticItem::Picture, &starMiniPic, levelRowLayout.starX, levelRowLayout.starY, 2);
    number(levelScore, levelRowLayout.valueX, levelRowLayout.valueY);
    add(StatisticItem::Picture, &starsPic, total.x, total.y, 0);
    add(StatisticItem::Picture, &starMiniPic, total.starX, total.starY, 2);
    StatisticItem* shown = add(StatisticItem::Text, nullptr, total.valueX, total.valueY, 0);
    shown->numeric = true;
    shown->value = &shownTotal;
}

void Statistic::Resize(int newX, int newY, int newWidth, int newHeight) {
    Widget::Resize(newX, newY, newWidth, newHeight);
    if (!button0) return;
    const int mw = Res::IMAGE_BUTTON_MEDIUM_0 ? Res::IMAGE_BUTTON_MEDIUM_0->GetWidth() : 0;
    const int mh = Res::IMAGE_BUTTON_MEDIUM_0 ? Res::IMAGE_BUTTON_MEDIUM_0->GetHeight() : 0;
    if (letter == 'G' || letter == 'N' || letter == 'S') {
        button0->Resize(baseX + loseOkX, baseY + loseOkY, mw, mh);
        button1->Resize(baseX + loseReplayX, baseY + loseReplayY, mw, mh);
    } else if (letter == 'i') {
        button0->Resize(baseX + introOkX + 2 * buttonPlacement.mX, baseY + introOkY + 2 * buttonPlacement.mY,
                        buttonPlacement.mWidth, buttonPlacement.mHeight);
    }
}

void Statistic::AddedToManager(Kivo::WidgetManager* manager) {
    Widget::AddedToManager(manager);
    manager->SetFocus(this);
    SetupButtonsForResult();
    // Survival and relax start without an intro.
    if (letter == 'i' && !Levels_Manager::GetInstance().IsStoryMode()) {
        host.GetStage().Pop(4, GameTheater::Stage::NoTransition);
        host.FocusGame();
    }
}

void Statistic::RemovedFromManager(Kivo::WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    // The level may already be gone when the stage empties itself at exit.
    Kivo::gKivoApp->DeferDelete(this);
}

void Statistic::SetupButtonsForResult() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    switch (letter) {
    case 'G':
    case 'S':
    case 'N':
        button1->visible = true;
        if (levels.IsStoryMode()) host.PlaySound("Level_complete");
        break;
    case 'U':
        // A won survival day goes on to the next, or back to the map as a lost one can.
        button0->label = Str(levels.IsSurvivalMode() ? "IDS_STATISTIC_BTTN_NEXT" : "IDS_STATISTIC_BTTN_QUIT_TO_MAP");
        button1->label = Str("IDS_STATISTIC_BTTN_QUIT_TO_MAP");
        button1->visible = levels.IsSurvivalMode();
        break;
    case 'l':
        button0->label = Str("IDS_STATISTIC_BTTN_REPLAY");
        button1->label = Str("IDS_STATISTIC_BTTN_QUIT_TO_MAP");
        break;
    default:
        button1->visible = false;
        break;
    }
}

// Every story result may be played again, and a won survival day left for the map; the
// intro and a relax day have one way on.
bool Statistic::TwoButtons() const {
    if (letter == 'i') return false;
    if (letter == 'U') return Levels_Manager::GetInstance().IsSurvivalMode();
    return true;
}

int Statistic::Drift() const { return int(panel->Value(WindowAnimation::OffsetY)) - finalOffset; }

void Statistic::RevealStep(float fraction, int drift) {
    for (size_t r = 0; r < reveal.size(); ++r) {
        if (!reveal[r]) continue;
        if (r == 0) {
            if (panel->GetAlpha() >= 255) {
                reveal[0] = false;
                if (reveal.size() > 1) reveal[1] = true;
            }
            continue;
        }
        StatisticItem& item = *items[r - 1];
        WindowAnimation& animation = *item.animation;
        animation.Update(fraction);
        animation.baseX = item.x, animation.baseY = item.y + drift;
        if (item.numeric) countUp = true;
        if (animation.GetProgressPercent() >= 40 && r + 1 < reveal.size()) reveal[r + 1] = true;
        if (animation.IsFinished()) {
            if (item.sparkle || item.bigEffect) {
                particlesOn = true;
                float ex = float(panel->baseX + animation.baseX), ey = float(panel->baseY + animation.baseY);
                if (item.kind == StatisticItem::Picture)
                    ex += float(ImageWidth(animation.image) / 2), ey += float(ImageHeight(animation.image) / 2);
                particles->StartEffect(item.bigEffect ? 3 : 2, ex, ey, 999999);
            }
            host.PlaySound("Stat_Score");
            reveal[r] = false;
        }
    }
}

void Statistic::PlaceButtons(int sx, int oy) {
    const auto place = [&](Kivo::DialogButton& button, int px, int py) {
        button.Resize(px + buttonPlacement.mX + sx, py + buttonPlacement.mY + oy, buttonPlacement.mWidth + 2 * std::abs(sx),
                      buttonPlacement.mHeight);
    };
    switch (letter) {
    case 'i': place(*button0, baseX + introOkX, baseY + introOkY); break;
    case 'U':
        if (!TwoButtons()) {
            place(*button0, survival.mainX + survival.winX, survival.mainY + survival.winY);
            break;
        }
        [[fallthrough]];
    case 'l':
        place(*button0, survival.mainX + survival.loseOkX, survival.mainY + survival.loseOkY);
        place(*button1, survival.mainX + survival.loseReplayX, survival.mainY + survival.loseReplayY);
        break;
    case 'G':
    case 'N':
    case 'S':
        place(*button0, baseX + loseOkX, baseY + loseOkY);
        place(*button1, baseX + loseReplayX, baseY + loseReplayY);
        break;
    default: break;
    }
}

void Statistic::UpdateF(float fraction) {
    MarkDirty();
    panel->Update(fraction);
    const int drift = Drift();
    if (Levels_Manager::GetInstance().IsStoryMode()) RevealStep(fraction, drift);
    if (panel->keysRunOut) button0->componentImage = button1->componentImage = nullptr;
    button0->visible = button1->visible = false;
    if (panel->Value(WindowAnimation::Alpha) >= float(panel->buttonThreshold)) {
        button0->visible = true;
        button1->visible = TwoButtons();
    }
    const int sx = int(float(ImageWidth(panel->image)) * (1 - panel->Value(WindowAnimation::ScaleX))) / 3;
    baseY = panel->baseY;
    PlaceButtons(sx, int(panel->Value(WindowAnimation::OffsetY)));
    if (infoShown) infoWindow->Update(fraction);
    if (hovering) {
        if (!infoShown) infoWindow->SetPresetDialog();
        infoShown = true;
    } else {
        infoWindow->StartClose();
    }
    if (infoWindow->finished) {
        infoWindow->finished = false;
        infoShown = false;
        hoveredZone = -1;
    }
    if (particlesOn) particles->UpdateF(fraction);
}

void Statistic::Update() {
    Widget::Update();
    dimmer->Update();
    if (panel->finished && dimmer->IsNotFadingOut()) {
        Close();
        panel->finished = false;
    }
    StepTotalCountUp();
    if (particlesOn) particles->Update();
}

void Statistic::StepTotalCountUp() {
    if (!countUp) return;
    const float step = std::max(1.0f, float(targetTotal - shownTotal) / 50.0f);
    shownTotal += int(step);
    if (shownTotal >= targetTotal) {
        shownTotal = targetTotal;
        countUp = false;
    }
}

const char* Statistic::ResultText() const {
    // A level is lost only when the survival smiles run out: the lost text keeps
    // its long-standing id but says what happened.
    if (letter == 'l') return "IDS_STATISTIC_SURV_TIME_IS_UP";
    if (letter == 'i' || Levels_Manager::GetInstance().IsStoryMode()) return "";
    return Levels_Manager::GetInstance().IsSurvivalMode() ? "IDS_STATISTIC_SURV_TASK_COMPLETE" : "IDS_STATISTIC_RELAX_TASK_COMPLETE";
}

std::string Statistic::LostText() const {
    // Only running out of smiles loses a level, and only in survival: elsewhere that cause
    // would be untrue, so the window names just the tasks left undone.
    std::string text = Levels_Manager::GetInstance().IsSurvivalMode() ? Str(ResultText()) : std::string();
    const std::vector<std::string> undone = host.GetUndoneTaskLines();
    if (!undone.empty()) {
        if (!text.empty()) text += "\n\n";
        text += Str("IDS_STATISTIC_LOST_TASKS");
        for (const std::string& line : undone) text += "\n" + line;
    }
    return text;
}

int Statistic::CloseCode() const {
    switch (letter) {
    case 'i': return 4;
    case 'U': return Levels_Manager::GetInstance().IsSurvivalMode() && !replayPressed ? 5 : 6;
    case 'G':
    case 'N':
    case 'S': return replayPressed ? 5 : 6;
    case 'l': return replayPressed ? 6 : 5;
    default: return -1;
    }
}

void Statistic::Close() {
    const bool survival = Levels_Manager::GetInstance().IsSurvivalMode();
    if (letter == 'U') {
        if (survival) host.SaveSurvivalState();
        else host.SaveRelaxState();
    }
    const int code = CloseCode();
    if (code < 0) return;
    // Leaving for the map or the next level goes through the fade; play and the map go straight.
    const bool fade = code == 5 || letter == 'U';
    host.GetStage().Pop(code, fade ? GameTheater::Stage::DefaultTransition : GameTheater::Stage::NoTransition);
    if ((letter == 'G' || letter == 'U') && code == 6 && Levels_Manager::GetInstance().IsStoryMode()) host.PlayMusic(10);
}

void Statistic::ButtonDepress(int id) {
    host.PlaySound("Button_Click");
    if (id != 0 && id != 1) return;
    button0->componentImage = button1->componentImage = Res::IMAGE_BUTTON_BIG_1;
    if (!panel->closing) {
        panel->StartClose();
        if (id == 0 && letter == 'i') dimmer->StartFadeOut();
    }
    if (id == 1) replayPressed = true;
}

void Statistic::ButtonMouseEnter(int) { host.PlaySound("Button_Over"); }

void Statistic::KeyDown(int key) {
    if (key == kEnter || key == kEscape) ButtonDepress(0);
}

void Statistic::MouseMove(int mx, int my) {
    if (letter == 'i') HoverIntroZones(mx, my);
}

void Statistic::MouseDown(int, int, int) {
    if (Kivo::gKivoApp->mCustomCursorsEnabled) Kivo::gKivoApp->SetCursor(4);
}

void Statistic::MouseUp(int, int, int) { host.ShowSystemCursor(true); }

void Statistic::HoverIntroZones(int mx, int my) {
    if (panel->closing) return;
    for (size_t i = 0; i < zones.size(); ++i) {
        const IntroZone& zone = zones[i];
        if (!Kivo::Rect(zone.x, zone.y, zone.wid, zone.hei).Contains(mx, my)) continue;
        hoveredZone = int(i) + 1;
        if (hoveredZone != lastHoveredZone) {
            lastHoveredZone = hoveredZone;
            infoShown = false;
        }
        infoWindow->baseX = zone.windX, infoWindow->baseY = zone.windY;
        hovering = true;
        return;
    }
    hovering = false;
}

void Statistic::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    dimmer->Draw(g);
    if (Res::FONT_ARIAL_18) g->SetFont(Res::FONT_ARIAL_18);
    g->SetColor(Kivo::Color(0, 0, 0, 255));
    const int drift = Drift();
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (letter == 'i') {
        DrawIntro(g, drift);
    } else if (letter == 'l') {
        DrawModeResult(g, drift, LostText(), false, false);
    } else if (levels.IsStoryMode()) {
        DrawStoryResult(g, drift);
    } else {
        DrawModeResult(g, drift, Str(ResultText()), levels.IsSurvivalMode(), !levels.IsSurvivalMode());
    }
    if (infoShown) {
        infoWindow->Draw(g, -1, 0, 0);
        DrawZoneInfo(g, hoveredZone);
    }
}

// "Level N" (and, on a result, "complete!") as one line centred in the window's band,
// in the one title font every window uses.
void Statistic::DrawTitle(Kivo::Graphics* g, int px, int py, bool result) {
    const auto& title = host.Params().Stat_Title;
    std::string text = Str("IDS_STATISTIC_TITLE_LEVEL") + " " + std::to_string(Levels_Manager::GetInstance().GetPlayLevel());
    if (result) text += " " + Str("IDS_STATISTIC_COMPLETE_TITLE");
    Write(g, Res::FONT_ARIAL_20, text, px + title.text_x, py + title.text_y);
}

// Each score row says what it counts, shown with the row's first item; the cup's row
// says so when no cup was won.
void Statistic::DrawRowLabels(Kivo::Graphics* g, int x0, int y0, int alpha) {
    const auto shown = [&](size_t item) {
        return item < items.size() && items[item]->animation ? std::min(items[item]->animation->GetAlpha(), alpha) : 0;
    };
    const bool cup = letter == 'G' || letter == 'S';
    // Items in reveal order: 0 tasks, 3 smiles, then the cup (when won), the time star, the level's
    // star and the total's stars.
    const size_t timeItem = cup ? 8 : 7, levelItem = timeItem + 2, totalItem = levelItem + 2;
    const struct {
        const char* id;
        size_t item;
        int y;
    } rows[] = {{"IDS_STATISTIC_ROW_TASKS", 0, score.valueY},
                {"IDS_STATISTIC_ROW_SMILES", 3, smileLayout.valueY},
                {"IDS_STATISTIC_ROW_TIME", timeItem, time.valueY},
                {"IDS_STATISTIC_ROW_LEVEL", levelItem, levelRowLayout.valueY},
                {"IDS_STATISTIC_ROW_TOTAL", totalItem, total.valueY}};
    // The points' column is headed as the intro heads its own, shown with its first star.
    g->SetColor(Kivo::Color(255, 255, 255, shown(1)));
    Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Str("IDS_STATISTIC_TITLE_POINTS"), x0 + pointsTitleX, y0 + pointsTitleY);
    for (const auto& row : rows) {
        g->SetColor(Kivo::Color(255, 255, 255, shown(row.item)));
        Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Str(row.id), x0 + labelX, y0 + row.y);
    }
    // Without a cup the cup's place shows the empty cup, named under it, as a won cup shows there.
    if (!cup) {
        g->SetColor(Kivo::Color(255, 255, 255, shown(timeItem)));
        if (Kivo::Image* empty = noCupPic.ToImage()) g->DrawImage(empty, x0 + noCupX - empty->GetWidth() / 2, y0 + noCupPicY);
        Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Str("IDS_STATISTIC_NO_CUP"), x0 + noCupX, y0 + noCupY);
    }
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
}

void Statistic::DrawBestResult(Kivo::Graphics* g, int drift, const std::string& name, int value) {
    const auto& best = host.Params().Stat_BestTime;
    Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Str("IDS_STATISTIC_TITLE_BESTTIME"), best.title_x, best.title_y + drift);
    // A level nobody has a score for yet says so in one line, not with a lone star and a figure.
    if (name.empty()) {
        Write(g, Res::FONT_ARIAL_12, Str("IDS_STATISTIC_NO_BEST"), best.title_x, best.name_y + drift);
        return;
    }
    Write(g, Res::FONT_ARIAL_12, name, best.name_x, best.name_y + drift);
    if (Kivo::Image* star = bestStar.ToImage()) g->DrawImage(star, best.value_x - 50, best.value_y + drift - 22);
    Write(g, Res::FONT_ARIAL_12, std::to_string(value), best.value_x, best.value_y + drift);
}

void Statistic::DrawIntro(Kivo::Graphics* g, int drift) {
    const TXML_params& p = host.Params();
    const LevelRow& row = p.levelRow;
    panel->Draw(g, -1, 0, 0);
    const int alpha = int(panel->Value(WindowAnimation::Alpha));
    const int px = panel->baseX, py = panel->baseY;
    host.DrawTaskPanel(g, px, py + int(panel->Value(WindowAnimation::OffsetY)), 'S');
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    const int oy = py + drift;
    const auto& title = p.Stat_Title;
    DrawTitle(g, px, oy, false);
    Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Str("IDS_STATISTIC_TITLE_TASKS"), px + title.task_text_x, oy + title.task_text_y);
    Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Str("IDS_STATISTIC_TITLE_SCORES"), px + title.scores_text_x,
          oy + title.scores_text_y);
    Write(g, Res::FONT_ARIAL_GOLD_NUMS_SMALL, Clock(host.GetExpertTimeLimit()), px + p.Stat_Gold.time_x,
          oy + p.Stat_Gold.time_y);
    Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Clock(std::max(0, host.GetMasterTimeLimit())), px + p.Stat_Silver.time_x,
          oy + p.Stat_Silver.time_y);
    Write(g, Res::FONT_ARIAL_GOLD_NUMS_SMALL, std::to_string(row.expertBonus), px + p.Stat_Gold.brand_x,
          oy + p.Stat_Gold.brand_y);
    Write(g, Res::FONT_ARIAL_GOLD_NUMS_SMALL, std::to_string(row.masterBonus), px + p.Stat_Silver.brand_x,
          oy + p.Stat_Silver.brand_y);
    Write(g, Res::FONT_ARIAL_GOLD_NUMS_SMALL, std::to_string(row.baseBrand), px + p.Stat_Level_score.brand_x,
          oy + p.Stat_Level_score.brand_y);
    Write(g, Res::FONT_ARIAL_GOLD_NUMS_SMALL, std::to_string(row.brandPerSmile), px + p.Stat_Smile_score.brand_x,
          oy + p.Stat_Smile_score.brand_y);
    // The cup rows show their times where the star and smile rows say what their points are for.
    // The star row is the tasks' points alone, which the result names as its tasks row (its
    // level score adds the smiles and the cup).
    Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Str("IDS_STATISTIC_INTRO_TASKS"), px + p.Stat_Level_score.text_c_x,
          oy + p.Stat_Level_score.text_c_y);
    Write(g, Res::FONT_ARIAL_SILVER_NUMS_SMALL, Str("IDS_STATISTIC_INTRO_PER_SMILE"), px + p.Stat_Smile_score.text_X1_x,
          oy + p.Stat_Smile_score.text_X1_y);
    DrawBestResult(g, drift, host.GetBestResultName(), host.GetBestResultScore());
    g->SetColorizeImages(false);
}

void Statistic::DrawStoryResult(Kivo::Graphics* g, int drift) {
    panel->Draw(g, -1, 0, 0);
    const int alpha = int(panel->Value(WindowAnimation::Alpha));
    const int x0 = panel->baseX, y0 = panel->baseY;
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    DrawTitle(g, x0, y0 + drift, true);
    for (const auto& item : items) item->Draw(g, x0, y0 + drift, alpha);
    DrawRowLabels(g, x0, y0 + drift, alpha);
    g->SetColor(Kivo::Color(255, 255, 255, alpha));
    std::string name = host.GetBestResultName();
    int best = host.GetBestResultScore();
    if (host.GetLevelScore() >= best) best = host.GetLevelScore(), name = host.GetProfile().GetUserName();
    DrawBestResult(g, drift, name, best);
    g->SetColorizeImages(false);
    particles->Draw(g);
}

void Statistic::DrawModeResult(Kivo::Graphics* g, int drift, const std::string& text, bool title, bool fixedBox) {
    panel->Draw(g, -1, 0, 0);
    const int px = panel->baseX, py = panel->baseY;
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, int(panel->Value(WindowAnimation::Alpha))));
    // A relax day has no level number and a lost day no result: their windows are titled all
    // the same, so no band stays empty.
    // A survival day is counted as days, not as a story level; the count has already
    // taken in the day just won.
    const std::string heading = title           ? DayTitle(Str("IDS_STATISTIC_SURV_TITLE"), host.GetSurvivalLevel())
                                : letter == 'U' ? Str("IDS_STATISTIC_RELAX_TITLE")
                                : letter == 'l' ? Str("IDS_STATISTIC_LOST_TITLE")
                                                : std::string();
    Write(g, Res::FONT_ARIAL_20, heading, px + survival.levelNumX, py + survival.levelNumY + drift);
    const Kivo::Rect box = fixedBox ? Kivo::Rect(px + 67, py + drift + 80, 222, 135)
                                    : Kivo::Rect(px + survival.text.mX, py + survival.text.mY + drift, survival.text.mWidth,
                                                 survival.text.mHeight);
    WriteWrapped(g, Res::FONT_ARIAL_12, text, box);
    g->SetColorizeImages(false);
    if (letter != 'l') particles->Draw(g);
}

void Statistic::DrawZoneInfo(Kivo::Graphics* g, int zone) {
    if (zone < 1 || size_t(zone) > zones.size()) return;
    const IntroZone& z = zones[size_t(zone) - 1];
    const std::string text =
        z.task == 1 ? host.GetOpenTaskText(z.id) : Str(("IDS_STAT_INTRO_ZONE_INFO_" + std::to_string(zone)).c_str());
    if (text.empty() || !Res::FONT_ARIAL_11) return;
    g->SetColorizeImages(true);
    g->SetColor(Kivo::Color(255, 255, 255, infoWindow->GetAlpha()));
    g->SetFont(Res::FONT_ARIAL_11);
    const int height = g->GetWordWrappedHeight(250, text);
    g->WriteWordWrapped(Kivo::Rect(z.windX + 31, z.windY + 23 + int(infoWindow->Value(WindowAnimation::OffsetY)) + (73 - height) / 2,
                                   250, 73),
                        text, -1, 0);
    g->SetColorizeImages(false);
}
