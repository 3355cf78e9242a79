#pragma once

// Everything the game remembers about a player between runs, as typed maps of
// values keyed by case-sensitive ids, saved as one XML file per player. The
// list of players is the profile of the reserved user "Users" (names as String
// ids with empty values).
//
// Per-level values live in a pending map while playing; CommitPendingValues
// stores them as Integer snapshots "key_NN" (NN the level just played) and
// RestorePendingValues takes the latest snapshot of each known key back.
//
// Names are Windows-1252 text; a file name is the name in UTF-8. Profile files
// are opened, tested, written and removed by their exact names, never through
// the case-insensitive resolver, so "alice" and "Alice" stay two players.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kivo {
class XMLElement;
class XMLParser;
namespace Platform {
class SettingsStore;
}
} // namespace Kivo

namespace GamePlay {

class Profile {
public:
    // The game's one profile, in the per-user data folder.
    static Profile& GetInstance();

    // Folder: the game's profile folder. "Last_User" is written through the application.
    Profile();
    // A profile in the given folder writing "Last_User" under keyPath of the store
    // (the accounts screen's second object, tests, tools). A null store writes nothing.
    Profile(std::string folder, Kivo::Platform::SettingsStore* store, std::string keyPath);
    virtual ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    static constexpr const char* kUsersName = "Users";
    static constexpr size_t kMaxNameBytes = 64;
    // The most money, brand or score a profile value or a running sum holds:
    // past what any game reaches, and far from the int's limits.
    static constexpr int kMaxAmount = 999'999'999;

    // The file; WriteFile answers whether the whole file reached the disk.
    virtual bool WriteFile(const std::string& path);
    // False, with the four saved maps empty, for a missing file and for one that
    // cannot be opened or parsed, is empty or lacks its closing root element
    // (a file cut short); such a file is first moved aside.
    virtual bool LoadFile(const std::string& path);
    virtual void ParseXml(Kivo::XMLParser& parser);
    virtual bool HasAttribute(const Kivo::XMLElement* element, const std::string& name);

    // Players. A name SetUserName refuses makes LoadUser and CreateUser answer
    // false at once, changing nothing. LoadUser of a name without a file leaves
    // the maps as they were.
    virtual bool LoadUser(const std::string& name);
    virtual bool SaveUser();
    virtual bool CreateUser(const std::string& name);
    // CreateUser without the writing: the name, with every value gone, for a caller
    // that saves next. False, changing nothing, where CreateUser would be.
    bool StartUser(const std::string& name);
    virtual bool DeleteUser(const std::string& name);
    virtual std::string GetUserName();
    virtual bool SetUserName(const std::string& name);
    virtual bool ClearAll();
    virtual std::string GetSavePath(const std::string& name, const std::string& user);
    // Empty when there is no per-user data folder.
    virtual std::string GetProfilePath(const std::string& user);

    // Typed values: Set replaces or inserts, Get answers the default for an absent id.
    virtual void SetInteger(const std::string& id, int value);
    virtual int GetInteger(const std::string& id, int defaultValue);
    virtual void SetBool(const std::string& id, bool value);
    virtual bool GetBool(const std::string& id, bool defaultValue);
    virtual void SetFloat(const std::string& id, double value);
    virtual double GetFloat(const std::string& id, double defaultValue);
    virtual void SetString(const std::string& id, const std::string& value);
    virtual std::string GetString(const std::string& id, const std::string& defaultValue);
    virtual void EraseString(const std::string& id);
    virtual std::vector<std::string> GetStringIds();

    // The per-user data folder with the company and product folders; empty
    // when the system has no data folder.
    std::string GetProfileFolder() const;

    // An Integer clamped to lowest..highest: a value edited by hand or cut by
    // the disk never reaches the game out of its range. The stored value is
    // left as it is until the game sets it.
    int GetIntegerIn(const std::string& id, int defaultValue, int lowest, int highest);

