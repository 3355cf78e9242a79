#include "game/data/Profile.h"
#include "game/data/FieldRanges.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/platform/ExactFiles.h"
#include "engine/platform/Process.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/TextCodec.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace GamePlay {

namespace {

constexpr const char* kLastUserValue = "Last_User";

// The ids RestorePendingValues takes back, in order.
const std::vector<std::string>& KnownLevelKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list = {"Time",
                                         "Money",
                                         "Brand",
                                         "ServedBran",
                                         "SmilesNum",
                                         "StoryBg_Floor_Upg_Lvl",
                                         "StoryBg_Wall_Upg_Lvl",
                                         "StoryBg_Tables_Upg_Lvl"};
        for (int i = 0; i < 20; ++i) {
            list.push_back(Kivo::FormatToString("CPU_%d", i));
            list.push_back(Kivo::FormatToString("Bonus_%0*d", 2, i + 1));
            list.push_back(Kivo::FormatToString("Bonus_tutorial_%d", i + 1));
        }
        list.insert(list.end(), {"Bonus_Survival_01", "Bonus_Relax_01", "Bonus_TOP1_01"});
        return list;
    }();
    return keys;
}

// The level number of a snapshot id "key_digits" (the id's start already checked
// to be "key_"), as its digits without leading zeros (compared by length, then as
// text); false for any other id.
bool SnapshotNumber(std::string_view id, size_t keySize, std::string_view* number) {
    if (id.size() < keySize + 2) return false;
    const std::string_view digits = id.substr(keySize + 1);
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    const size_t first = digits.find_first_not_of('0');
    *number = first == std::string_view::npos ? std::string_view() : digits.substr(first);
    return true;
}

bool NumberLess(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

Profile& Profile::GetInstance() {
    static Profile profile;
    return profile;
}


bool Profile::IsValidNameChar(unsigned char c) {
    switch (c) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
    case 0x7F: case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D:
        return false;
    default:
        return c >= 0x20;
    }
}

