#include "game/screens/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/app/ResourceManager.h"
#include "engine/foundation/Debug.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/characters/Passer.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/GameManager.h"
#include "game/screens/Accounts.h"
#include "game/screens/MenuAudio.h"
#include "game/screens/MenuSettings.h"
#include "game/screens/Options.h"
#include "game/data/PlayerList.h"
#include "game/screens/TMainMenu_info.h"
#include "game/screens/TMainMenu_sure.h"
#include "game/shell/HelpWidget.h"
#include "game/shell/Res.h"
#include "game/shell/SoundIds.h"
#include "game/shell/Stage.h"

namespace GameScreens {

namespace {

constexpr const char* kSection = "Settings/MainMenu";
constexpr const char* kLastUser = "Last_User";
constexpr unsigned kWarningBox = 0x30; // one OK button and the warning icon
const char* const kSheetNames[MainMenu::kSheetLayouts] = {"Start", "Options", "Help", "Exit", "Survival", "Relax"};
const char* const kSheetKeys[6] = {"x", "y", "pic_x", "pic_y", "pic_wid", "pic_hei"};

// The layout element of each button id; the accounts button has its own.
constexpr int kLayoutOfButton[MainMenu::kButtons] = {MainMenu::ExitLayout, MainMenu::OptionsLayout, -1,
                                                     MainMenu::StartLayout, MainMenu::HelpLayout,
                                                     MainMenu::SurvivalLayout, MainMenu::RelaxLayout};

bool AwardWon(int award) {
    return GamePlay::Profile::GetInstance().GetLevelValue("Bonus_" + std::to_string(award), false) == 1;
}

} // namespace

MainMenu::MainMenu() {
    Kivo::KivoAppBase* app = Kivo::gKivoApp;
    if (TXML_params* parameters = TInstances::GetInstance().parameters) parameters->LoadInGameSettings();
    LoadLayout();

    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    std::string name = profile.GetUserName();
    if (app && app->RegistryReadString(kLastUser, &name) && !profile.LoadUser(name)) {
        // A stored name without a readable file starts afresh (an unreadable file
        // has been moved aside by then) and joins the list of players.
        const std::string damage = profile.TakeSetAsideMessage();
        if (profile.CreateUser(name) && !name.empty()) GamePlay::PlayerList(profile).Add(name);
        if (!damage.empty()) app->ShowMessageBox(damage, "Zumbrel", kWarningBox);
    }

    CreateButtons();
    Resize(0, 0, app ? app->mWidth : 800, app ? app->mHeight : 600);

    if (app) {
        app->SetMusicVolume(profile.GetInteger("MUSIC_VOLUME", 80) / 100.0);
        app->SetSfxVolume(profile.GetInteger("SOUND_VOLUME", 80) / 100.0);
        handImages.push_back(app->GetSharedImage("data/images/gui/mainmenu/hands/fatman_hand", ""));
        if (Kivo::Image* hand = handImages.back()) {
            hand->mNumRows = 1;
            hand->mNumCols = 7;
        }
        frontImage = app->GetSharedImage("data/images/gui/mainmenu/mainmenu_bg", "");
    }
    InitDecorations();
    if (app) app->SetCursor(0);
}

MainMenu::~MainMenu() {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    profile.SaveUser();
    if (Kivo::gKivoApp) Kivo::gKivoApp->RegistryWriteString(kLastUser, profile.GetUserName());
    RemoveAllWidgets(false, false);
    ClearPassers();
    delete gameManager;
}

void MainMenu::LoadLayout() {
    ReadMenuSettings(kSettingsFile, [this](const MenuElement& e) {
        if (e.section == kSection) {
            for (int i = 0; i < kSheetLayouts; ++i) {
                if (e.name != kSheetNames[i]) continue;
                for (int k = 0; k < 6; ++k) sheet[i][k] = e.Int(kSheetKeys[k]);
            }
            if (e.name == "Accounts") accountsX = e.Int("btn_x"), accountsY = e.Int("btn_y");
            if (e.name == "Welcome") {
                welcomeX = e.Int("x"), welcomeY = e.Int("y");
                nameX = e.Int("name_c_x"), nameY = e.Int("name_c_y");
                shownWelcomeX = welcomeX, shownWelcomeY = welcomeY, shownNameX = nameX, shownNameY = nameY;
            }
        } else if (e.section == "Settings/MainMenu/Eyes" && e.name.find("Eye_") != std::string::npos) {
            AddEye(e.Text("file"), e.Int("x"), e.Int("y"), e.Int("delta_time"), e.Int("cols"), e.Int("rows"),
                   e.Int("anim_delta"));
        } else if (e.section == "Settings/MainMenu/Hands" && e.name.find("Hand_") != std::string::npos) {
            handPoints.emplace_back(e.Int("x"), e.Int("y"));
        } else if (e.section == "Settings/MainMenu/Passers") {
            if (e.name == "Start" || e.name == "End") {
                const bool start = e.name == "Start";
                (start ? manStartX : manEndX) = e.Int("man_x");
                (start ? manStartY : manEndY) = e.Int("man_y");
                (start ? carRStartX : carREndX) = e.Int("car_r_x");
                (start ? carRStartY : carREndY) = e.Int("car_r_y");
                (start ? carLStartX : carLEndX) = e.Int("car_l_x");
                (start ? carLStartY : carLEndY) = e.Int("car_l_y");
            } else if (e.name.find("Passer_") != std::string::npos) {
                MenuPasserKind kind;
                kind.wheeled = e.Int("auto");
                kind.images[0] = e.Text("img_r");
                kind.images[1] = e.Text("img_l");
                kind.cols = e.Int("cols"), kind.rows = e.Int("rows");
                kind.animDelay = e.Int("anim_delay");
                kind.freezeA = e.Int("freeze_time_a"), kind.freezeB = e.Int("freeze_time_b");
                kind.moveSpeed = e.Double("move_speed");
                kind.rects[0] = Kivo::Rect(e.Int("pic_x_r"), e.Int("pic_y_r"), e.Int("pic_wid_r"), e.Int("pic_hei_r"));
                kind.rects[1] = Kivo::Rect(e.Int("pic_x_l"), e.Int("pic_y_l"), e.Int("pic_wid_l"), e.Int("pic_hei_l"));
                passerKinds.push_back(kind);
            }
        }
    });
}

void MainMenu::AddEye(const std::string& file, int x, int y, int delay, int cols, int rows, int stepLength) {
    MenuEye eye;
    if (Kivo::gKivoApp) eye.image = Kivo::gKivoApp->GetSharedImage("data/images/gui/mainmenu/eyes/" + file, "");
    if (Kivo::Image* image = eye.image) {
        image->mNumRows = rows;
        image->mNumCols = cols;
    }
    eye.x = x, eye.y = y;
    eye.delay = delay < 1 ? 1 : delay; // the start counter needs a positive delay
    eye.counter = Kivo::RandomInt(uint32_t(eye.delay));
    eye.stepLength = stepLength;
    eyes.push_back(eye);
}

void MainMenu::CreateButtons() {
    using Res::ResourceId;
    for (int id = 0; id < kButtons; ++id) {
        buttons[id] = std::make_unique<Kivo::ButtonWidget>(id, this);
        buttons[id]->doFinger = false;
    }
    SetSheetButton(*buttons[ExitButton], ExitLayout, Res::IMAGE_MAINMENU_EXIT_0, Res::IMAGE_MAINMENU_EXIT_1);
    SetSheetButton(*buttons[OptionsButton], OptionsLayout, Res::IMAGE_MAINMENU_OPTIONS_0, Res::IMAGE_MAINMENU_OPTIONS_1);
    Kivo::ButtonWidget& change = *buttons[AccountsButton];
    change.buttonImage = Res::IMAGE_MAINMENU_CHANGE_0;
    change.overImage = change.downImage = Res::IMAGE_MAINMENU_CHANGE_1;
    const int w = Res::IMAGE_MAINMENU_CHANGE_0 ? Res::IMAGE_MAINMENU_CHANGE_0->GetWidth() : 0;
    const int h = Res::IMAGE_MAINMENU_CHANGE_0 ? Res::IMAGE_MAINMENU_CHANGE_0->GetHeight() : 0;
    change.normalRect = Kivo::Rect(1, 1, w - 1, h - 1);
    change.overRect = change.downRect = Kivo::Rect(0, 0, w, h);
    SetSheetButton(*buttons[StartButton], StartLayout, Res::IMAGE_MAINMENU_START_0, Res::IMAGE_MAINMENU_START_1);
    SetSheetButton(*buttons[HelpButton], HelpLayout, Res::IMAGE_MAINMENU_HELP_0, Res::IMAGE_MAINMENU_HELP_1);
    SetSheetButton(*buttons[SurvivalButton], SurvivalLayout, Res::IMAGE_MAINMENU_SURV_0, Res::IMAGE_MAINMENU_SURV_1);
    SetSheetButton(*buttons[RelaxButton], RelaxLayout, Res::IMAGE_MAINMENU_RELAX_0, Res::IMAGE_MAINMENU_RELAX_1);
    // The play and mode buttons, options, quit and players say in words what their symbols show; the
    // symbols stand at the buttons' left to leave the words the middle.
    static const int tints[2][3] = {{255, 255, 255}, {251, 194, 255}};
    const struct {
        int id;
        const char* text;
    } words[] = {{StartButton, "IDS_MAIN_MENU_BTTN_STORY"},
                 {SurvivalButton, "IDS_MAIN_MENU_BTTN_SURVIVAL"},
                 {RelaxButton, "IDS_MAIN_MENU_BTTN_RELAX"},
                 {OptionsButton, "IDS_MAIN_MENU_BTTN_OPTIONS"},
                 {ExitButton, "IDS_MAIN_MENU_BTTN_QUIT"},
                 {AccountsButton, "IDS_MAIN_MENU_BTTN_PLAYERS"}};
    for (const auto& word : words) {
        Kivo::ButtonWidget& button = *buttons[word.id];
        if (Res::FONT_ARIAL_GOLD_NUMS_SMALL) button.SetFont(Res::FONT_ARIAL_GOLD_NUMS_SMALL);
        button.label = Kivo::gKivoApp ? Kivo::gKivoApp->GetString(word.text) : std::string();
        button.SetColorsRgb(tints, 2);
    }
    for (auto& button : buttons) AddWidget(button.get());
    UpdateModeButtons();
}

void MainMenu::SetSheetButton(Kivo::ButtonWidget& button, int layout, Kivo::Image* normal, Kivo::Image* over) {
    const int* l = sheet[layout];
    button.buttonImage = normal;
    button.overImage = button.downImage = over;
    button.normalRect = button.overRect = Kivo::Rect(l[2], l[3], l[4], l[5]);
    button.downRect = Kivo::Rect(l[2] - 1, l[3] - 1, l[4] + 1, l[5] + 1);
}

void MainMenu::PlaceButtons() {
    for (int id = 0; id < kButtons; ++id) {
        if (!buttons[id]) continue;
        if (id == AccountsButton) {
            const Kivo::Image* image = Res::IMAGE_MAINMENU_CHANGE_0;
            buttons[id]->Resize(accountsX, accountsY, image ? image->GetWidth() : 0, image ? image->GetHeight() : 0);
            continue;
        }
        const int* l = sheet[kLayoutOfButton[id]];
        buttons[id]->Resize(l[0] + l[2], l[1] + l[3], l[4] + 1, l[5] + 1);
    }
}

void MainMenu::Resize(int x, int y, int w, int h) {
    Widget::Resize(x, y, w, h);
    PlaceButtons();
}

void MainMenu::UpdateModeButtons() {
    GamePlay::Profile::GetInstance().RestorePendingValues();
    struct Mode {
        int button, award;
        Kivo::Image *normal, *over, *locked;
    };
    const Mode modes[] = {
        {SurvivalButton, 16, Res::IMAGE_MAINMENU_SURV_0, Res::IMAGE_MAINMENU_SURV_1, Res::IMAGE_MAINMENU_SURV_2},
        {RelaxButton, 15, Res::IMAGE_MAINMENU_RELAX_0, Res::IMAGE_MAINMENU_RELAX_1, Res::IMAGE_MAINMENU_RELAX_2}};
    for (const Mode& mode : modes) {
        Kivo::ButtonWidget& button = *buttons[mode.button];
        if (AwardWon(mode.award)) {
            button.buttonImage = mode.normal;
            button.overImage = button.downImage = mode.over;
            button.SetDisabled(false);
        } else {
            // Locked, yet not disabled: the press is answered with the explanation.
            button.buttonImage = button.overImage = button.downImage = mode.locked;
        }
    }
}

void MainMenu::AddedToManager(Kivo::WidgetManager* theManager) {
    Widget::AddedToManager(theManager);
    theManager->SetFocus(this);
    MenuAudio& audio = GetMenuAudio();
    audio.UnmuteAll();
    audio.PlayMusic(kMainMenuMusicSlot);
    InitPassers();
    LoadResourceGroup();
    Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
    if (GamePlay::Profile::GetInstance().GetUserName().empty()) ButtonDepress(AccountsButton);
    GameTheater::Stage::GetInstance().selectedLevel = -10;
}

void MainMenu::RemovedFromManager(Kivo::WidgetManager* theManager) {
    Widget::RemovedFromManager(theManager);
    if (Kivo::gKivoApp && Kivo::gKivoApp->mResourceManager) {
        Kivo::gKivoApp->mResourceManager->DeleteResources("MainMenu");
        Res::IMAGE_MainMenu_ACC_ADD_USER_BG = nullptr; // bound again when the group is
    }
}

void MainMenu::LoadResourceGroup() {
    Kivo::ResourceManager* resources = Kivo::gKivoApp ? Kivo::gKivoApp->mResourceManager.get() : nullptr;
    if (!resources) return;
    if (!resources->IsGroupLoaded("MainMenu") && resources->LoadGroup("MainMenu")) {
        Res::ExtractMainMenuResources(resources);
    } else if (resources->IsGroupLoaded("MainMenu") && !Res::IMAGE_MainMenu_ACC_ADD_USER_BG) {
        Res::ExtractMainMenuResources(resources);
    }
}

void MainMenu::ButtonPress(int id) {
    if (id == SurvivalButton && !AwardWon(16)) ShowModeInfo('s');
    if (id == RelaxButton && !AwardWon(15)) ShowModeInfo('r');
}

void MainMenu::ButtonDepress(int id) {
    // The press of a locked mode button opened its explanation; the release
    // that follows it starts nothing.
    if ((id == SurvivalButton && !AwardWon(16)) || (id == RelaxButton && !AwardWon(15))) return;
    GetMenuAudio().PlaySound(SoundId::Button_Click);
    GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
    switch (id) {
    case ExitButton:
        sureDialog = new TMainMenu_sure();
        stage.Push("Sure", sureDialog, this, false, 0);
        break;
    case OptionsButton:
        options = new Options();
        stage.Push("Options", options, this, false, 0);
        break;
    case AccountsButton:
        accounts = new Accounts();
        stage.Push("Accounts", accounts, this, false, 0);
        break;
    case StartButton:
        StartGame();
        break;
    case HelpButton:
        stage.Push("Help", new HelpWidget('h'), this, true, -1);
        break;
    case SurvivalButton:
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kSurvival);
        ButtonDepress(StartButton);
        break;
    case RelaxButton:
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kRelax);
        ButtonDepress(StartButton);
        break;
    default:
        break;
    }
}

