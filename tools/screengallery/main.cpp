// screengallery OUT_DIR: a scripted run of the game, headless, that writes every
// screen, dialog and window a player meets at 800x600 as OUT_DIR/NN-name.png,
// then contact sheets of them (OUT_DIR/sheet-N.png) and the list of the pages
// (OUT_DIR/pages.txt, one file name a line).
//
// The run starts from an empty player folder (made under OUT_DIR), as a first
// start does, and goes on as a player would: the inputs are clicks on the
// widgets and objects shown, keys and typed text; a few pages that a player
// meets only after a long play (every result, every tutorial step) are reached
// by setting the level's state as that play would leave it. A page that never
// comes is reported, and the run then fails; so does a page of a single colour.
// The run is unpaced: updates back to back, a picture drawn every few updates, the
// random numbers from one seed; so every run of a build writes the same pages.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/personality.h>
#include <unistd.h>
#endif

#include "engine/app/CrashHandler.h"
#include "engine/app/CrashReportWindows.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Window.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogButton.h"
#include "engine/widgets/WidgetManager.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/GameManager.h"
#include "game/characters/Client.h"
#include "game/characters/Clients_manager.h"
#include "game/devices/Client_Article.h"
#include "game/devices/Client_Article_Manager.h"
#include "game/devices/FamilyManager.h"
#include "game/devices/PlaceClient.h"
#include "game/shell/WindowAnimation.h"
#include "game/devices/TDevice.h"
#include "game/play/LevelDevices.h"
#include "game/play/TGame.h"
#include "game/play/TaskList.h"
#include "game/play/TGame_tutorial.h"
#include "game/play/TToBeContinue.h"
#include "game/screens/Accounts.h"
#include "game/screens/InstallScreens.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/TMap_tutorial.h"
#include "game/shell/GameApp.h"
#include "game/shell/Stage.h"
#include "game/shell/TitleScreen.h"
#include "game/shell/TransitionWidget.h"
#include "game/shell/WindowAnimation.h"
#include "game/ui/Inter_upg_Window.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/Statistic.h"
#include "game/ui/UI_folder_manager.h"
#include "tools/support/ScriptedRun.h"
#include "tools/support/ToolOptions.h"

namespace {

namespace fs = std::filesystem;
using GameTheater::Stage;

class GalleryApp;

// One step of the run: wait until ready, act, let the screen settle for some
// updates, then (when the step names a page) write the picture.
struct Step {
    std::string page; // empty: no picture
    std::function<bool(GalleryApp&)> ready;
    std::function<void(GalleryApp&)> act;
    int settle = 80;
    int patience = 3000; // updates to wait for ready before the page counts as missing
};

Kivo::Widget* TopWidget() {
    Stage& stage = Stage::GetInstance();
    return stage.GetActorCount() ? stage.GetActor(stage.GetActorCount() - 1).GetWidget() : nullptr;
}

std::string TopName() {
    Stage& stage = Stage::GetInstance();
    return stage.GetActorCount() ? stage.GetActor(stage.GetActorCount() - 1).GetName() : std::string();
}

template <typename T>
T* Top() {
    return dynamic_cast<T*>(TopWidget());
}

TGame* Game() { return TInstances::GetInstance().game; }

// Unpaced, a picture is drawn at every this-many updates; a page is the next one drawn.
constexpr int kDrawStride = 4;
constexpr uint32_t kGallerySeed = 4747;

class GalleryApp : public Kivo::GameApp {
public:
    fs::path out;
    std::vector<Step> steps;
    size_t current = 0;
    enum Phase { Waiting, Settling, Shooting } phase = Waiting;
    int phaseStart = 0;
    std::vector<std::string> written, missing;
    std::string stuckShot; // the screen when a step waited in vain
    std::unique_ptr<TitleScreen> titlePage; // drawn alone for its page
    std::unique_ptr<Kivo::CrashReportWindows> crashWindows;

    std::string options; // the game's command line, made by main

    void ParseCommandLineFromSystem() override {
        mCommandLineParsed = true;
        ParseCommandLine(options);
        mUnpacedDrawStride = kDrawStride;
    }
    // Taken right after the start-up seeds from the clock: one seed for every run, so the
    // guests, staff and blinks drawn are the same from run to run.
    void PreDisplayHook() override {
        mRandSeed = kGallerySeed;
        Kivo::SeedRandom(mRandSeed);
        std::srand(mRandSeed);
    }
    void HandleCommandLineOption(const std::string& name, const std::string& value) override {
        GameApp::HandleCommandLineOption(name, value);
        if (name == "-windowed") mIsWindowed = true;
        else if (name == "-changedir") KivoAppBase::HandleCommandLineOption(name, value);
    }

    // <program folder>/../game holds the data set the build makes.
    bool ChangeDirHook(const std::string& folder) override {
        std::error_code error;
        for (const fs::path& root : {fs::path(folder), fs::path(folder) / ".." / "game"}) {
            if (!fs::is_directory(root / "data" / "properties", error)) continue;
            fs::current_path(root, error);
            if (!error) return true;
        }
        return false;
    }

    GalleryApp() {
        GameScreens::InstallScreens(*this);
    }
    ~GalleryApp() override {
        crashWindows.reset();
        if (mWidgetManager) mWidgetManager->RemoveWidget(&Stage::GetInstance());
    }

    // ---- input, as the player gives it ----
    void Perform(const std::string& verb, std::vector<std::string> args) {
        ScriptedRun::Action action;
        action.update = mUpdateCount;
        action.verb = verb;
        action.args = std::move(args);
        ScriptedRun::Perform(action, mMainWindow.get());
    }
    void Click(int x, int y, int button = 0) {
        Perform("click", {std::to_string(x), std::to_string(y), std::to_string(button)});
    }
    void Move(int x, int y) { Perform("move", {std::to_string(x), std::to_string(y)}); }
    void Key(int vk) { Perform("key", {std::to_string(vk)}); }
    void Type(const std::string& text) { Perform("text", {text}); }
    // A click at the middle of a widget, wherever it sits in the tree.
    void ClickWidget(const Kivo::Widget* widget) {
        if (!widget) return;
        int x = widget->x + widget->width / 2, y = widget->y + widget->height / 2;
        for (const Kivo::WidgetContainer* p = widget->parent; p; p = p->parent)
            if (const auto* w = dynamic_cast<const Kivo::Widget*>(p)) x += w->x, y += w->y;
        Click(x, y);
    }
    void HoverObject(const Object* object) {
        if (object) Move(int(object->x) + object->hitX + object->hitWidth / 2, int(object->y) + object->hitY + object->hitHeight / 2);
    }
    // The engine dialog on top of the widgets (the task dialog): its first button.
    void CloseDialog() {
        for (auto it = mWidgetManager->children.rbegin(); it != mWidgetManager->children.rend(); ++it) {
            auto* dialog = dynamic_cast<Kivo::Dialog*>(*it);
            if (!dialog) continue;
            for (Kivo::Widget* child : dialog->children)
                if (auto* button = dynamic_cast<Kivo::DialogButton*>(child)) {
                    ClickWidget(button);
                    return;
                }
            for (Kivo::Widget* widget : mWidgetManager->children)
                if (auto* button = dynamic_cast<Kivo::DialogButton*>(widget)) {
                    ClickWidget(button);
                    return;
                }
        }
        Key(13);
    }
    void ClickObject(const Object* object) {
        if (object) Click(int(object->x) + object->hitX + object->hitWidth / 2, int(object->y) + object->hitY + object->hitHeight / 2);
    }