bool Profile::IsValidName(const std::string& name) {
    if (name.size() > kMaxNameBytes) return false;
    for (const char c : name) {
        if (!IsValidNameChar(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool Profile::IsPlayerName(const std::string& name) {
    return name.find_first_not_of(' ') != std::string::npos && name != kUsersName && IsValidName(name);
}

bool Profile::SetUserName(const std::string& name) {
    if (!IsValidName(name)) return false;
    mCurrentUser = name;
    return true;
}

std::string Profile::GetUserName() { return mCurrentUser; }

bool Profile::LoadUser(const std::string& name) {
    if (!SetUserName(name)) return false; // a refused name leaves the loaded player alone
    if (!mCurrentUser.empty()) {
        // Without a file the maps stay as they were; a file that exists but
        // does not read is set aside by the reader, and the player starts empty
        // rather than keeping another's maps.
        bool present = false;
        if (ReadProfileFile(GetProfilePath(mCurrentUser), &present)) return true;
    }
    mCurrentUser.clear();
    return false;
}

int Profile::GetIntegerIn(const std::string& id, int defaultValue, int lowest, int highest) {
    return std::clamp(GetInteger(id, defaultValue), lowest, std::max(lowest, highest));
}

bool Profile::SaveUser() {
    if (mCurrentUser.empty()) return false;
    const std::string path = GetProfilePath(mCurrentUser);
    if (path.empty()) return false; // no per-user data folder
    // The folder is made when a save does not find it; every later save finds it there.
    if (WriteFile(path)) return true;
    if (mReadOnly || mBlockedPaths.count(path)) return false;
    Kivo::MakeDirectories(Kivo::GetFileDir(path));
    return WriteFile(path);
}

void Profile::WriteLastUser(const std::string& name) {
    if (mStore) {
        mStore->WriteString(mKeyPath, kLastUserValue, name);
    } else if (mUseApplicationSettings && Kivo::gKivoApp) {
        Kivo::gKivoApp->RegistryWriteString(kLastUserValue, name);
    }
}

bool Profile::StartUser(const std::string& name) {
    if (mReadOnly || !SetUserName(name)) return false; // nothing, not even the previous player's file, changes
    ClearValues();
    return true;
}

bool Profile::CreateUser(const std::string& name) {
    if (!StartUser(name)) return false;
    WriteLastUser(mCurrentUser);
    return SaveUser();
}

void Profile::ClearValues() {
    mFloats.clear();
    mIntegers.clear();
    mStrings.clear();
    mBools.clear();
    mPendingLevelValues.clear();
}

bool Profile::ClearAll() {
    ClearValues();
    return SaveUser();
}

bool Profile::DeleteUser(const std::string& name) {
    if (mReadOnly || name.empty() || !IsValidName(name)) return false;
    const std::string path = GetProfilePath(name);
    return !path.empty() && Kivo::Platform::RemoveExactFile(path); // this exact file only
}

void Profile::SetInteger(const std::string& id, int value) { mIntegers[id] = value; }

int Profile::GetInteger(const std::string& id, int defaultValue) {
    const auto found = mIntegers.find(id);
    if (found == mIntegers.end()) return defaultValue;
    // A value edited by hand beyond its range (a volume of two billion) is read at the
    // nearest end, so it is neither used nor copied on as it stands.
    const FieldRanges::Range range = FieldRanges::OfProfileInteger(id);
    return int(std::clamp(double(found->second), range.low, range.high));
}

void Profile::SetBool(const std::string& id, bool value) { mBools[id] = value; }

bool Profile::GetBool(const std::string& id, bool defaultValue) {
    const auto found = mBools.find(id);
    return found == mBools.end() ? defaultValue : found->second;
}

void Profile::SetFloat(const std::string& id, double value) { mFloats[id] = value; }

double Profile::GetFloat(const std::string& id, double defaultValue) {
    const auto found = mFloats.find(id);
    return found == mFloats.end() ? defaultValue : found->second;
}

void Profile::SetString(const std::string& id, const std::string& value) { mStrings[id] = value; }

std::string Profile::GetString(const std::string& id, const std::string& defaultValue) {
    const auto found = mStrings.find(id);
    return found == mStrings.end() ? defaultValue : found->second;
}

void Profile::EraseString(const std::string& id) { mStrings.erase(id); }

std::vector<std::string> Profile::GetStringIds() {
    std::vector<std::string> ids;
    for (const auto& entry : mStrings) ids.push_back(entry.first);
    return ids;
}

int Profile::GetLevelValue(const std::string& key, bool flag) {
    (void)flag;
    return GetPendingValue(key, 0);
}

void Profile::SetLevelValue(const std::string& key, int value) { SetPendingValue(key, value); }

int Profile::GetPendingValue(const std::string& id, int defaultValue) {
    const auto found = mPendingLevelValues.find(id);
    return found == mPendingLevelValues.end() ? defaultValue : found->second;
}

void Profile::SetPendingValue(const std::string& id, int value) { mPendingLevelValues[id] = value; }

void Profile::CommitPendingValues() {
    const int level = GetInteger("Level", 1);
    for (const auto& [id, value] : mPendingLevelValues) {
        SetInteger(id + Kivo::FormatToString("_%0*d", 2, level - 1), value);
    }
    mPendingLevelValues.clear();
}

const std::pair<const std::string, int>* Profile::FindLatestKey(const std::string& key) const {
    const std::pair<const std::string, int>* latest = nullptr;
    std::string_view latestNumber;
    // Snapshot ids of the key sort together after it, behind ids that go on with a
    // character below '_'; none is built, as this runs for every known key of each level.
    for (auto it = mIntegers.lower_bound(key); it != mIntegers.end(); ++it) {
        const std::string& id = it->first;
        if (id.compare(0, key.size(), key) != 0) break;
        const unsigned char next = id.size() == key.size() ? 0 : static_cast<unsigned char>(id[key.size()]);
        if (next < '_') continue;
        if (next > '_') break;
        std::string_view number;
        if (!SnapshotNumber(id, key.size(), &number)) continue;
        if (!latest || !NumberLess(number, latestNumber)) {
            latest = &*it;
            latestNumber = number;
        }
    }
    return latest;
}

void Profile::RestorePendingValues() {
    mPendingLevelValues.clear();
    for (const std::string& key : KnownLevelKeys()) {
        if (const auto* entry = FindLatestKey(key)) mPendingLevelValues[key] = entry->second;
    }
}

void Profile::EraseIntegersContaining(const std::string& text) {
    for (auto it = mIntegers.begin(); it != mIntegers.end();) {
        it = it->first.find(text) != std::string::npos ? mIntegers.erase(it) : std::next(it);
    }
}

std::string Profile::GetDefaultUserName() {
    if (mDefaultUserNameAsked) return mDefaultUserName;
    mDefaultUserNameAsked = true; // so a replay takes the recorded name at the same call
    std::string name;
    if (const std::string login = Kivo::Platform::GetLoginName(); !login.empty()) {
        name = login;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        std::string folder = home;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        name = folder.substr(folder.rfind('/') + 1);
    }
    if (Kivo::gKivoApp) Kivo::gKivoApp->DemoSyncString(name); // a replay's name is filtered as the system's
    // The system's names are UTF-8; players' names are Windows-1252.
    std::string kept;
    for (const char c : Kivo::Platform::Utf8ToCp1252(name, '?')) {
        if (IsValidNameChar(static_cast<unsigned char>(c)) && kept.size() < kMaxNameBytes) kept += c;
    }
    mDefaultUserName = kept;
    return mDefaultUserName;
}

} // namespace GamePlay

static_assert(GamePlay::Profile::kMaxAmount == FieldRanges::kMaxProfileAmount, "one most amount for profiles");