Kivo::Widget* MainMenu::CreateGameManager() { return new GameManager('m'); }

void MainMenu::StartGame() {
    Kivo::DebugPrint("GameWidget is created start");
    GetMenuAudio().FadeOutMusic();
    if (Kivo::Widget* manager = CreateGameManager()) {
        delete gameManager;
        gameManager = manager;
        GameTheater::Stage& stage = GameTheater::Stage::GetInstance();
        stage.SetGameManager(dynamic_cast<GameManager*>(manager));
        stage.Push("GameManager", manager, this, true, 0);
    }
    ClearPassers();
}

void MainMenu::ButtonMouseEnter(int) { GetMenuAudio().PlaySound(SoundId::Button_Over); }

void MainMenu::ShowModeInfo(char letter) {
    infoDialog = new TMainMenu_info(letter);
    GameTheater::Stage::GetInstance().Push("Info", infoDialog, this, false, 0);
}

void MainMenu::OnActorClosed(std::string name, int code) {
    if (manager) manager->SetFocus(this);
    if (code == -2) return;
    if (name == "Accounts") {
        accounts = nullptr;
        UpdateModeButtons();
    } else if (name == "GameManager") {
        if (gameManager && Kivo::gKivoApp) Kivo::gKivoApp->DeferDelete(gameManager);
        gameManager = nullptr;
        GameTheater::Stage::GetInstance().SetGameManager(nullptr);
        UpdateModeButtons();
    } else if (name == "Sure") {
        sureDialog = nullptr;
        if (code == 12) GameTheater::Stage::GetInstance().Pop(0, 0);
    } else if (name == "Info") {
        infoDialog = nullptr;
    } else if (name == "Options") {
        options = nullptr;
        if (code == 7) {
            options = new Options();
            GameTheater::Stage::GetInstance().Push("Options", options, this, false, 0);
        }
    }
}