    // A reading profile (tools that only show) never moves a damaged file
    // aside and writes, creates and deletes nothing.
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    // Where the last file that could not be read was moved, once; empty when
    // none was since the last call. The game tells the player.
    std::string TakeSetAsidePath();
    // The words that tell the player so, naming the kept file; empty (and
    // nothing taken) when no file was set aside.
    std::string TakeSetAsideMessage();
    // What was wrong with the last file that could not be read ("PATH is
    // empty", ...); empty when every file read.
    const std::string& LastDamage() const { return mDamage; }
    // The players with a profile file in the folder ("Users" aside), in
    // ascending order.
    std::vector<std::string> PlayerFileNames() const;
    // Removes what profile writes cut short by a kill left behind (their temporary
    // siblings, Platform::TempSiblingName), unless the writing process still runs.
    void RemoveStaleTempFiles() const;
    // This exact file, not a case-only twin.
    static bool ProfileFileExists(const std::string& path);

    // Per-level values; the flag of GetLevelValue does not change the result.
    int GetLevelValue(const std::string& key, bool flag = false);
    void SetLevelValue(const std::string& key, int value);
    int GetPendingValue(const std::string& id, int defaultValue);
    void SetPendingValue(const std::string& id, int value);
    void CommitPendingValues();
    void RestorePendingValues();
    // The Integer snapshot of the key with the highest level: ids equal to the
    // key, "_" and digits only; none when there is no such entry.
    const std::pair<const std::string, int>* FindLatestKey(const std::string& key) const;
    // Removes every Integer whose id holds the text (the map clears mode cups so).
    void EraseIntegersContaining(const std::string& text);

    // The login name, else the last component of the home folder, without the
    // characters a player name may not hold. A recorded run keeps the name it found
    // and its replay proposes that one, whatever machine or user replays it.
    std::string GetDefaultUserName();
    // False for the characters a file name may not hold, control bytes and the
    // bytes Windows-1252 leaves undefined.
    static bool IsValidNameChar(unsigned char c);
    static bool IsValidName(const std::string& name);
    // The rule a new player's name obeys, and so every name the player list shows:
    // a valid name, not empty or only spaces, and not the list's own.
    static bool IsPlayerName(const std::string& name);

    // The maps as they stand, for tools.
    const std::map<std::string, int>& Integers() const { return mIntegers; }
    const std::map<std::string, bool>& Bools() const { return mBools; }
    const std::map<std::string, std::string>& Strings() const { return mStrings; }
    const std::map<std::string, double>& Floats() const { return mFloats; }
    const std::map<std::string, int>& PendingLevelValues() const { return mPendingLevelValues; }

private:
    void ClearValues(); // the saved maps and the level's pending values
    // LoadFile's reading; present says whether the exact file is there (else the maps are left alone).
    bool ReadProfileFile(const std::string& path, bool* present);
    // Renames a file that cannot be read to "<name>.corrupt-YYYYMMDD-HHMMSS";
    // when it cannot be moved, nothing will be written over it.
    void SetAside(const std::string& path, const char* reason);
    void WriteLastUser(const std::string& name);

    std::map<std::string, int> mPendingLevelValues;
    std::string mDefaultUserName;
    bool mDefaultUserNameAsked = false; // asked once a run, even when it came out empty
    std::string mCurrentUser;
    std::map<std::string, int> mIntegers;
    std::map<std::string, bool> mBools;
    std::map<std::string, std::string> mStrings;
    std::map<std::string, double> mFloats;

    bool mFolderGiven = false;
    std::string mFolder;
    bool mUseApplicationSettings = true;
    Kivo::Platform::SettingsStore* mStore = nullptr;
    std::string mKeyPath;
    std::set<std::string> mBlockedPaths; // unreadable files that could not be moved aside
    bool mReadOnly = false;
    std::string mSetAsidePath;
    std::string mDamage;
    bool mSawClosingRoot = false; // set by ParseXml
    std::string mRootProblem;     // set by ParseXml: a root other than one <Profile>
    bool mTempFilesSwept = false;
    std::string mReadBuffer; // the bytes of the last file read, its room kept for the next
    struct ReadState;
    std::unique_ptr<ReadState> mRead;
};

} // namespace GamePlay