    // ---- states ----
    static bool Quiet() {
        if (Stage::GetInstance().GetPendingCount()) return false;
        for (const Kivo::Widget* widget : Kivo::gKivoApp->mWidgetManager->children)
            if (dynamic_cast<const Transitions::TransitionWidget*>(widget)) return false;
        return true;
    }
    static std::function<bool(GalleryApp&)> TopIs(std::string name) {
        return [name](GalleryApp&) { return Quiet() && TopName() == name; };
    }

    // ---- the run ----
    void UpdateFrames() override {
        GameApp::UpdateFrames();
        if (current >= steps.size()) {
            if (phase != Shooting) Finish();
            return;
        }
        Step& step = steps[current];
        const int elapsed = mUpdateCount - phaseStart;
        if (phase == Waiting) {
            if (step.ready && !step.ready(*this)) {
                if (elapsed > step.patience) {
                    const TGame* game = Game();
                    std::fprintf(stderr, "screengallery: %s never came (top screen %s%s%s, update %d)\n",
                                 step.page.empty() ? "a step" : step.page.c_str(), TopName().c_str(),
                                 Quiet() ? "" : ", changing", game && game->halted ? ", level halted" : "",
                                 mUpdateCount.load());
                    if (!step.page.empty()) missing.push_back(step.page);
                    // What the screen showed instead, for a look at the failure.
                    stuckShot = "stuck-" + std::to_string(current + 1) + ".png";
                    mWidgetManager->MarkAllDirty();
                    Next();
                }
                return;
            }
            if (step.act) step.act(*this);
            phase = Settling;
            phaseStart = mUpdateCount;
        } else if (phase == Settling && elapsed >= step.settle) {
            if (step.page.empty()) {
                Next();
            } else {
                phase = Shooting;
                mWidgetManager->MarkAllDirty();
            }
        }
    }

    bool DrawDirtyStuff() override {
        if (!GameApp::DrawDirtyStuff()) return false;
        if (!stuckShot.empty()) {
            if (Kivo::DDImage* screen = mDDInterface ? mDDInterface->GetScreenImage() : nullptr) {
                Kivo::ImageLib::Image picture(screen->GetWidth(), screen->GetHeight());
                for (int i = 0; i < screen->GetWidth() * screen->GetHeight(); ++i)
                    picture.GetBits()[i] = screen->GetBits()[i] | 0xFF000000u;
                Kivo::ImageLib::WritePNGImage((out / stuckShot).string(), picture);
            }
            stuckShot.clear();
        }
        if (phase == Shooting && current < steps.size() && titlePage) {
            if (Kivo::DDImage* screen = mDDInterface ? mDDInterface->GetScreenImage() : nullptr) {
                Kivo::Graphics g(screen);
                titlePage->Draw(&g);
            }
            WritePage(steps[current].page);
            titlePage.reset();
            mWidgetManager->MarkAllDirty();
            Next();
        } else if (phase == Shooting && current < steps.size()) {
            WritePage(steps[current].page);
            Next();
        }
        return true;
    }

    void Next() {
        ++current;
        phase = Waiting;
        phaseStart = mUpdateCount;
    }

    void WritePage(const std::string& page) {
        Kivo::DDImage* screen = mDDInterface ? mDDInterface->GetScreenImage() : nullptr;
        const uint32_t* bits = screen ? screen->GetBits() : nullptr;
        if (!bits) return;
        const int w = screen->GetWidth(), h = screen->GetHeight();
        Kivo::ImageLib::Image picture(w, h);
        bool oneColour = true;
        for (int i = 0; i < w * h; ++i) {
            picture.GetBits()[i] = bits[i] | 0xFF000000u;
            oneColour = oneColour && picture.GetBits()[i] == picture.GetBits()[0];
        }
        char name[160];
        std::snprintf(name, sizeof name, "%02zu-%s.png", written.size() + missing.size() + 1, page.c_str());
        if (!Kivo::ImageLib::WritePNGImage((out / name).string(), picture)) {
            std::fprintf(stderr, "screengallery: cannot write %s\n", (out / name).c_str());
            missing.push_back(page);
            return;
        }
        if (oneColour) {
            std::fprintf(stderr, "screengallery: %s is a single colour\n", name);
            missing.push_back(page);
        }
        written.push_back(name);
        std::printf("%s\n", name);
        std::fflush(stdout);
    }