void MainMenu::KeyDown(int key) {
    if (key == 13) ButtonDepress(StartButton);
    if (key == 72 && TInstances::GetInstance().debugFlag) ButtonDepress(HelpButton);
}

void MainMenu::MouseDown(int, int, int) {
    if (Kivo::gKivoApp && Kivo::gKivoApp->mCustomCursorsEnabled) Kivo::gKivoApp->SetCursor(4);
}

void MainMenu::MouseUp(int, int, int) {
    if (Kivo::gKivoApp) Kivo::gKivoApp->SetCursor(0);
}

void MainMenu::Update() {
    Widget::Update();
    GetMenuAudio().Update();
    for (size_t i = 0; i < spawnInterval.size(); ++i) {
        if (++spawnCounter[i] <= spawnInterval[i]) continue;
        spawnCounter[i] = 0;
        if (spawnInterval[i] != -1) SpawnPasser(int(i));
        spawnInterval[i] = int(float(spawnLower[i]) + Kivo::RandomFloat(1) * float(spawnUpper[i] - spawnLower[i]));
    }
}

void MainMenu::UpdateF(float frame) {
    // Single precision: three frames of 1.6666666 fall short of five updates, so a
    // step is taken a little early and what is left near 0 counts as 0 (no drift).
    for (blinkTime += frame; blinkTime >= 1.0f - 1e-4f; blinkTime -= 1.0f) {
        UpdateEyes();
        UpdateHand();
    }
    if (std::fabs(blinkTime) < 1e-3f) blinkTime = 0;
    UpdateDecorations(frame);
    RideOnPanels();
    WalkPassers(frame);
    SortPassers();
    MarkDirty();
}

