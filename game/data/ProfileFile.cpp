// The profile file: folder, paths, the writer and the reader.
#include "game/data/Profile.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/Debug.h"
#include "engine/foundation/XMLParser.h"
#include "engine/foundation/XMLWriter.h"
#include "engine/platform/ExactFiles.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Process.h"
#include "engine/platform/TempFiles.h"
#include "engine/platform/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <ctime>
#include <csignal>
#include <utility>

namespace GamePlay {

namespace {

constexpr const char* kCompanyName = "OrvanGames";
constexpr const char* kProductName = "Zumbrel";

// The engine's rule for a folder named after the company or the product.
std::string SafeFolderName(const std::string& name) {
    std::string safe;
    for (const char c : name) safe += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    if (safe == "." || safe == "..") safe = "_";
    return safe;
}

// Exactly this name, not a case-only twin.
bool ExactFileExists(const std::string& path) {
    Kivo::Platform::FileStatus status;
    return Kivo::Platform::GetFileStatus(path, &status) && status.isRegular;
}

bool ExactPathExists(const std::string& path) { return Kivo::Platform::GetFileStatus(path, nullptr, false); }

size_t SkipSpace(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

// Leading white space, a sign, then the digits up to the first other character.
int ReadProfileInt(const std::string& text) {
    size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Leading white space, a sign, digits with a point and an exponent, up to the first other character.
double ReadProfileFloat(const std::string& text) {
    size_t i = SkipSpace(text);
    const size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t number = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == number || (i == number + 1 && text[number] == '.')) return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
        if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
            while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
            i = e;
        }
    }
    std::string digits = text.substr(number, i - number);
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value); // out of range keeps 0
    return text[start] == '-' ? -value : value;
}

bool ReadProfileBool(const std::string& text) {
    return text == "true" || text == "TRUE" || text == "1" || text == "yes" || text == "YES";
}

} // namespace

// The reader of the profile's files and the element it reads into, kept from one
// read to the next so that their strings and attribute nodes are made once.
struct Profile::ReadState {
    Kivo::XMLParser parser;
    Kivo::XMLElement element;
};

Profile::Profile() = default;

Profile::Profile(std::string folder, Kivo::Platform::SettingsStore* store, std::string keyPath)
    : mFolderGiven(true), mFolder(std::move(folder)), mUseApplicationSettings(false), mStore(store),
      mKeyPath(std::move(keyPath)) {}

Profile::~Profile() = default;

std::string Profile::GetProfileFolder() const {
    if (mFolderGiven) return mFolder;
    const std::string base = Kivo::Platform::GetDataFolder();
    if (base.empty()) return {};
    std::string company = kCompanyName;
    std::string product = kProductName;
    if (Kivo::gKivoApp) {
        if (!Kivo::gKivoApp->mCompanyName.empty()) company = Kivo::gKivoApp->mCompanyName;
        if (!Kivo::gKivoApp->mProductName.empty()) product = Kivo::gKivoApp->mProductName;
    }
    return base + "/" + Kivo::Platform::Cp1252ToUtf8(SafeFolderName(company)) + "/" +
           Kivo::Platform::Cp1252ToUtf8(SafeFolderName(product));
}

std::string Profile::GetProfilePath(const std::string& user) {
    // Built in place: every load and save asks for it.
    const std::string name = Kivo::Platform::Cp1252ToUtf8(user.empty() ? mCurrentUser : user);
    std::string path;
    if (mFolderGiven) {
        path.reserve(mFolder.size() + name.size() + 5);
        path = mFolder;
    } else {
        path = GetProfileFolder();
    }
    if (path.empty()) return {};
    path += '/';
    path += name;
    path += ".xml";
    return path;
}

std::string Profile::GetSavePath(const std::string& name, const std::string& user) {
    const std::string folder = GetProfileFolder();
    if (folder.empty()) return {};
    return folder + "/" + Kivo::Platform::Cp1252ToUtf8(user.empty() ? mCurrentUser : user) + "_" +
           Kivo::Platform::Cp1252ToUtf8(name) + ".sav";
}

bool Profile::ProfileFileExists(const std::string& path) { return ExactFileExists(path); }

std::string Profile::TakeSetAsidePath() { return std::exchange(mSetAsidePath, std::string()); }