    bool finished = false;
    void Finish() {
        if (finished) return;
        finished = true;
        Shutdown();
    }
};

// ---- the script ----

// Whether a dialog's window has finished opening and is not closing.
bool Opened(const TMyDialog* dialog) {
    return dialog && dialog->animation && !dialog->animation->closing && dialog->animation->IsFinished();
}

// Whether the result (or intro) screen has finished opening: its panel in place and every
// item it reveals shown. One that keeps an item back is taken after a long wait.
std::function<bool(GalleryApp&)> StatisticOpened() {
    auto since = std::make_shared<int>(-1);
    return [since](GalleryApp& app) {
        auto* stat = Top<Statistic>();
        if (!stat || !GalleryApp::Quiet()) {
            *since = -1;
            return false;
        }
        if (*since < 0) *since = app.mUpdateCount;
        bool open = stat->panel && !stat->panel->closing && stat->panel->IsFinished();
        for (const auto& item : stat->items) open = open && (!item->animation || item->animation->IsFinished());
        return open || app.mUpdateCount - *since > 1500;
    };
}

// The level the gallery asks for next, taken when the map starts one.
void SetStoryLevel(int level) {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    profile.SetInteger("Level", level);
    profile.SaveUser();
}

Step Page(std::string page, std::function<bool(GalleryApp&)> ready, std::function<void(GalleryApp&)> act = nullptr,
          int settle = 80) {
    Step step;
    step.page = std::move(page);
    step.ready = std::move(ready);
    step.act = std::move(act);
    step.settle = settle;
    return step;
}

Step Do(std::function<bool(GalleryApp&)> ready, std::function<void(GalleryApp&)> act, int settle = 20) {
    return Page("", std::move(ready), std::move(act), settle);
}

// The interior offer: a modal dialog of the application, over the level.
Inter_upg_Window* InteriorOffer() {
    for (Kivo::Widget* widget : Kivo::gKivoApp->mWidgetManager->children)
        if (auto* offer = dynamic_cast<Inter_upg_Window*>(widget)) return offer;
    return nullptr;
}

bool InLevel(GalleryApp&) {
    TGame* game = Game();
    // A bonus explains itself in a window when it first comes: read, it is closed with OK.
    if (auto* window = Top<TGame_tutorial>(); window && window->IsBonusWindow() && GalleryApp::Quiet()) {
        window->silentPress = true;
        window->ButtonDepress(TMyDialog::YesButton);
    }
    return GalleryApp::Quiet() && game && TopName() == "Game" && !game->halted;
}

// The report the crash handler writes for a memory fault in the game's code, as its reporter
// shows it: the handler's own lines (exception, module, stack, registers, system), then what the
// application adds. The thread is the main one, the registers those of the fault's place.
__attribute__((noinline)) Kivo::CrashReportWindows::Report ReportOfAFault(GalleryApp& app) {
    Kivo::Platform::CrashContext context;
    context.kind = Kivo::Platform::CrashKind::Signal;
    context.signalNumber = 11;
    context.fault = Kivo::Platform::CrashFault::AccessViolation;
    // The fault lies in the step that shows the page, so the stack walk starts at its frame.
    context.programCounter = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    context.registers.rip = context.programCounter;
    // The main thread's id, as the application's own lines print it.
    std::ostringstream id;
    id << app.mPrimaryThreadId;
    context.threadId = std::strtoull(id.str().c_str(), nullptr, 10);
    context.registers.rbp = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    context.registers.rsp = context.registers.rbp - 0x40;
    static char text[Kivo::CrashHandler::kReportSize];
    char title[Kivo::CrashHandler::kTitleSize];
    const size_t length = Kivo::CrashHandler::WriteExceptionReport(context, text, sizeof text, title, sizeof title);
    Kivo::CrashReportWindows::Report report;
    report.title = title;
    report.text.assign(text, length);
    // The time the program has run, as its lines print it, is the run's game time (updates
    // of its fixed period), whole seconds and a half, so a slower machine prints the same.
    const uint32_t played = uint32_t(app.mUpdateCount.load()) * uint32_t(app.mFrameTime) / 1000 * 1000 + 500;
    app.mTimeLoaded = Kivo::Platform::GetTickCount() - played;
    const std::string info = app.GetCrashInfo();
    if (!info.empty()) report.text += "\r\n" + info;
    report.savedAs = Kivo::CrashHandler::kReportFileName;
    return report;
}

// A level waits behind its intro: OK on it starts the day.
// The result screen's (or intro's) first button, pressed again until the screen has gone:
// a press while its panel still slides in is not taken.
void AddLeaveStatistic(std::vector<Step>& s, int button = 0) {
    s.push_back(Do([button](GalleryApp& app) {
        if (TopName() != "Statistic") return true;
        if (GalleryApp::Quiet() && app.mUpdateCount % 100 == 0)
            if (auto* stat = Top<Statistic>()) stat->ButtonDepress(button);
        return false;
    }, nullptr, 20));
}

// Survival and relax days start without an intro; one that comes is closed.
void AddModeLevelStart(std::vector<Step>& s) {
    s.push_back(Do([](GalleryApp&) { return GalleryApp::Quiet() && (TopName() == "Game" || TopName() == "Statistic"); },
                   nullptr, 30));
    AddLeaveStatistic(s);
}

void AddLevelStart(std::vector<Step>& s, const std::string& intro) {
    s.push_back(Page(intro, StatisticOpened(), nullptr, 2));
    AddLeaveStatistic(s);
}

// From the main menu, the mode of the button, on to its map; the mode's explanation,
// where it shows first, is answered with Enter.
void AddModeFromMenu(std::vector<Step>& s, int button) {
    s.push_back(Do(GalleryApp::TopIs("MainMenu"), [button](GalleryApp& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[button].get());
    }, 60));
    s.push_back(Do([](GalleryApp& app) {
        if (TopName() == "Info" && GalleryApp::Quiet() && app.mUpdateCount % 50 == 0) app.Key(13);
        return TopName() == "Map" || TopName() == "GameManager";
    }, nullptr, 20));
}

// From the map: the current level's Start, pressed again while the map only hurries
// its rating's count-up, until the level loads.
void AddStartFromMap(std::vector<Step>& s) {
    s.push_back(Do(GalleryApp::TopIs("Map"), nullptr, 1));
    s.push_back(Do([](GalleryApp& app) {
        if (TopName() != "Map") return true;
        // A won award turns the map to its award page first: back to the room.
        if (GalleryApp::Quiet() && app.mUpdateCount % 100 == 0)
            if (auto* map = Top<GameScreens::Map>())
                app.ClickWidget(map->awardPageState == 2 ? map->roomButton.get() : map->startButton.get());
        return false;
    }, nullptr, 20));
}

// A result is shot once its window has opened and every score item has been revealed
// (the cup among them) and the total has counted up.
bool ResultShown(GalleryApp&) {
    auto* stat = Top<Statistic>();
    if (!stat || !GalleryApp::Quiet() || stat->panel->GetAlpha() < 255 || stat->countUp) return false;
    if (!Levels_Manager::GetInstance().IsStoryMode()) return true; // only a story result reveals items
    return std::none_of(stat->reveal.begin(), stat->reveal.end(), [](bool running) { return running; });
}

// The day's money task met, as a survival or relax day is won.
void EarnMoneyTask(TGame& game) {
    for (int i = 0; game.taskList && i < game.taskList->Count(); ++i) {
        const TaskRecord& task = game.taskList->RecordOf(i);
        if (task.kind == 'm' && task.target) game.cash = game.totalMoney = *task.target;
    }
}

// The family manager of a device task's family number (1 stoves, 2 topping machines).
FamilyManager* DeviceFamily(TGame& game, int family) {
    if (family == 1) return dynamic_cast<FamilyManager*>(game.stoveManager.get());
    if (family == 2) return dynamic_cast<FamilyManager*>(game.foodUpgradeManager.get());
    return nullptr;
}

// The price tags of the devices a device task still asks for, as the level offers them.
std::vector<const Object*> DeviceTagsToBuy(TGame& game) {
    std::vector<const Object*> tags;
    if (!game.params || game.params->levelRow.deviceToBuy < 10 || !game.taskList) return tags;
    for (int i = 0; i < game.taskList->Count(); ++i) {
        const TaskRecord& task = game.taskList->RecordOf(i);
        if (task.kind != 'd' || game.taskList->IsDone(i) || !task.current || !task.target) continue;
        FamilyManager* family = DeviceFamily(game, game.params->levelRow.deviceToBuy / 10);
        int missing = *task.target - *task.current;
        for (size_t n = 0; family && missing > 0 && n < family->devices.size(); ++n)
            if (family->devices[n]->forSale && !family->devices[n]->present) tags.push_back(family->tabs[n].get()), --missing;
    }
    return tags;
}

// A tip that comes up while the day closes (a guest left a tip on a table) holds the result
// back until it is read: its OK is pressed, as a player would. Whether one was open.
bool ReadTip(GalleryApp& app) {
    auto* tip = Top<TGame_tutorial>();
    if (!tip) return false;
    if (GalleryApp::Quiet() && Opened(tip) && tip->yesX > -1000 && app.mUpdateCount % 20 == 0) app.ClickWidget(tip->yesButton.get());
    return true;
}