void MainMenu::UpdateEyes() {
    for (MenuEye& eye : eyes) {
        if (++eye.counter < eye.delay) continue;
        if (++eye.stepCounter < eye.stepLength) continue;
        eye.stepCounter = 0;
        eye.cel += eye.direction;
        const Kivo::Image* image = eye.image;
        const int cels = image ? image->GetCelRows() * image->GetCelColumns() : 1;
        if (eye.cel >= cels) eye.cel = cels - 1, eye.direction = -1;
        if (eye.cel < 0) eye.direction = 1, eye.cel = 0, eye.counter = 0;
    }
}

void MainMenu::UpdateHand() {
    if (++handFrames <= handFrameThreshold) return;
    handFrames = 0;
    if (++handPause <= handPauseThreshold) return;
    handCel += handStep;
    if (handCel >= handLastCel) {
        handStep = -handStep;
    } else if (handCel < 1) {
        handStep = -handStep;
        handPause = 0;
    }
}

void MainMenu::InitDecorations() {
    struct Slide {
        const char* image;
        float x, y;
        std::vector<std::pair<float, float>> targets;
        float speed;
    };
    const Slide slides[] = {{"bg_buttons", 0, 800, {{0, 440}}, 3},
                            {"bg_welcome", 800, -300, {{555, -14}}, 3},
                            {"title_1", -329, -380, {{143, 46}, {96, -1}, {103, 6}}, 5},
                            {"title_2", -400, -400, {{32, -14}}, 5}};
    decorations.clear();
    for (const Slide& slide : slides) {
        MenuDecoration decoration;
        decoration.x = slide.x, decoration.y = slide.y;
        for (const auto& [tx, ty] : slide.targets) decoration.targetX.push_back(tx), decoration.targetY.push_back(ty);
        decoration.speed = slide.speed;
        if (Kivo::gKivoApp)
            decoration.image = Kivo::gKivoApp->GetSharedImage(std::string("data/images/gui/mainmenu/") + slide.image, "");
        decoration.moving = true;
        decorations.push_back(decoration);
    }
}

