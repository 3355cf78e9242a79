// The command line: name=value options split at spaces outside double
// quotes, and the engine's own options.

#include <cstdlib>
#include <set>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Process.h"

namespace Kivo {

namespace {

bool IsAbsoluteDemoPath(const std::string& path) {
    return (path.size() > 1 && path[1] == ':') || (path.size() > 2 && path[2] == '\\') ||
           (!path.empty() && path[0] == '/');
}

std::string InAppDataFolder(const std::string& path) {
    return IsAbsoluteDemoPath(path) ? path : GetAppDataFolder() + path;
}

// The number after the literal prefix, as a C library scan of "<prefix>%d" reads it.
bool ScanDemoNumber(const std::string& fileName, const std::string& prefix, int* number) {
    if (fileName.compare(0, prefix.size(), prefix) != 0) return false;
    const char* start = fileName.c_str() + prefix.size();
    while (*start == ' ' || *start == '\t') ++start; // %d skips blanks
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    if (end == start) return false;
    *number = int(value);
    return true;
}

} // namespace

int FindDemoNumbers(const std::string& baseName, int countToKeep, bool deleteOldest) {
    const std::string prefix = GetFileName(baseName);
    std::set<int> numbers;
    for (const Platform::DirEntry& entry : Platform::ListDirectory(baseName + "*.dmo")) {
        int number = 0;
        if (!entry.isDirectory && ScanDemoNumber(entry.name, prefix, &number)) numbers.insert(number);
    }
    if (numbers.empty()) return 0;
    if (deleteOldest && int(numbers.size()) >= countToKeep)
        Platform::RemoveFile(baseName + std::to_string(*numbers.begin()) + ".dmo");
    return *numbers.rbegin();
}

void KivoAppBase::ParseCommandLineFromSystem() {
    const std::string line = Platform::GetProcessCommandLine();
    mCommandLineParsed = true;
    size_t pathEnd = 0;
    if (!line.empty() && line[0] == '"') {
        const size_t quote = line.find('"', 1);
        if (quote == std::string::npos) return;
        pathEnd = quote + 1;
    }
    const size_t space = line.find(' ', pathEnd);
    if (space != std::string::npos) ParseCommandLine(line.substr(space + 1));
}

void KivoAppBase::ParseCommandLine(const std::string& commandLine) {
    std::string name;
    std::string value;
    bool inQuotes = false;
    bool afterEquals = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        bool optionEnds = false;
        if (c == '"') {
            inQuotes = !inQuotes;
            optionEnds = !inQuotes;
        } else if (c == ' ' && !inQuotes) {
            optionEnds = true;
        } else if (c == '=') {
            afterEquals = true;
        } else {
            (afterEquals ? value : name) += c;
        }
        if (i + 1 == commandLine.size()) optionEnds = true;
        if (!optionEnds) continue;
        // A value without a name waits for the next option; the next token is a name again.
        afterEquals = false;
        if (name.empty()) continue;
        HandleCommandLineOption(name, value);
        name.clear();
        value.clear();
    }
}

void KivoAppBase::HandleCommandLineOption(const std::string& name, const std::string& value) {
    if (name == "-play") {
        mPlayingDemo = true;
        mRecordingDemo = false;
    } else if (name == "-recnum") {
        int keep = std::atoi(value.c_str());
        if (keep < 1) keep = 5;
        const int number = FindDemoNumbers(mDemoPrefix, keep, true) + 1;
        mDemoFileName = InAppDataFolder(mDemoPrefix + std::to_string(number) + ".dmo");
        mRecordingDemo = true;
        mPlayingDemo = false;
    } else if (name == "-playnum") {
        int back = std::atoi(value.c_str()) - 1;
        if (back < 0) back = 0;
        const int number = FindDemoNumbers(mDemoPrefix, back, false) - back;
        mDemoFileName = mDemoPrefix + std::to_string(number) + ".dmo";
        mPlayingDemo = true;
        mRecordingDemo = false;
    } else if (name == "-record") {
        mRecordingDemo = true;
        mPlayingDemo = false;
    } else if (name == "-demofile") {
        mDemoFileName = InAppDataFolder(value);
    } else if (name == "-crash") {
        Platform::RaiseAccessFault();
    } else if (name == "-screensaver") {
        mIsScreenSaver = true;
    } else if (name == "-changedir") {
        mProgramFolder = value;
    } else {
        ShowPopup(GetString("INVALID_COMMANDLINE_PARAM", "Invalid command line parameter: ") + name);
        ExitApp(1); // a failure, so the status says so
    }
}

} // namespace Kivo
