#pragma once

// The per-user settings store that stands in for the registry under the
// current user: typed values by key path ("SOFTWARE\\Company\\Product",
// subkeys such as "...\\Test3D") and value name, kept in one text file.
//
// The file is read when the store is first used and rewritten atomically
// after every change, so a value is on disk before the call returns: the
// run-in-progress marker written at start-up must survive a crash. A missing
// file reads as empty; an unreadable or corrupt one reads as empty and is
// renamed aside ("registry.txt.corrupt-<time>") rather than overwritten.
// Every operation takes one lock, so any thread may call.

#include "engine/platform/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace Kivo::Platform {

class SettingsStore {
public:
    // folder: where "registry.txt" lives; empty means "kivo" under the user's
    // configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
    explicit SettingsStore(std::string folder = {});
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store of the user running the program.
    static SettingsStore& ForCurrentUser();
    static std::string DefaultFolder();

    // False when the value does not exist; value is then unchanged.
    bool ReadValue(const std::string& keyPath, const std::string& name, SettingsValue* value);
    // Creates the key as needed. False when the change could not be saved to
    // disk; it is kept for the rest of the run and saved with the next change.
    bool WriteValue(const std::string& keyPath, const std::string& name, uint32_t type, const void* data,
                    size_t size);
    bool WriteString(const std::string& keyPath, const std::string& name, const std::string& text);
    bool WriteNumber(const std::string& keyPath, const std::string& name, uint32_t number);
    // Typed reads: false, out unchanged, when the value is missing or of another type.
    bool ReadString(const std::string& keyPath, const std::string& name, std::string* text);
    bool ReadNumber(const std::string& keyPath, const std::string& name, uint32_t* number);

    bool KeyExists(const std::string& keyPath);
    // True when something was erased (and saved).
    bool EraseValue(const std::string& keyPath, const std::string& name);
    // The key with every subkey and value below it.
    bool EraseKey(const std::string& keyPath);

    std::string GetFilePath() const { return mFolder + "/registry.txt"; }

private:
    void LoadIfNeeded();
    void RemoveStaleTempFiles();
    void SetAside(const char* reason);
    bool Save(); // notes whether the file now holds every change
    bool SaveFile();

    std::mutex mLock;
    std::string mFolder;
    bool mLoaded = false;
    // The file on disk could neither be read nor moved aside: never overwrite it.
    bool mSavingBlocked = false;
    bool mUnsaved = false; // a change failed to reach the file
    SettingsFile mContents;
};

} // namespace Kivo::Platform