void MainMenu::UpdateDecorations(float t) {
    for (MenuDecoration& d : decorations) {
        if (!d.moving) continue;
        const float tx = d.targetX.front(), ty = d.targetY.front();
        const float dx = tx - d.x, dy = ty - d.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float ux = length == 0.0f ? 0.0f : dx / length, uy = length == 0.0f ? 0.0f : dy / length;
        const float k = kNearDistance / (d.speed - kMinSpeed);
        const float r = length >= kNearDistance ? kNearDistance : length;
        const float s = r / k + kMinSpeed;
        d.x += ux * s * t;
        d.y += uy * s * t;
        if (r <= kMinSpeed) {
            d.x = tx, d.y = ty;
            d.targetX.erase(d.targetX.begin());
            d.targetY.erase(d.targetY.begin());
            d.moving = !d.targetX.empty();
        }
    }
}

void MainMenu::RideOnPanels() {
    if (decorations.size() < 2) return;
    const MenuDecoration& panel = decorations[0];
    const int dy0 = panel.targetY.empty() ? 0 : int(panel.y - panel.targetY.front());
    for (int id : {StartButton, SurvivalButton, RelaxButton, OptionsButton, ExitButton}) {
        const int* l = sheet[kLayoutOfButton[id]];
        buttons[id]->Move(buttons[id]->x, l[1] + l[3] + dy0);
    }
    const MenuDecoration& sign = decorations[1];
    const int dx1 = sign.targetX.empty() ? 0 : int(sign.x - sign.targetX.front());
    const int dy1 = sign.targetY.empty() ? 0 : int(sign.y - sign.targetY.front());
    buttons[AccountsButton]->Move(accountsX + dx1, accountsY + dy1);
    shownWelcomeX = welcomeX + dx1, shownWelcomeY = welcomeY + dy1;
    shownNameX = nameX + dx1, shownNameY = nameY + dy1;
}