// A story day played to its end: its clock at the time the play took, then every task met as
// play meets it. The money earned and the guests served come in (with the cash for the devices
// on the list on top), the foods cooked and sold, the staff hired and the smiles collected; the
// devices are bought at their price tags by clicks. The day then closes by itself: the closed
// sign, the last guests leaving, the banner and the result.
void AddWin(std::vector<Step>& s, const std::string& page, std::function<int(TGame&)> clock, const std::string& banner = "") {
    // A day that ends past its gold time runs through that time first, so the bar's cup
    // changes as it does in play before the clock moves on to the day's end.
    s.push_back(Do([](GalleryApp& app) { return InLevel(app) || (GalleryApp::Quiet() && Game() && TopName() == "Game"); },
                   [clock](GalleryApp&) {
        TGame& game = *Game();
        if (clock(game) - 100 <= game.expertTimeLimit) return;
        game.halted = false;
        game.clock = game.expertTimeLimit + 100;
    }, 2));
    s.push_back(Do([](GalleryApp&) { return Game() && Game()->trophyState != 1; }, nullptr, 2));
    s.push_back(Do([](GalleryApp& app) { return InLevel(app) || (GalleryApp::Quiet() && Game() && TopName() == "Game"); },
                   [clock](GalleryApp&) {
        TGame& game = *Game();
        game.halted = false;
        game.clock = clock(game);
        int prices = 0;
        for (const Object* tag : DeviceTagsToBuy(game))
            if (const auto* upgrade = dynamic_cast<const FamilyManager::sUpgrade*>(tag)) prices += upgrade->owner.PriceAt(0);
        for (int i = 0; game.taskList && i < game.taskList->Count(); ++i) {
            const TaskRecord& task = game.taskList->RecordOf(i);
            if (task.kind == 'd' || !task.current || !task.target || *task.current >= *task.target) continue;
            *const_cast<int*>(task.current) = task.kind == 'i' ? std::min(*task.target, game.smilesMax) : *task.target;
        }
        game.cash += prices;
        game.totalMoney = std::max(game.totalMoney, game.cash);
    }, 2));
    // Each device on the list bought at its price tag, once the tag knows the cash covers it.
    Step buy = Do([](GalleryApp& app) {
        const std::vector<const Object*> tags = DeviceTagsToBuy(*Game());
        if (tags.empty()) return true;
        if (app.mUpdateCount % 20 == 0) app.ClickObject(tags.front());
        return false;
    }, nullptr, 2);
    buy.patience = 1000;
    s.push_back(buy);
    if (!banner.empty()) {
        // Shot once the banner has swung down to where it rests (it bounces 30 px and comes back),
        // not while it falls past the closed sign.
        Step shot = Page(banner, [](GalleryApp& app) {
            return !ReadTip(app) && Game() && Game()->finishing && TopName() == "Game" && Game()->endBanner &&
                   Game()->endBanner->Value(WindowAnimation::OffsetY) >= 300.0f;
        }, nullptr, 40);
        shot.patience = 20000; // the last guests leave first
        s.push_back(shot);
    }
    Step closing = Do([](GalleryApp& app) { return !ReadTip(app) && TopName() == "Statistic"; }, nullptr, 1);
    closing.patience = 20000;
    s.push_back(closing);
    s.push_back(Page(page, ResultShown, nullptr, 60));
    s.push_back(Do(GalleryApp::TopIs("Statistic"), nullptr, 1));
    AddLeaveStatistic(s);
}

// The level's end as its play would bring it: the result screen over the level.
// A lost day's first button plays it again; its second leaves for the map.
void AddResult(std::vector<Step>& s, const std::string& page, std::function<void(TGame&)> end, int leaveButton = 0) {
    s.push_back(Do([](GalleryApp& app) { return InLevel(app) || (GalleryApp::Quiet() && Game() && TopName() == "Game"); },
                   [end](GalleryApp&) {
        TGame* game = Game();
        game->halted = false; // a day ends from play
        end(*game);
        game->CheckLevelResult();
    }, 1));
    s.push_back(Page(page, ResultShown, nullptr, 60));
    // On to the map.
    s.push_back(Do(GalleryApp::TopIs("Statistic"), nullptr, 1));
    AddLeaveStatistic(s, leaveButton);
}

// Back to the main menu from a map (from its award page first, where one shows),
// with the story's next level set first when one is given.
void AddMapToMenu(std::vector<Step>& s, int storyLevel = 0) {
    s.push_back(Do(GalleryApp::TopIs("Map"), [storyLevel](GalleryApp&) {
        if (storyLevel > 0) SetStoryLevel(storyLevel);
    }, 1));
    s.push_back(Do([](GalleryApp& app) {
        if (TopName() != "Map") return true;
        if (GalleryApp::Quiet() && app.mUpdateCount % 100 == 0)
            if (auto* map = Top<GameScreens::Map>())
                app.ClickWidget(map->awardPageState == 2 ? map->roomButton.get() : map->mainMenuButton.get());
        return false;
    }, nullptr, 40));
}

// What a tutorial window lets the player click: the food-upgrade machine of a step that
// names it (not its zone or the food on it), of the free counters of a step that allows two
// the one its arrow points at (else the last), else the first thing it allows.
const Object* TutorialTarget(TGame& game) {
    const std::vector<Object*>& allowed = game.tutorialAllowed;
    if (allowed.empty()) return nullptr;
    for (const Object* object : allowed)
        if (game.RoleOf(object) == DeviceRole::FoodUpgrade) return object;
    if (const auto* window = Top<TGame_tutorial>(); window && game.RoleOf(allowed.front()) == DeviceRole::OrderCounter) {
        const std::vector<TutorialStep>& steps = window->Layout().steps;
        const size_t text = size_t(window->GetTextIndex());
        if (text < steps.size())
            for (const Object* object : allowed) {
                const int left = int(object->x) + object->hitX, top = int(object->y) + object->hitY;
                const TutorialStep& step = steps[text];
                if (step.arrowX >= left && step.arrowX < left + object->hitWidth && step.arrowY >= top &&
                    step.arrowY < top + object->hitHeight)
                    return object;
            }
    }
    if (game.RoleOf(allowed.front()) == DeviceRole::OrderCounter) return allowed.back();
    return allowed.front();
}

// Whether the level's stove n (from 0) has a patty cooking.
std::function<bool(TGame&)> StoveCooking(size_t n) {
    return [n](TGame& game) {
        const std::vector<TDevice*> stoves = game.devices->Family(DeviceRole::Stove);
        return n < stoves.size() && stoves[n]->processing;
    };
}

// Whether the level's first food-upgrade machine has run at least the share of its work.
std::function<bool(TGame&)> MachineWorked(float share) {
    return [share](TGame& game) {
        const std::vector<TDevice*> machines = game.devices->Family(DeviceRole::FoodUpgrade);
        return !machines.empty() && machines[0]->processing && machines[0]->duration > 0 &&
               float(machines[0]->counter) >= share * float(machines[0]->duration);
    };
}

// Whether a served guest's coin is on its way to the money.
bool CoinFlying(TGame& game) {
    if (Clients_manager* clients = game.Clients())
        for (const auto& client : clients->clients)
            if (client && client->coinFlying) return true;
    return false;
}

// Whether a leaving guest's smile (or frown) is still on its way to the smiles meter.
bool SmileFlying(TGame& game) {
    if (Clients_manager* clients = game.Clients())
        for (const auto& client : clients->clients)
            if (client && !client->smileFlights.empty()) return true;
    return false;
}

