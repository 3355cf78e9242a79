#include "engine/platform/SettingsStore.h"
#include "engine/platform/TempFiles.h"

#include "engine/platform/DebugOutput.h"
#include "engine/platform/Folders.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <cstdlib> // mkstemp
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kivo::Platform {

namespace {

// mkdir -p, private to the user: settings are nobody else's business.
bool MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info{};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// 0: read; ENOENT: no file; another errno: exists but unreadable.
int ReadAll(const std::string& path, std::string* bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    bytes->clear();
    char buffer[4096];
    int error = 0;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        bytes->append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return error;
}

} // namespace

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
        // link fails rather than replace an earlier copy that has the same name.
        if (link(path.c_str(), aside.c_str()) == 0) {
            unlink(path.c_str());
            DebugOutput(("Settings file " + path + " " + reason + "; kept as " + aside + "\n").c_str());
            return;
        }
        if (errno != EEXIST) break;
    }
    // No hard links on this file system: a plain rename, at the cost of the check above.
    const std::string aside = path + ".corrupt-" + stamp;
    if (rename(path.c_str(), aside.c_str()) == 0) {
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
    DIR* folder = opendir(mFolder.c_str());
    if (!folder) return;
    const std::string prefix = "registry.txt.tmp-";
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            unlink((mFolder + "/" + name).c_str());
    }
    closedir(folder);
}

void SettingsStore::LoadIfNeeded() {
    if (mLoaded) return;
    mLoaded = true;
    RemoveStaleTempFiles();
    std::string text;
    const int error = ReadAll(GetFilePath(), &text);
    if (error == ENOENT || error == ENOTDIR) return; // no file (or not even its folder)
    if (error != 0) {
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
    if (mSavingBlocked || !MakeFolders(mFolder)) return false;
    const std::string path = GetFilePath();
    const std::string temp = TempSiblingName(path);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, mContents.Format()) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folderFd = open(mFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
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