void MainMenu::InitPassers() {
    spawnInterval.clear(), spawnCounter.clear(), spawnLower.clear(), spawnUpper.clear();
    for (const MenuPasserKind& kind : passerKinds) {
        spawnInterval.push_back(-1);
        spawnCounter.push_back(0);
        spawnLower.push_back(kind.freezeA);
        spawnUpper.push_back(kind.freezeB);
    }
    if (passerKinds.empty()) return; // no kind, no passers
    const int count = Kivo::RandomInt(4) + 2;
    for (int i = 0; i < count; ++i) {
        Passer* passer = SpawnPasser(Kivo::RandomInt(uint32_t(passerKinds.size())));
        // A head start of 0 to 3 steps of 1.33 s, walked in one go.
        const int steps = Kivo::RandomInt(4);
        if (passer) passer->UpdateF(float(133 * steps));
    }
}

MenuPasserRoute MainMenu::PasserRoute(int kindIndex, int side, int jx, int jy) const {
    const MenuPasserKind& kind = passerKinds[size_t(kindIndex)];
    MenuPasserRoute route;
    route.kind = kindIndex;
    route.side = side;
    route.wheeled = kind.wheeled != 0;
    route.scale = route.wheeled ? 1.0f : 0.8f;
    const Kivo::Rect& r = kind.rects[side];
    route.rect = Kivo::Rect(int(float(r.mX) * route.scale), int(float(r.mY) * route.scale),
                            int(float(r.mWidth) * route.scale), int(float(r.mHeight) * route.scale));
    if (side == 0 && route.wheeled) {
        route.startX = carRStartX, route.startY = carRStartY, route.endX = carREndX, route.endY = carREndY;
    } else if (side == 0) {
        route.startX = manStartX, route.startY = manStartY, route.endX = manEndX, route.endY = manEndY;
    } else if (route.wheeled) {
        route.startX = carLStartX, route.startY = carLStartY, route.endX = carLEndX, route.endY = carLEndY;
    } else {
        route.startX = manEndX, route.startY = manEndY - 20, route.endX = manStartX, route.endY = manStartY - 20;
    }
    if (!route.wheeled) {
        route.startX += jx, route.endX += jx;
        route.startY += jy, route.endY += jy;
    }
    return route;
}