// Whether every guest who stands at a place waiting for his order shows his bubble (his menu
// book or his order): a guest who has just stepped up waits a moment before it opens.
bool EveryGuestShowsHisBubble(TGame& game) {
    auto* manager = dynamic_cast<Client_Article_Manager*>(game.clientPlaceManager.get());
    if (!manager) return true;
    for (const auto& place : manager->places) {
        if (place->clientAtOrderPoint == -1 || place->balloonOpen) continue;
        if (const auto* client = dynamic_cast<const Client*>(manager->ClientAt(place->clientAtOrderPoint)); client && !client->orderServed)
            return false;
    }
    return true;
}

// Whether every guest's order bubble shows its foods whole: none of them still popping in.
bool BubblesShown(TGame& game) {
    auto* manager = dynamic_cast<Client_Article_Manager*>(game.clientPlaceManager.get());
    if (!manager) return true;
    for (const auto& place : manager->places)
        if (place->clientAtOrderPoint != -1 && place->burgerPop && !place->burgerPop->IsFinished()) return false;
    return true;
}

// Whether a guest at a place shows what he orders: his bubble open on his foods (no longer on
// the menu book he chooses from) and every food in it popped in.
bool OrderShown(TGame& game) {
    auto* manager = dynamic_cast<Client_Article_Manager*>(game.clientPlaceManager.get());
    if (!manager) return false;
    for (const auto& place : manager->places) {
        if (place->clientAtOrderPoint == -1 || place->bookRunning || !place->balloonOpen) continue;
        bool sides = false;
        for (int code : place->order.sideDishes) sides = sides || code != -1;
        if (place->order.burger == -1 && !sides) continue;
        bool popped = place->order.burger == -1 || !place->burgerPop || place->burgerPop->IsFinished();
        for (size_t k = 0; k < place->order.sideDishes.size() && k < 4; ++k)
            popped = popped && (!place->sideDishPops[k] || place->sideDishPops[k]->IsFinished());
        if (popped) return true;
    }
    return false;
}

// Whether the hire button's bar has filled at least that share.
std::function<bool(TGame&)> HireFilled(float share) {
    return [share](TGame& game) {
        auto* bar = dynamic_cast<UI_folder_manager*>(game.uiFolders.get());
        const TDevice* button = bar ? bar->Folder(0) : nullptr;
        return button && button->duration > 0 && float(button->counter) >= share * float(button->duration);
    };
}

// Every step of a level's tutorial as a player meets it, played through: each window is
// shot once it has finished opening, then the player does what it asks (OK where it has
// one, a click on what it allows, the right button on the sending step) or waits while the
// level does it, so that each page shows the level in the state its text tells of.
// `shown` holds, for the steps whose text tells of a state the level reaches while the window
// is open (a guest who has ordered, a patty on the stove), when that state shows.
// `waits` holds the steps whose OK the player leaves alone: the level's event closes them.
// `carries` holds the steps that ask for a carried food to be put down: the player has brought
// it onto the place the step allows before the shot.
void AddTutorialSteps(std::vector<Step>& s, const std::string& prefix, int last,
                      const std::map<int, std::function<bool(TGame&)>>& shown = {}, const std::set<int>& waits = {},
                      const std::set<int>& carries = {}) {
    for (int text = 0; text <= last; ++text) {
        char page[40];
        std::snprintf(page, sizeof page, "%s-step-%02d", prefix.c_str(), text);
        if (carries.count(text))
            s.push_back(Do([text](GalleryApp&) {
                auto* window = Top<TGame_tutorial>();
                return window && window->GetTextIndex() == text;
            }, [](GalleryApp& app) {
                TGame* game = Game();
                if (const Object* target = game ? TutorialTarget(*game) : nullptr)
                    app.Move(int(target->x) + target->hitX + target->hitWidth / 2, int(target->y) + target->hitY + target->hitHeight / 2);
            }, 20));
        if (carries.count(text))
            // The hand then holds the food right over the place where it would lie, as a player lines it up.
            s.push_back(Do(nullptr, [](GalleryApp& app) {
                TGame* game = Game();
                if (!game) return;
                const auto* target = dynamic_cast<const TDevice*>(TutorialTarget(*game));
                if (!target || game->hoverDevice != target || target->itemPoints.empty() || game->pickupPartX.empty() ||
                    game->pickupPartY.empty())
                    return;
                // The carried side dish is drawn at the cursor less the press point plus its first part; on the
                // counter it would lie at the counter's food point.
                const int lieX = int(target->x) + target->itemDrawX + target->itemPoints[0].first + 14;
                const int lieY = int(target->y) + target->itemDrawY + target->itemPoints[0].second - 7;
                const int x = lieX - int(game->pickupPartX[0]) + int(game->pickupOffsetX);
                const int y = lieY - int(game->pickupPartY[0]) + int(game->pickupOffsetY);
                const int left = int(target->x) + target->hitX, top = int(target->y) + target->hitY;
                app.Move(std::clamp(x, left + 1, left + target->hitWidth - 2), std::clamp(y, top + 1, top + target->hitHeight - 2));
            }, 20));
        if (const auto state = shown.find(text); state != shown.end()) {
            Step reached = Do([text, holds = state->second](GalleryApp&) {
                auto* window = Top<TGame_tutorial>();
                TGame* game = Game();
                return window && game && window->GetTextIndex() == text && holds(*game);
            }, nullptr, 40); // the bubble or the cooking has come into sight
            reached.patience = 6000;
            s.push_back(reached);
        }
        // The state still shows when the window has opened.
        const auto state = shown.find(text);
        const std::function<bool(TGame&)> holds = state != shown.end() ? state->second : nullptr;
        // A smile in flight is shot once it has landed, unless the step's own event comes first.
        auto since = std::make_shared<int>(-1);
        Step shot = Page(page, [text, holds, since](GalleryApp& app) {
            auto* window = Top<TGame_tutorial>();
            TGame* game = Game();
            if (!(GalleryApp::Quiet() && window && window->GetTextIndex() == text && Opened(window) && game &&
                  (!holds || holds(*game)))) {
                *since = -1;
                return false;
            }
            if (*since < 0) *since = app.mUpdateCount;
            // A step that makes a bar panel glow is shot near the top of the glow's pulse.
            if (game->GetTutorialNumber() == 1 && text >= 16 && text <= 18 && window->GlowAlpha() < 200) return false;
            // A window that waits for its OK stays while the smile lands; one the level closes may not.
            return !SmileFlying(*game) || app.mUpdateCount - *since > (window->yesX > -1000 ? 2000 : 500);
        }, nullptr, 2);
        shot.patience = 6000; // a window that waits for a patty to cook comes late
        s.push_back(shot);
        // The player reads before he acts: a food that has just come off the stove is taken a moment later.
        s.push_back(Do(nullptr, nullptr, 60));
        s.push_back(Do(nullptr, [text, waits](GalleryApp& app) {
            auto* window = Top<TGame_tutorial>();
            TGame* game = Game();
            if (!window || !game || window->GetTextIndex() != text || waits.count(text)) return;
            if (window->yesX > -1000) {
                app.ClickWidget(window->yesButton.get());
            } else if (const Object* target = TutorialTarget(*game)) {
                // A member is picked up by his upper body, clear of what lies on his machine.
                const int x = int(target->x) + target->hitX + target->hitWidth / 2;
                const bool member = game->RoleOf(target) == DeviceRole::StaffMember;
                const int y = int(target->y) + target->hitY + target->hitHeight / (member ? 3 : 2);
                const bool sending = game->GetTutorialNumber() == 1 && text == 11;
                app.Click(x, y, sending ? 1 : 0);
            }
        }, 20));
        // On until this window has gone, by the click or by the level's event.
        Step gone = Do([text](GalleryApp&) {
            auto* window = Top<TGame_tutorial>();
            return !window || window->GetTextIndex() != text;
        }, nullptr, 1);
        gone.patience = 6000;
        s.push_back(gone);
    }
    // The window past the last step ends the tutorial; one still open is closed as the skip closes it.
    s.push_back(Do(nullptr, [](GalleryApp&) {
        if (auto* window = Top<TGame_tutorial>()) {
            window->silentPress = true;
            window->ButtonDepress(TMyDialog::NoButton);
        }
    }, 100));
}

