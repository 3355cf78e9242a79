// crashreporter REPORT_FILE TITLE: started by the crash handler of a program
// that has just crashed. Copies the report to the clipboard and shows it until
// the player closes it; with no display the report goes to stderr.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Clipboard.h"
#include "engine/platform/Window.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: crashreporter REPORT_FILE [TITLE]\n");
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
    Platform::InitVideo(); // without a display the box falls back to stderr
    Platform::SetClipboardText(report);
    // No report host is configured, so the only button is "Close Now".
    const char* buttons[] = {"Close Now"};
    const std::string heading = "An unexpected error has occured!";
    const std::string title = argc > 2 ? argv[2] : "";
    Platform::ShowMessageBox("Fatal Error!", heading + (title.empty() ? "" : "\n" + title) + "\n\n" + report,
                             Platform::MessageBoxIcon::Error, 1, buttons);
    return 0;
}