std::string Profile::TakeSetAsideMessage() {
    const std::string aside = TakeSetAsidePath();
    if (aside.empty()) return {};
    return "The saved game could not be read (" + mDamage + ").\nIt was kept as " + aside +
           ", and the player starts anew.";
}

std::vector<std::string> Profile::PlayerFileNames() const {
    std::vector<std::string> names;
    const std::string folder = GetProfileFolder();
    for (const std::string& file : Kivo::Platform::ListFolderNames(folder)) {
        if (file.size() <= 4 || file.compare(file.size() - 4, 4, ".xml") != 0) continue;
        const std::string name = Kivo::Platform::Utf8ToCp1252(file.substr(0, file.size() - 4), '?');
        // A name the reader would not map back to this file is not a player's.
        if (name == kUsersName || !IsValidName(name) || Kivo::Platform::Cp1252ToUtf8(name) + ".xml" != file) continue;
        if (ExactFileExists(folder + "/" + file)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Profile::RemoveStaleTempFiles() const {
    const std::string folder = GetProfileFolder();
    Kivo::Platform::RemoveDeadTempFiles(folder);
    // Earlier versions wrote "NAME.xml.new<pid>-<n>" first; those of a writer that is gone go too.
    for (const std::string& file : Kivo::Platform::ListFolderNames(folder)) {
        const size_t mark = file.rfind(".xml.new");
        if (mark == std::string::npos) continue;
        // ".new<pid>-<counter>": only digits, and a writer that is gone.
        const std::string tail = file.substr(mark + 8);
        const size_t dash = tail.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size()) continue;
        if (tail.find_first_not_of("0123456789-") != std::string::npos || tail.find('-', dash + 1) != std::string::npos) continue;
        const long pid = std::strtol(tail.substr(0, dash).c_str(), nullptr, 10);
        if (pid > 0 && pid != Kivo::Platform::GetProcessId() && Kivo::Platform::IsProcessRunning(pid)) continue; // still writing
        Kivo::Platform::RemoveExactFile(folder + "/" + file);
    }
}

bool Profile::WriteFile(const std::string& path) {
    if (mReadOnly || path.empty() || mBlockedPaths.count(path)) return false;
    // The exact name, not an existing case twin the resolver would pick; the writer
    // saves through its temporary sibling and renames it over the profile.
    Kivo::XMLWriter writer;
    if (!writer.OpenFile(path, true) || writer.HasFailed()) return false;
    writer.StartElement("Profile");
    for (const auto& [id, value] : mIntegers) {
        writer.StartElement("Integer");
        writer.WriteAttribute("id", id);
        writer.WriteAttribute("value", value);
        writer.StopElement();
    }
    for (const auto& [id, value] : mFloats) {
        writer.StartElement("Float");
        writer.WriteAttribute("id", id);
        writer.WriteAttribute("value", static_cast<float>(value));
        writer.StopElement();
    }
    for (const auto& [id, value] : mStrings) {
        writer.StartElement("String");
        writer.WriteAttribute("id", id);
        writer.WriteAttribute("value", value);
        writer.StopElement();
    }
    for (const auto& [id, value] : mBools) {
        writer.StartElement("Bool");
        writer.WriteAttribute("id", id);
        writer.WriteAttribute("value", value ? 1 : 0);
        writer.StopElement();
    }
    writer.StopElement();
    return writer.CloseFile();
}

void Profile::SetAside(const std::string& path, const char* reason) {
    mDamage = path + " " + reason;
    if (mReadOnly) {
        Kivo::DebugPrint("profile %s %s\n", path.c_str(), reason);
        return;
    }
    char stamp[32] = "00000000-000000";
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string first = path + ".corrupt-" + stamp;
    std::string target = first;
    bool taken = ExactPathExists(target); // each name is looked up once
    for (int n = 1; taken && n < 1000; ++n) {
        target = first + "-" + std::to_string(n);
        taken = ExactPathExists(target);
    }
    if (!taken && Kivo::Platform::RenameExactFile(path, target)) {
        Kivo::DebugPrint("profile %s %s; moved aside to %s\n", path.c_str(), reason, target.c_str());
        mBlockedPaths.erase(path);
        mSetAsidePath = std::move(target);
        return;
    }
    Kivo::DebugPrint("profile %s %s and cannot be moved to %s; it will not be written over\n", path.c_str(), reason,
                     target.c_str());
    mBlockedPaths.insert(path);
}

bool Profile::LoadFile(const std::string& path) {
    bool present = false;
    if (ReadProfileFile(path, &present)) return true;
    if (!present) {
        mIntegers.clear();
        mBools.clear();
        mFloats.clear();
        mStrings.clear();
    }
    return false;
}

bool Profile::ReadProfileFile(const std::string& path, bool* present) {
    // The first load of a writing profile sweeps what killed saves left; a reading one
    // (profiletool show, list) changes nothing.
    if (!mTempFilesSwept && !mReadOnly) {
        mTempFilesSwept = true;
        RemoveStaleTempFiles();
    }
    // Only this exact name: with it on disk, the file layer's resolver takes it too.
    // Without it the maps stay as they are.
    Kivo::Platform::FileStatus status;
    *present = !path.empty() && Kivo::Platform::GetFileStatus(path, &status) && status.isRegular;
    if (!*present) return false;
    mIntegers.clear();
    mBools.clear();
    mFloats.clear();
    mStrings.clear();
    if (status.size == 0) {
        SetAside(path, "is empty"); // a cut write, not a new player
        return false;
    }
    std::string problem;
    {
        // Read whole in one go, then parsed as every XML file of the game is.
        std::string& bytes = mReadBuffer;
        bytes.reserve(static_cast<size_t>(std::min<uint64_t>(status.size, 1u << 20)) + 1);
        if (!mRead) mRead = std::make_unique<ReadState>();
        Kivo::XMLParser& parser = mRead->parser;
        if (Kivo::Platform::ReadWholeFile(path, &bytes) != Kivo::Platform::ReadResult::Read) {
            problem = "cannot be opened";
        } else {
            parser.ParseFromBytes(bytes);
            mSawClosingRoot = false;
            mRootProblem.clear();
            ParseXml(parser);
            if (!parser.HasFailed() && !mRootProblem.empty())
                // Another file's root, or a second profile after the first: neither is this player's alone.
                problem = mRootProblem;
            else if (!parser.HasFailed() && !mSawClosingRoot)
                // Cut exactly after a complete element: it reads without an error, but
                // the rest of the player's values are gone.
                problem = "is cut short (no closing </Profile>)";
            else if (parser.HasFailed())
                // Half a profile saved back would lose the rest for good.
                problem = "cannot be read (" + parser.GetErrorText() + ")";
        }
        if (mReadBuffer.capacity() > (1u << 20)) { // only small files' room is kept
            std::string().swap(mReadBuffer);
            mRead.reset();
        }
    } // the file is closed by now: Windows moves no file that is still open
    if (problem.empty()) return true;
    mIntegers.clear();
    mBools.clear();
    mFloats.clear();
    mStrings.clear();
    SetAside(path, problem.c_str());
    return false;
}

bool Profile::HasAttribute(const Kivo::XMLElement* element, const std::string& name) {
    return element && element->mAttributes.count(name) != 0;
}

void Profile::ParseXml(Kivo::XMLParser& parser) {
    if (!mRead) mRead = std::make_unique<ReadState>();
    Kivo::XMLElement& element = mRead->element;
    int depth = 0;
    while (parser.ReadElement(element)) {
        if (element.mType == Kivo::XMLElementType::EndTag && --depth == 0 && element.mValue == "Profile") mSawClosingRoot = true;
        if (element.mType != Kivo::XMLElementType::StartTag) continue;
        if (depth++ == 0) {
            if (element.mValue != "Profile" && mRootProblem.empty()) mRootProblem = "has the root <" + element.mValue + ">, not <Profile>";
            else if (mSawClosingRoot && mRootProblem.empty()) mRootProblem = "has a second root element after </Profile>";
        }
        const std::string& kind = element.mValue;
        if (kind == "Profile") continue;
        if (kind != "Bool" && kind != "String" && kind != "Float" && kind != "Integer") continue;
        if (!HasAttribute(&element, "id") || !HasAttribute(&element, "value")) continue;
        const std::string& id = element.mAttributes.at("id");
        const std::string& value = element.mAttributes.at("value");
        // The first entry of an id wins.
        if (kind == "Bool") mBools.emplace(id, ReadProfileBool(value));
        else if (kind == "String") mStrings.emplace(id, value);
        else if (kind == "Float") mFloats.emplace(id, ReadProfileFloat(value));
        else mIntegers.emplace(id, ReadProfileInt(value));
    }
}

} // namespace GamePlay