std::vector<Step> Script() {
    std::vector<Step> s;
    using App = GalleryApp;
    // The start: logo, title with the loading bar, the first main menu.
    s.push_back(Page("logo", App::TopIs("DevPubLogo"), nullptr, 120));
    s.push_back(Page("main-menu-new-player", App::TopIs("Accounts"), nullptr, 120));
    s.push_back(Do(App::TopIs("Accounts"), [](App& app) {
        app.Type("Ann");
    }));
    s.push_back(Page("new-player-typed", App::TopIs("Accounts"), nullptr, 20));
    s.push_back(Do(App::TopIs("Accounts"), [](App& app) { app.Key(13); }, 60));
    s.push_back(Page("main-menu", App::TopIs("MainMenu"), nullptr, 150));
    // Unpaced, the title stands only under the fades before and after it while the
    // loading thread runs unseen: the page is the title screen drawn by itself, its
    // bar as far as the loading went.
    s.push_back(Page("title-loading", App::TopIs("MainMenu"), [](App& app) {
        app.titlePage = std::make_unique<TitleScreen>(&app);
        app.titlePage->Init();
        app.titlePage->Resize(0, 0, app.mWidth, app.mHeight);
    }, 1));
    // Players, a second player, the delete question.
    s.push_back(Page("players", App::TopIs("MainMenu"), [](App& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::AccountsButton].get());
    }, 120));
    s.push_back(Page("players-delete-question", App::TopIs("Accounts"), [](App& app) {
        if (auto* accounts = Top<GameScreens::Accounts>()) app.ClickWidget(accounts->deleteButton.get());
    }, 80));
    s.push_back(Do(App::TopIs("Accounts"), [](App& app) {
        if (auto* accounts = Top<GameScreens::Accounts>()) app.ClickWidget(accounts->cancelButton.get());
    }, 60));
    s.push_back(Do(App::TopIs("Accounts"), [](App& app) {
        if (auto* accounts = Top<GameScreens::Accounts>()) app.ClickWidget(accounts->selectButton.get());
    }, 60));
    // Options, help and the credits.
    s.push_back(Page("options", App::TopIs("MainMenu"), [](App& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::OptionsButton].get());
    }, 100));
    s.push_back(Do(App::TopIs("Options"), [](App& app) { app.Key(27); }, 60));
    s.push_back(Do(App::TopIs("MainMenu"), [](App& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::HelpButton].get());
    }, 20));
    for (int page = 1; page <= 5; ++page) {
        // Next pressed, then the pointer moves off it, so the page shows its buttons at rest.
        s.push_back(Page("help-" + std::to_string(page), App::TopIs("Help"), page == 1 ? nullptr : std::function<void(App&)>([](App& app) {
            app.Click(630 + 70, 548 + 20);
            app.Move(400, 300);
        }), 60));
    }
    s.push_back(Do(App::TopIs("Help"), [](App& app) { app.Click(325 + 75, 548 + 20); }, 60));
    // The mode questions and the quit question.
    s.push_back(Page("survival-info", App::TopIs("MainMenu"), [](App& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::SurvivalButton].get());
    }, 100));
    s.push_back(Do(App::TopIs("Info"), [](App& app) { app.Key(27); }, 60));
    s.push_back(Page("quit-question", App::TopIs("MainMenu"), [](App& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::ExitButton].get());
    }, 100));
    s.push_back(Do(App::TopIs("Sure"), [](App& app) { app.Key(27); }, 60));

    // The story: the map with its tutorial, level 1 with its tutorial.
    s.push_back(Do(App::TopIs("MainMenu"), [](App& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::StartButton].get());
    }, 20));
    for (int step = 1; step <= 3; ++step) {
        s.push_back(Page("map-tutorial-" + std::to_string(step), [](App&) {
            return App::Quiet() && TopName() == "Tutorial" && Opened(Top<GameScreens::TMap_tutorial>());
        }, nullptr, 2));
        if (step < 3)
            s.push_back(Do(App::TopIs("Tutorial"), [](App& app) {
                if (auto* window = Top<GameScreens::TMap_tutorial>()) app.ClickWidget(window->yesButton.get());
            }, 60));
    }
    s.push_back(Do(App::TopIs("Tutorial"), [](App& app) { app.Click(60, 90); }, 20));
    AddLevelStart(s, "level-intro");
    // The welcome is shot once the first guest has ordered (his bubble is what it explains).
    AddTutorialSteps(s, "tutorial1", 18,
                     {{0, [](TGame& game) { return game.tutorialStep >= 3 && BubblesShown(game); }},
                      {4, StoveCooking(0)}, {7, CoinFlying}, {10, StoveCooking(1)}, {11, BubblesShown},
                      {13, StoveCooking(1)}});
    // The pause menu.
    // The staff upgrade's buy window over the day as the tutorial leaves it: its money is what
    // the guests have paid, which does not yet cover the upgrade, so the window offers Cancel only.
    s.push_back(Page("upgrade-buy-window", InLevel, [](App&) {
        TGame* game = Game();
        game->upgradeKind = 'a', game->upgradeIndex = 0;
        game->OpenUpgradeBuyWindow("data/images/gfx/Upgrade/upg_staff1", "data/images/gfx/Upgrade/upg_staff2");
    }, 100));
    // Closed as its Cancel closes it.
    s.push_back(Do(App::TopIs("Upgrade buy window"), [](App&) { Stage::GetInstance().Pop(0, Stage::NoTransition); }, 60));
    s.push_back(Page("pause-menu", InLevel, [](App& app) { app.Key(27); }, 100));
    s.push_back(Do(App::TopIs("PauseMenu"), [](App&) {
        if (auto* menu = Top<PauseMenu>()) menu->ButtonDepress(PauseMenu::ResumeButton);
    }, 80));
    // The level won with the gold cup: the banner, then the result.
    AddWin(s, "result-story-gold", [](TGame&) { return 100; }, "level-complete-banner");
    s.push_back(Page("map-story", App::TopIs("Map"), nullptr, 200));
    // Level 2: silver; level 3 (interior offer): no cup; level 4: its tutorial.
    AddStartFromMap(s);
    AddLevelStart(s, "level-intro-2");
    // The bottom bar: the hire button's hint and the task board's dialog.
    // The mouse resting on the hire button opens its hint window.
    s.push_back(Page("hire-window", InLevel, [](App& app) {
        if (auto* bar = dynamic_cast<UI_folder_manager*>(Game()->uiFolders.get())) app.HoverObject(bar->Folder(0));
    }, 300));
    s.push_back(Page("task-dialog", InLevel, [](App& app) {
        if (auto* bar = dynamic_cast<UI_folder_manager*>(Game()->uiFolders.get())) app.ClickObject(bar->Folder(1));
    }, 100));
    s.push_back(Do(nullptr, [](App& app) { app.CloseDialog(); }, 60));
    // The bar holds only those two folders and none of them unfolds, so it has no
    // further page; the mouse leaves the bar so no hint stays over the next pages.
    s.push_back(Do(nullptr, [](App& app) { app.Move(400, 300); }, 40));
    // The day's clock is set before the day completes, as play leaves it: the
    // level's points and the result's rows both come from that clock.
    AddWin(s, "result-story-silver", [](TGame& game) { return game.expertTimeLimit + 150; });
    s.push_back(Page("map-awards", [](App&) {
        auto* map = Top<GameScreens::Map>();
        return App::Quiet() && map && map->awardPageState == 2;
    }, nullptr, 150));
    AddStartFromMap(s);
    AddLevelStart(s, "level-intro-3");
    s.push_back(Page("interior-offer", [](App&) { return App::Quiet() && InteriorOffer(); }, nullptr, 150));
    s.push_back(Do([](App&) { return InteriorOffer() != nullptr; }, [](App&) {
        InteriorOffer()->ButtonDepress(Inter_upg_Window::FloorTab);
    }, 100));
    AddWin(s, "result-story-no-cup", [](TGame& game) { return game.masterTimeLimit + 500; });
    AddStartFromMap(s);
    AddLevelStart(s, "level-intro-4");
    // The helper's hire shows the staff button filling; the layer's window stays while he
    // works and goes when the machine is done, as in play.
    AddTutorialSteps(s, "tutorial2", 12, {{1, HireFilled(0.5f)}, {3, OrderShown}, {5, StoveCooking(1)}, {11, MachineWorked(0.4f)}}, {11});
    // A story level is never lost, so no page shows one: the day is only left for the map.
    AddResult(s, "", [](TGame& game) { game.LoseLevel(); }, 1);
    // Level 6 and its tutorial, then one level of each stage in full swing.
    AddMapToMenu(s, 6);
    s.push_back(Do(App::TopIs("MainMenu"), [](App& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::StartButton].get());
    }, 20));
    AddStartFromMap(s);
    AddLevelStart(s, "level-intro-6");
    // The last step tells of a guest who orders ice cream: shot once his order shows, with the
    // cone carried onto the counter it names.
    AddTutorialSteps(s, "tutorial3", 5, {{4, EveryGuestShowsHisBubble}, {5, OrderShown}}, {}, {5});
    AddWin(s, "result-story-gold-6", [](TGame&) { return 100; });
    for (int stage = 1; stage <= 8; ++stage) {
        // Stage 1's last level, whose kitchen is the fullest of the stage; the first level of the others.
        const int level = stage == 1 ? 7 : (stage - 1) * 8 + 1;
        AddMapToMenu(s, level);
        s.push_back(Do(App::TopIs("MainMenu"), [](App& app) {
            if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::StartButton].get());
        }, 20));
        AddStartFromMap(s);
        s.push_back(Do(App::TopIs("Statistic"), nullptr, 1));
        AddLeaveStatistic(s);
        // A level that opens with the interior offer: its first tab, as a player picks one.
        s.push_back(Do(nullptr, [](App&) {
            if (Inter_upg_Window* offer = InteriorOffer()) offer->ButtonDepress(Inter_upg_Window::FloorTab);
        }, 150));
        s.push_back(Page("stage-" + std::to_string(stage) + "-level-" + std::to_string(level), InLevel, nullptr, 2500));
        AddResult(s, "", [](TGame& game) { game.LoseLevel(); }, 1);
    }
    // The game complete screen after the last level.
    AddMapToMenu(s, 1000);
    s.push_back(Do(App::TopIs("MainMenu"), [](App& app) {
        if (auto* menu = Top<GameScreens::MainMenu>()) app.ClickWidget(menu->buttons[GameScreens::MainMenu::StartButton].get());
    }, 20));
    // The last level (the map holds the story's next level to it), won: the story is complete.
    AddStartFromMap(s);
    AddLevelStart(s, "");
    AddWin(s, "", [](TGame&) { return 100; });
    s.push_back(Page("game-complete", App::TopIs("ToBeContinue"), nullptr, 200));
    s.push_back(Do(App::TopIs("ToBeContinue"), [](App&) {
        if (auto* end = Top<TToBeContinue>()) end->ButtonDepress(0); // its main-menu button
    }, 100));
    // Survival: a lost day and a won one; relax: its pause question and its end.
    // Both modes open with awards of the story (16 and 15), which this player is given here.
    s.push_back(Do(App::TopIs("MainMenu"), [](App&) {
        GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
        profile.SetLevelValue("Bonus_16", 1);
        profile.SetLevelValue("Bonus_15", 1);
        // And the clown's, with a relax day saved with a member at its spot: the relax
        // level opens with him there and the promoter walking the street.
        profile.SetLevelValue("Bonus_05", 1);
        profile.SetInteger("RClown", 1);
        profile.SetInteger("Bonus_tutorial_3", 1); // its explanation read before
        profile.CommitPendingValues();
        profile.SaveUser();
        if (auto* menu = Top<GameScreens::MainMenu>()) menu->UpdateModeButtons();
    }, 20));
    AddModeFromMenu(s, GameScreens::MainMenu::SurvivalButton);
    s.push_back(Page("map-survival", App::TopIs("Map"), nullptr, 200));
    AddStartFromMap(s);
    AddModeLevelStart(s);
    // The day under way: shot once a guest's order shows in his bubble (the lost day's result
    // stands over this same moment).
    Step ordered = Do([](App& app) { return InLevel(app) && OrderShown(*Game()); }, nullptr, 1);
    ordered.patience = 6000;
    s.push_back(ordered);
    s.push_back(Page("survival-level", [](App& app) { return InLevel(app) && OrderShown(*Game()); }, nullptr, 2));
    // A day is lost only when its smiles run out: shot a couple of minutes in, with some of
    // its money earned, as play leaves it.
    // Lost as play loses one: with no smiles left, the waiting guests' patience runs out, and the
    // first who walks out angry ends the day, so the shot shows frowns under its window, not a smile.
    AddResult(s, "result-survival-lost", [](TGame& game) {
        game.clock = 12500;
        game.cash = game.totalMoney = 120;
        game.smiles = 0;
        if (Clients_manager* clients = game.Clients())
            for (const auto& client : clients->clients)
                if (client && client->IsWaiting()) client->heartIndex = 0, client->patience = client->heartInterval;
    }, 1);
    AddStartFromMap(s);
    AddModeLevelStart(s);
    // A day is won when its money is earned: shot at the clock such a day ends on.
    AddResult(s, "result-survival-won", [](TGame& game) {
        game.clock = 20500;
        EarnMoneyTask(game);
        game.smiles = 64;
        game.CompleteLevel();
    });
    // A won survival day goes on to the next: left for the main menu from its pause menu.
    AddModeLevelStart(s);
    s.push_back(Do(InLevel, [](App& app) { app.Key(27); }, 60));
    s.push_back(Do(App::TopIs("PauseMenu"), [](App&) {
        if (auto* menu = Top<PauseMenu>()) menu->ButtonDepress(PauseMenu::MainMenuButton);
    }, 60));
    AddModeFromMenu(s, GameScreens::MainMenu::RelaxButton);
    s.push_back(Page("map-relax", App::TopIs("Map"), nullptr, 200));
    AddStartFromMap(s);
    AddModeLevelStart(s);
    s.push_back(Page("relax-level-promoter", InLevel, nullptr, 300));
    s.push_back(Page("pause-menu-relax", InLevel, [](App& app) { app.Key(27); }, 100));
    s.push_back(Page("relax-restart-question", App::TopIs("PauseMenu"), [](App&) {
        if (auto* menu = Top<PauseMenu>()) menu->ButtonDepress(PauseMenu::RestartButton);
    }, 100));
    s.push_back(Do(App::TopIs("Relax_sure"), [](App& app) { app.Key(27); }, 60));
    s.push_back(Do(App::TopIs("PauseMenu"), [](App&) {
        if (auto* menu = Top<PauseMenu>()) menu->ButtonDepress(PauseMenu::ResumeButton);
    }, 80));
    // A relax day is done when its money is earned: shot with that money in, as play leaves it.
    AddResult(s, "result-relax-done", [](TGame& game) {
        game.clock = 30500;
        EarnMoneyTask(game);
        game.smiles = 35;
        game.CompleteLevel();
    });
    AddMapToMenu(s);
    // The message a failed 3-D test shows, over the menu, closed again.
    s.push_back(Page("message-3d", App::TopIs("MainMenu"), [](App& app) {
        app.DoDialog(0, true, app.GetString("IDS_3D_NOT_SUPPORTED"), app.GetString("IDS_3D_NOT_SUPPORTED_MESSAGE"),
                     app.GetString("IDS_OK"), 3);
    }, 60));
    s.push_back(Do(nullptr, [](App& app) { app.KillDialog(0); }, 30));
    // The crash report's windows, over the menu.
    s.push_back(Page("crash-report", App::TopIs("MainMenu"), [](App& app) {
        Kivo::CrashReportWindows::Report report = ReportOfAFault(app);
        report.host = "reports.invalid";
        report.productName = "Zumbrel";
        report.productVersion = "1.0";
        app.crashWindows = std::make_unique<Kivo::CrashReportWindows>(app, report);
    }, 30));
    s.push_back(Page("crash-report-details", [](App& app) { return app.crashWindows != nullptr; }, [](App& app) {
        app.crashWindows->ButtonDepress(Kivo::CrashReportWindows::kSendId);
    }, 30));
    return s;
}

