// enginedemo: a small application on the engine with one of each control, which
// logs every listener call to stdout. Options are name=value tokens:
//   -frames=N      end after N updates
//   -dump=DIR      write every presented frame as DIR/frame00001-u00042.png (frame and update count), ...
//   -windowed, -fullscreen
//   -fast[=N]      unpaced: updates back to back, drawing every N-th update (10 by default)
//   -depth=32|16|15   the display's pixel depth
//   -3d            want 3-D drawing: the capability test decides, and the log shows its outcome
//   -3d=force      draw through the SDL render device whatever the test says; no choice is stored
//   -script=FILE   input to inject through the window system, one action a line:
//                  "<update> move|down|up|click x y [button]", "<update> key VK",
//                  "<update> text WORD", "<update> wheel STEPS", "<update> close"
// At the end it prints the update and frame counts and a checksum of the last frame.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DTester.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SysFont.h"
#include "engine/platform/DisplayDevice.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/CheckboxListener.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/SliderListener.h"
#include "engine/widgets/WidgetManager.h"
#include "tools/support/ScriptedRun.h"
#include "tools/support/ToolOptions.h"

using namespace Kivo;

namespace {

enum ControlId { kButtonId = 1, kDialogButtonId = 2, kCheckboxId = 3, kSliderId = 4, kEditId = 5, kListId = 6 };
constexpr int kDialogId = 7;

// The window's backdrop: one colour under everything.
class Backdrop : public Widget {
public:
    Font* font = nullptr;
    void Draw(Graphics* g) override {
        g->SetColor(Color(40, 60, 90));
        g->FillRect(0, 0, width, height);
        if (!font) return;
        g->SetFont(font);
        g->SetColor(Color(255, 255, 255));
        g->DrawString("Kivo engine demo", 20, 30);
    }
};

class DemoApp : public KivoAppBase,
                public CheckboxListener,
                public SliderListener,
                public EditListener,
                public ListListener {
public:
    ScriptedRun::Options run;
    int framesPresented = 0;
    uint32_t lastChecksum = 0;

    DemoApp() {
        mTitle = "Kivo engine demo";
        mProductName = "enginedemo";
        mWidth = 640;
        mHeight = 480;
        mFullscreenBits = 32;
        mNoSound = true; // the demo makes no sound
        mAutoStartLoadingThread = false;
        mLoadingThreadCompleted = true;
    }
    ~DemoApp() override {
        // The widgets leave the tree before they go.
        if (mWidgetManager) mWidgetManager->RemoveAllWidgets(false, false);
    }

    // The demo stays in the folder it was started from.
    bool ChangeDirHook(const std::string&) override { return true; }

    void InitHook() override {
        font = std::make_unique<SysFont>(this, "Arial", 12);
        trackImage = MakeImage(30, 10, Color(120, 120, 120));
        thumbImage = MakeImage(12, 18, Color(230, 200, 60));

        backdrop.font = font.get();
        backdrop.Resize(0, 0, mWidth, mHeight);
        mWidgetManager->AddWidget(&backdrop);
        button = std::make_unique<ButtonWidget>(kButtonId, this);
        button->label = "Press me";
        button->Resize(20, 50, 140, 30);
        dialogButton = std::make_unique<ButtonWidget>(kDialogButtonId, this);
        dialogButton->label = "Open dialog";
        dialogButton->Resize(180, 50, 140, 30);
        checkbox = std::make_unique<Checkbox>(nullptr, nullptr, kCheckboxId, this);
        checkbox->Resize(20, 100, 20, 20);
        slider = std::make_unique<Slider>(trackImage.get(), thumbImage.get(), kSliderId, this);
        slider->Resize(60, 100, 200, 20);
        edit = std::make_unique<EditWidget>(kEditId, this);
        edit->Resize(20, 140, 300, 24);
        list = std::make_unique<ListWidget>(kListId, font.get(), this);
        list->Resize(20, 180, 300, 120);
        for (const char* line : {"Burger", "Fries", "Ice cream", "Juice", "Tea"}) list->AddLine(line, false);
        for (Widget* widget : std::initializer_list<Widget*>{button.get(), dialogButton.get(), checkbox.get(),
                                                             slider.get(), edit.get(), list.get()})
            mWidgetManager->AddWidget(widget);
        mWidgetManager->SetFocus(edit.get());
        Log("ready");
    }

    void UpdateFrames() override {
        KivoAppBase::UpdateFrames();
        if (run.AfterUpdate(mUpdateCount, mMainWindow.get(), mWidgetManager.get())) Shutdown();
    }

    bool DrawDirtyStuff() override {
        if (!KivoAppBase::DrawDirtyStuff()) return false;
        ++framesPresented;
        lastChecksum = ScriptedRun::ScreenChecksum(mDDInterface.get());
        if (!run.dumpFolder.empty() && !ScriptedRun::DumpFrame(mDDInterface.get(), run.dumpFolder, framesPresented, mUpdateCount))
            Log("cannot write a frame into " + run.dumpFolder);
        return true;
    }

    // Listeners: every call is logged.
    void ButtonPress(int id, int clickCount) override { Log("ButtonPress " + Id(id) + " " + std::to_string(clickCount)); }
    void ButtonDepress(int id) override {
        Log("ButtonDepress " + Id(id));
        if (id == kDialogButtonId && !dialog) OpenDialog();
    }
    void ButtonPress(int id) override { Log("ButtonPress " + Id(id)); }
    void ButtonDownTick(int id) override { Log("ButtonDownTick " + Id(id)); }
    void ButtonMouseMove(int id, int x, int y) override {
        Log("ButtonMouseMove " + Id(id) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void ButtonMouseEnter(int id) override { Log("ButtonMouseEnter " + Id(id)); }
    void ButtonMouseLeave(int id) override { Log("ButtonMouseLeave " + Id(id)); }
    void CheckboxToggled(int id, bool checked) override {
        Log("CheckboxToggled " + Id(id) + " " + (checked ? "on" : "off"));
    }
    void SliderValueChanged(int id, double value) override {
        char text[32];
        std::snprintf(text, sizeof(text), "%.3f", value);
        Log("SliderValueChanged " + Id(id) + " " + text);
    }
    void EditTextEntered(int id, const std::string& text) override { Log("EditTextEntered " + Id(id) + " " + text); }
    bool AllowKey(int id, int key) override {
        Log("AllowKey " + Id(id) + " " + std::to_string(key));
        return true;
    }
    bool AllowChar(int id, char character) override {
        Log("AllowChar " + Id(id) + " " + std::to_string(int(uint8_t(character))));
        return true;
    }
    bool AllowText(int id, const std::string& text) override {
        Log("AllowText " + Id(id) + " " + text);
        return true;
    }
    void ListRemovedFromManager(int id) override { Log("ListRemovedFromManager " + Id(id)); }
    void ListItemClicked(int id, int index, int clickCount) override {
        Log("ListItemClicked " + Id(id) + " " + std::to_string(index) + " " + std::to_string(clickCount));
    }
    void ListHiliteChanged(int id, int oldIndex, int newIndex) override {
        Log("ListHiliteChanged " + Id(id) + " " + std::to_string(oldIndex) + " " + std::to_string(newIndex));
    }
    void DialogButtonPressed(int dialogId, int buttonId) override {
        Log("DialogButtonPressed " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    void DialogButtonReleased(int dialogId, int buttonId) override {
        Log("DialogButtonReleased " + std::to_string(dialogId) + " " + std::to_string(buttonId));
        if (dialog && dialogId == kDialogId) {
            mWidgetManager->RemoveWidget(dialog);
            DeferDelete(dialog);
            dialog = nullptr;
        }
    }

    // The demo's own options; the engine's (-record, -play, ...) go on to it.
    void HandleCommandLineOption(const std::string& given, const std::string& value) override {
        const std::string name = ToolOptions::SingleDash(given);
        if (run.Handle(name, value, mIsWindowed)) {
            if (!run.error.empty()) Fail(run.error);
            mUnpacedDrawStride = run.drawStride;
        } else if (name == "-depth") {
            const int depth = std::atoi(value.c_str());
            if (depth != 32 && depth != 16 && depth != 15) return Fail("-depth must be 32, 16 or 15");
            Platform::DisplayDevice::SetDesktopDepth(depth);
            mFullscreenBits = depth == 32 ? 32 : 16;
        } else if (name == "-3d") {
            if (!value.empty() && value != "force") return Fail("-3d takes no value but force");
            mWant3D = true;
            force3D = value == "force";
        } else {
            KivoAppBase::HandleCommandLineOption(name, value);
        }
    }
    bool optionError = false;
    bool force3D = false;

    void PreDisplayInitHook() override {
        if (mDDInterface) mDDInterface->mForce3D = force3D;
    }
    void PostDisplayInitHook() override {
        if (!mWant3D || !mDDInterface) return;
        std::string outcome = mDDInterface->mIs3D ? "3-D on" : "3-D off";
        if (const D3DTester* tester = mDDInterface->mTester.get()) {
            outcome += ", test: \"" + tester->mFailureReason + "\", warning \"" + tester->mWarning + "\"" +
                       (tester->mResultIsNew ? ", new" : ", cached");
        }
        Log(outcome);
    }

    void Log(const std::string& text) {
        std::printf("[%d] %s\n", mUpdateCount.load(), text.c_str());
        std::fflush(stdout);
    }

private:
    static std::string Id(int id) { return std::to_string(id); }
    void Fail(const std::string& text) {
        std::fprintf(stderr, "enginedemo: %s\n", text.c_str());
        optionError = true;
        Shutdown(); // start-up and the run then return at once
    }

    std::unique_ptr<DDImage> MakeImage(int w, int h, const Color& color) {
        auto image = std::make_unique<DDImage>(mDDInterface.get());
        image->Create(w, h);
        Graphics g(image.get());
        g.SetColor(color);
        g.FillRect(0, 0, w, h);
        return image;
    }

    void OpenDialog() {
        dialog = new Dialog(nullptr, nullptr, kDialogId, true, "A dialog", "Opened by a button.", "", 2);
        dialog->Resize(160, 120, 320, 200);
        mWidgetManager->AddWidget(dialog);
        Log("dialog opened");
    }

    std::unique_ptr<SysFont> font;
    std::unique_ptr<DDImage> trackImage;
    std::unique_ptr<DDImage> thumbImage;
    Backdrop backdrop;
    std::unique_ptr<ButtonWidget> button;
    std::unique_ptr<ButtonWidget> dialogButton;
    std::unique_ptr<Checkbox> checkbox;
    std::unique_ptr<Slider> slider;
    std::unique_ptr<EditWidget> edit;
    std::unique_ptr<ListWidget> list;
    Dialog* dialog = nullptr; // deleted through the deferred-delete list
};

} // namespace

const ToolOptions::Spec kOptions{
    "enginedemo",
    "usage: enginedemo [-windowed | -fullscreen] [-fast[=N]] [-frames=UPDATES] [-dump=DIR] [-script=FILE]\n"
    "                  [-depth=32|16|15] [-3d[=force]] [-record | -play] [-demofile=FILE] [-recnum[=N] | -playnum[=N]]\n"
    "                  [-changedir=DIR] [-crash] [-screensaver]\n",
    {{"-windowed"}, {"-fullscreen"}, {"-fast", ToolOptions::Option::OptionalNumber},
     {"-frames", ToolOptions::Option::Number}, {"-dump", ToolOptions::Option::Text}, {"-script", ToolOptions::Option::Text},
     {"-depth", ToolOptions::Option::Number}, {"-3d", ToolOptions::Option::OptionalText}, {"-record"}, {"-play"},
     {"-demofile", ToolOptions::Option::Text}, {"-recnum", ToolOptions::Option::OptionalNumber},
     {"-playnum", ToolOptions::Option::OptionalNumber}, {"-changedir", ToolOptions::Option::Text}, {"-crash"},
     {"-screensaver"}},
    0, 0};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions, false);
    // The options arrive through the engine's command line, beside its own.
    auto app = std::make_unique<DemoApp>();
    app->Initialize();
    if (app->optionError) return 2;
    app->Run();
    std::printf("updates=%d frames=%d checksum=%08x\n", app->mUpdateCount.load(), app->framesPresented,
                app->lastChecksum);
    const int status = app->mDemoFailed ? 1 : 0; // a replay that stopped fails
    app.reset();
    return status;
}