Passer* MainMenu::SpawnPasser(int kind) {
    if (kind < 0 || size_t(kind) >= passerKinds.size()) return nullptr;
    const int side = Kivo::RandomInt(2);
    const int jy = Kivo::RandomInt(4) * 2;
    const int jx = Kivo::RandomInt(4) * 2;
    return AddPasser(PasserRoute(kind, side, jx, jy));
}

Passer* MainMenu::AddPasser(const MenuPasserRoute& route) {
    const MenuPasserKind& kind = passerKinds[size_t(route.kind)];
    auto passer = std::make_unique<Passer>(route.kind);
    for (const std::string& name : kind.images) {
        Kivo::SharedImageRef image;
        if (Kivo::gKivoApp) image = Kivo::gKivoApp->GetSharedImage("data/images/gui/mainmenu/passers/" + name, "");
        if (Kivo::Image* im = image.GetImage()) im->mNumRows = std::max(kind.rows, 1), im->mNumCols = std::max(kind.cols, 1);
        passer->frames.push_back(image);
    }
    passer->wheeled = route.wheeled;
    passer->scale = route.scale;
    passer->side = route.side;
    passer->hitX = route.rect.mX, passer->hitY = route.rect.mY;
    passer->hitWidth = route.rect.mWidth, passer->hitHeight = route.rect.mHeight;
    passer->speed = float(kind.moveSpeed);
    passer->animDelay = kind.animDelay;
    passer->pauseMin = kind.freezeA, passer->pauseMax = kind.freezeB;
    passer->moving = true;
    passer->x = float(route.startX), passer->y = float(route.startY);
    passer->pathX = {float(route.endX)};
    passer->pathY = {float(route.endY)};
    passer->suppressDepthSort = true; // no running game to re-sort
    Passer* made = passer.get();
    passers.push_back(std::move(passer));
    walkingPassers.push_back(made);
    drawnPassers.push_back(made);
    return made;
}