// Contact sheets: four by four pages at a quarter of their size, each with its
// number, left to right and top to bottom.
void WriteSheets(const fs::path& out, const std::vector<std::string>& pages) {
    constexpr int kCols = 4, kRows = 4, kW = 200, kH = 150, kGap = 4;
    for (size_t first = 0, sheet = 1; first < pages.size(); first += kCols * kRows, ++sheet) {
        Kivo::ImageLib::Image picture(kCols * (kW + kGap) + kGap, kRows * (kH + kGap) + kGap);
        uint32_t* bits = picture.GetBits();
        const int width = picture.GetWidth();
        for (int i = 0; i < width * picture.GetHeight(); ++i) bits[i] = 0xFF303030u;
        for (size_t k = first; k < pages.size() && k < first + kCols * kRows; ++k) {
            std::unique_ptr<Kivo::ImageLib::Image> page = Kivo::ImageLib::GetImage((out / pages[k]).string(), false);
            if (!page) continue;
            const int cell = int(k - first), left = kGap + (cell % kCols) * (kW + kGap), top = kGap + (cell / kCols) * (kH + kGap);
            // Each sheet pixel is the mean of the page's pixels under it.
            const int sx = page->GetWidth() / kW, sy = page->GetHeight() / kH;
            if (sx <= 0 || sy <= 0) continue;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    uint32_t r = 0, g = 0, b = 0;
                    for (int j = 0; j < sy; ++j)
                        for (int i = 0; i < sx; ++i) {
                            const uint32_t p = page->GetBits()[(y * sy + j) * page->GetWidth() + x * sx + i];
                            r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
                        }
                    const uint32_t n = uint32_t(sx * sy);
                    bits[(top + y) * width + left + x] = 0xFF000000u | (r / n) << 16 | (g / n) << 8 | (b / n);
                }
        }
        char name[32];
        std::snprintf(name, sizeof name, "sheet-%zu.png", sheet);
        if (!Kivo::ImageLib::WritePNGImage((out / name).string(), picture))
            std::fprintf(stderr, "screengallery: cannot write %s\n", name);
    }
}

} // namespace

