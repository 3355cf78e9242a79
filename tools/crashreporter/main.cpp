// crashreporter REPORT_FILE [TITLE [HOST PRODUCT VERSION ATTACHMENT FROM_APP]]: started
// by the crash handler of a program that has just crashed. Copies the report to
// the clipboard and shows it in a window of the engine's own widgets until the
// player closes it, offering the upload when a report host is named; with no
// display the report goes to stderr.

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/CrashHandler.h"
#include "engine/app/CrashReportWindows.h"
#include "engine/app/KivoAppBase.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Window.h"
#include "engine/widgets/WidgetManager.h"
#include "tools/support/ToolOptions.h"

namespace {

using namespace Kivo;

class ReporterApp : public KivoAppBase {
public:
    explicit ReporterApp(CrashReportWindows::Report report) : mReport(std::move(report)) {
        mTitle = "Fatal Error!";
        mProductName = "crashreporter";
        mWidth = CrashReportWindows::kWidth;
        mHeight = CrashReportWindows::kHeight;
        mIsWindowed = true;
        mNoSound = true;
        mAutoStartLoadingThread = false;
        mLoadingThreadCompleted = true;
    }
    ~ReporterApp() override {
        windows.reset();
        if (mWidgetManager) mWidgetManager->RemoveAllWidgets(false, false);
    }

    bool ChangeDirHook(const std::string&) override { return true; }
    // The arguments are the reporter's own, not options of the engine.
    void ParseCommandLineFromSystem() override { mCommandLineParsed = true; }
    void InitHook() override { windows = std::make_unique<CrashReportWindows>(*this, mReport); }
    void CloseRequestHook() override {
        if (windows) windows->CloseRequested();
    }
    void UpdateFrames() override {
        KivoAppBase::UpdateFrames();
        if (!windows) return;
        const char* title = windows->Title();
        windows->Tick(Platform::GetTickCount());
        if (windows->Title() != title && mMainWindow) mMainWindow->SetTitle(windows->Title());
        if (windows->ExitRequested()) Shutdown();
    }

    std::unique_ptr<CrashReportWindows> windows;

private:
    CrashReportWindows::Report mReport;
};

std::string Argument(int argc, char** argv, int index) { return index < argc ? argv[index] : ""; }

} // namespace

const ToolOptions::Spec kOptions{"crashreporter",
                                 "usage: crashreporter REPORT_FILE [TITLE [HOST PRODUCT VERSION ATTACHMENT FROM_APP]]\n",
                                 {},
                                 1, 7};

int main(int argc, char** argv) {
    ToolOptions::Check(argc, argv, kOptions);
    // A fault in the reporter itself must not start another reporter.
    Kivo::CrashHandler::Restore();
    if (argc < 2) {
        std::fprintf(stderr, "usage: crashreporter REPORT_FILE [TITLE [HOST PRODUCT VERSION ATTACHMENT FROM_APP]]\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "crashreporter: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::string report = bytes.str();
    if (!report.empty() && report.back() == '\n' && (report.size() < 2 || report[report.size() - 2] != '\r'))
        report.pop_back(); // the file's own closing line feed

    namespace Platform = Kivo::Platform;
    Platform::InitVideo();
    Platform::SetClipboardText(report);
    CrashReportWindows::Report details{Argument(argc, argv, 2), report,
                                       Argument(argc, argv, 3), Argument(argc, argv, 4),
                                       Argument(argc, argv, 5), Argument(argc, argv, 6),
                                       Argument(argc, argv, 7) != "0", CrashHandler::GetFilePart(argv[1])};
    if (!Platform::HasVisibleDisplay()) {
        std::fprintf(stderr, "Fatal Error!: An unexpected error has occurred!\n%s\n\n%s\n", details.title.c_str(),
                     report.c_str());
        return 0;
    }
    auto app = std::make_unique<ReporterApp>(std::move(details));
    app->Initialize();
    app->Run();
    return 0;
}
