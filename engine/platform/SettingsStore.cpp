#include "engine/platform/SettingsStore.h"
#include "engine/platform/TempFiles.h"

#include "engine/platform/AtomicSave.h"
#include "engine/platform/DebugOutput.h"
#include "engine/platform/ExactFiles.h"
#include "engine/platform/Folders.h"

#include <cstdio>
#include <ctime>

namespace Kivo::Platform {

SettingsStore::SettingsStore(std::string folder) : mFolder(folder.empty() ? DefaultFolder() : std::move(folder)) {}

SettingsStore& SettingsStore::ForCurrentUser() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::DefaultFolder() {
    const std::string config = GetConfigFolder();
    return config.empty() ? std::string("kivo") : config + "/kivo"; // no home at all: the current folder
}

void SettingsStore::SetAside(const char* reason) {
    const std::string path = GetFilePath();
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string aside = path + ".corrupt-" + stamp;
        if (attempt > 0) {
            aside += '-';
            aside += std::to_string(attempt);
        }
        // Never in place of an earlier copy that has the same name.
        const MoveAsideResult moved = MoveFileAside(path, aside);
        if (moved == MoveAsideResult::Moved) {
            DebugOutput(("Settings file " + path + " " + reason + "; kept as " + aside + "\n").c_str());
            return;
        }
        if (moved != MoveAsideResult::NameTaken) break;
    }
    // No hard links on this file system: a plain rename, at the cost of the check above.
    const std::string aside = path + ".corrupt-" + stamp;
    if (RenameExactFile(path, aside)) {
        DebugOutput(("Settings file " + path + " " + reason + "; kept as " + aside + "\n").c_str());
        return;
    }
    DebugOutput(("Settings file " + path + " " + reason + " and could not be moved aside; it is left alone\n").c_str());
    mSavingBlocked = true;
}

void SettingsStore::RemoveStaleTempFiles() {
    // A save cut short (the process killed between writing and renaming) leaves
    // its temporary sibling behind; earlier versions named it "registry.txt.tmp-XXXXXX".
    RemoveDeadTempFiles(mFolder);
    const std::string prefix = "registry.txt.tmp-";
    for (const std::string& name : ListFolderNames(mFolder)) {
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            RemoveExactFile(mFolder + "/" + name);
    }
}

void SettingsStore::LoadIfNeeded() {
    if (mLoaded) return;
    mLoaded = true;
    RemoveStaleTempFiles();
    std::string text;
    const ReadResult read = ReadWholeFile(GetFilePath(), &text);
    if (read == ReadResult::Missing) return; // no file (or not even its folder)
    if (read != ReadResult::Read) {
        SetAside("cannot be read");
        return;
    }
    if (text.empty()) return; // nothing in it to keep
    if (!SettingsFile::Parse(text, &mContents)) SetAside("is damaged");
}

bool SettingsStore::Save() {
    mUnsaved = !SaveFile();
    return !mUnsaved;
}

bool SettingsStore::SaveFile() {
    if (mSavingBlocked || !MakePrivateFolders(mFolder)) return false;
    const std::string path = GetFilePath();
    std::string temp;
    std::FILE* file = CreateTempSibling(path, temp, true);
    if (!file) return false;
    const std::string text = mContents.Format();
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        DiscardTempSibling(file, temp);
        return false;
    }
    return CommitTempSibling(file, temp, path);
}

bool SettingsStore::ReadValue(const std::string& keyPath, const std::string& name, SettingsValue* value) {
    std::lock_guard<std::mutex> lock(mLock);
    LoadIfNeeded();
    const SettingsValue* found = mContents.Find(keyPath, name);
    if (!found) return false;
    *value = *found;
    return true;
}

bool SettingsStore::WriteValue(const std::string& keyPath, const std::string& name, uint32_t type,
                               const void* data, size_t size) {
    std::lock_guard<std::mutex> lock(mLock);
    LoadIfNeeded();
    SettingsValue value;
    value.type = type;
    if (size > 0) value.data.assign(static_cast<const char*>(data), size);
    const SettingsValue* old = mContents.Find(keyPath, name);
    if (old && *old == value && !mUnsaved) return true; // unchanged: spare the disk
    mContents.Set(keyPath, name, value);
    return Save();
}

bool SettingsStore::WriteString(const std::string& keyPath, const std::string& name, const std::string& text) {
    return WriteValue(keyPath, name, SettingType::String, text.data(), text.size());
}

bool SettingsStore::WriteNumber(const std::string& keyPath, const std::string& name, uint32_t number) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
                                    static_cast<unsigned char>(number >> 16),
                                    static_cast<unsigned char>(number >> 24)};
    return WriteValue(keyPath, name, SettingType::Number, bytes, sizeof bytes);
}

bool SettingsStore::ReadString(const std::string& keyPath, const std::string& name, std::string* text) {
    SettingsValue value;
    if (!ReadValue(keyPath, name, &value) || value.type != SettingType::String) return false;
    *text = value.data;
    return true;
}

bool SettingsStore::ReadNumber(const std::string& keyPath, const std::string& name, uint32_t* number) {
    SettingsValue value;
    if (!ReadValue(keyPath, name, &value) || value.type != SettingType::Number || value.data.size() != 4) return false;
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i) result |= static_cast<uint32_t>(static_cast<unsigned char>(value.data[i])) << (8 * i);
    *number = result;
    return true;
}

bool SettingsStore::KeyExists(const std::string& keyPath) {
    std::lock_guard<std::mutex> lock(mLock);
    LoadIfNeeded();
    return mContents.KeyExists(keyPath);
}

bool SettingsStore::EraseValue(const std::string& keyPath, const std::string& name) {
    std::lock_guard<std::mutex> lock(mLock);
    LoadIfNeeded();
    return mContents.EraseValue(keyPath, name) && Save();
}

bool SettingsStore::EraseKey(const std::string& keyPath) {
    std::lock_guard<std::mutex> lock(mLock);
    LoadIfNeeded();
    return mContents.EraseKey(keyPath) && Save();
}

} // namespace Kivo::Platform