const ToolOptions::Spec kOptions{"screengallery",
                                 "usage: screengallery OUT_DIR\n",
                                 {},
                                 1, 1};

int main(int argc, char** argv) {
#if defined(__linux__)
    // The crash page prints code, stack and thread addresses: run again with the address
    // space laid out as in every other run, so that they read the same each time (given the
    // same command line and environment, which take their room on the stack).
    const int persona = personality(0xffffffff);
    if (persona != -1 && !(persona & ADDR_NO_RANDOMIZE) && personality(persona | ADDR_NO_RANDOMIZE) != -1) {
        execv("/proc/self/exe", argv);
        personality(persona); // not run again: the addresses may differ, the rest does not
    }
#endif
    ToolOptions::Check(argc, argv, kOptions);
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: screengallery OUT_DIR\n");
        return 2;
    }
    const std::string outArg = argv[1];
    std::error_code error;
    const fs::path out = fs::absolute(outArg, error);
    fs::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "screengallery: cannot make %s\n", out.c_str());
        return 2;
    }
    for (const auto& entry : fs::directory_iterator(out, error))
        if (entry.path().extension() == ".png") fs::remove(entry.path(), error);
    // An empty player folder of its own, and no window or sound device needed.
    const fs::path home = out / "player-folder";
    fs::remove_all(home, error);
    fs::create_directories(home, error);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    auto app = std::make_unique<GalleryApp>();
    app->out = out;
    app->steps = Script();
    // The game's options: a window, the data set beside the program.
    const fs::path program = fs::absolute(argv[0], error);
    app->options = "-windowed -changedir=" + program.parent_path().string();
    app->Initialize();
    app->LoadWindowIcon();
    app->Run();
    const std::vector<std::string> written = app->written, missing = app->missing;
    const size_t unreached = app->steps.size() - std::min(app->current, app->steps.size());
    app.reset();

    std::ofstream list(out / "pages.txt");
    for (const std::string& page : written) list << page << "\n";
    WriteSheets(out, written);
    fs::remove_all(home, error);
    std::printf("pages=%zu missing=%zu\n", written.size(), missing.size());
    if (!missing.empty() || unreached) {
        for (const std::string& page : missing) std::fprintf(stderr, "screengallery: missing %s\n", page.c_str());
        return 1;
    }
    return 0;
}