void MainMenu::WalkPassers(float frame) {
    for (size_t i = 0; i < walkingPassers.size();) {
        Passer* passer = walkingPassers[i];
        if (passer->finished) {
            walkingPassers.erase(walkingPassers.begin() + std::ptrdiff_t(i));
            continue;
        }
        passer->UpdateF(frame);
        ++i;
    }
    // A passer leaves the drawing once it has finished (drawing itself changes nothing).
    std::erase_if(drawnPassers, [](const Passer* p) { return p->finished; });
}

void MainMenu::SortPassers() {
    for (size_t i = 0; i < drawnPassers.size(); ++i)
        for (size_t j = i + 1; j < drawnPassers.size(); ++j)
            if (drawnPassers[j]->y < drawnPassers[i]->y) std::swap(drawnPassers[i], drawnPassers[j]);
}

void MainMenu::ClearPassers() {
    spawnInterval.clear(), spawnCounter.clear(), spawnLower.clear(), spawnUpper.clear();
    walkingPassers.clear(), drawnPassers.clear();
    passers.clear();
}

void MainMenu::Draw(Kivo::Graphics* g) {
    Kivo::GraphicsStateScope scope(*g);
    g->SetColor(Kivo::Color(0, 0, 0, 255));
    g->FillRect(-80, 0, width + 80, height);
    if (Res::IMAGE_MainMenu_ACC_ADD_USER_BG) g->DrawImage(Res::IMAGE_MainMenu_ACC_ADD_USER_BG, 0, 0);
    for (const Passer* passer : drawnPassers) {
        if (passer->finished) continue;
        float ox = 0, oy = 0;
        passer->GetAnchoredOrigin(ox, oy);
        if (passer->wheeled) {
            const size_t side = size_t(passer->side);
            if (side < passer->frames.size()) passer->DrawImageCell(g, passer->frames[side].GetImage(), ox, oy, 0, 0);
        } else {
            passer->DrawImageCell(g, passer->GetAnimationImage(passer->side), ox, oy, passer->frameIndex, 0);
        }
    }
    if (frontImage) g->DrawImage(frontImage, 0, 0);
    for (const MenuDecoration& d : decorations) {
        if (d.image) g->DrawImage(d.image, int(d.x), int(d.y));
    }
    for (size_t i = 0; i < eyes.size(); ++i) {
        if (i == 0 && !decorations.empty() && decorations[0].moving) continue;
        if (eyes[i].image) g->DrawImageCel(eyes[i].image, eyes[i].x, eyes[i].y, eyes[i].cel);
    }
    // Without a hand point there is nowhere to wave from.
    if (!handPoints.empty() && !handImages.empty() && handImages.front())
        g->DrawImageCel(handImages.front(), handPoints.front().first, handPoints.front().second, handCel);
    if (!Res::FONT_ARIAL_12) return;
    g->SetFont(Res::FONT_ARIAL_12);
    g->SetColor(Kivo::Color(255, 255, 255, 255));
    // With nobody to greet yet, the name's line asks who plays instead of ending on a missing name.
    const std::string name = GamePlay::Profile::GetInstance().GetUserName();
    const auto text = [](const char* id) { return Kivo::gKivoApp ? Kivo::gKivoApp->GetString(id) : std::string(); };
    g->WriteString(text(WelcomeTextId().c_str()), shownWelcomeX, shownWelcomeY, -1, 0);
    g->WriteString(name.empty() ? text("IDS_MAIN_MENU_WELCOME_WHO") : name, shownNameX, shownNameY, -1, 0);
}

std::string MainMenu::WelcomeTextId() {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    if (profile.GetUserName().empty()) return "IDS_MAIN_MENU_WELCOME_NOBODY";
    // A finished story level stores the level reached; a player just made has none.
    return profile.GetInteger("Level", 0) > 0 ? "IDS_MAIN_MENU_WELCOME" : "IDS_MAIN_MENU_WELCOME_NEW";
}

void MainMenu::DrawOverlay(Kivo::Graphics* g) {
    g->PushState();
    g->PopState();
}

} // namespace GameScreens
