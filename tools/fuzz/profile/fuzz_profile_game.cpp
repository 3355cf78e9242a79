// A fuzzed profile or player list as the game takes them up, from a scratch profile
// folder. The first byte picks which file the rest stands as, so each input pays for
// one reader:
// - the player's profile: loaded by name (a damaged file is kept aside and the
//   player told), its per-level values restored, its numbers read through the
//   game's bounds, its level's results committed and saved, and read again. The
//   bounded reads must stay in range and a saved profile must read back whole;
// - the player list: listed as the Players dialog lists it, and a player added.
// The profiles and lists are kept for the run, as the game keeps its player's: each
// load starts from what the file holds, and the folder's leftovers of killed saves
// are swept once, at the first.

#include "engine/platform/DebugOutput.h"
#include "game/data/Levels_Manager.h"
#include "game/data/PlayerList.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"

#include "tools/fuzz/support/ScratchFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The story's last level, as the game's record gives it.
constexpr int kLastLevel = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KivoFuzz::ScratchTree folder("profiles");
    static TXML_params* const record = [] {
        auto* params = new TXML_params(); // registers itself as the game's record, for the level bounds
        params->GameComplete.level_compl_ind = kLastLevel;
        return params;
    }();
    (void)record;
    Kivo::Platform::SetDebugOutputEnabled(false);
    if (size == 0) return 0;
    const bool list = data[0] % 2 == 1;
    // What the last input left goes, the other file too; the input's own is written over.
    static const std::string profilePath = folder.path + "/Ann.xml";
    static const std::string listPath = folder.path + "/Users.xml";
    KivoFuzz::EmptyFolder(folder.path, {list ? "Users.xml" : "Ann.xml"});
    KivoFuzz::WriteWholeFile(list ? listPath : profilePath, data + 1, size - 1);

    static GamePlay::Profile profile(folder.path, nullptr, "");
    static GamePlay::Profile again(folder.path, nullptr, "");
    static GamePlay::PlayerList shown(folder.path, true); // the Players dialog's, which changes nothing
    static GamePlay::PlayerList players(profile);
    if (list) {
        shown.Names();
        players.Add("Ann");
        return 0;
    }
    const bool loaded = profile.LoadUser("Ann");
    const std::string message = profile.TakeSetAsideMessage();
    // The file is there: it either reads, or it is kept aside and the player told.
    if (loaded == !message.empty()) std::abort();
    if (!loaded && !profile.CreateUser("Ann")) return 0;

    profile.RestorePendingValues();
    const int level = Levels_Manager::GetInstance().ClampReachedLevel(profile.GetInteger("Level", 1));
    if (level < 1 || level > kLastLevel + 1) std::abort();
    const int money = profile.GetIntegerIn("SMoney", 0, 0, GamePlay::Profile::kMaxAmount);
    if (money < 0 || money > GamePlay::Profile::kMaxAmount) std::abort();
    profile.SetLevelValue("Money", money);
    profile.SetInteger("Level", level);
    profile.CommitPendingValues();
    if (!profile.SaveUser()) std::abort();

    if (!again.LoadUser("Ann") || again.Integers() != profile.Integers()) std::abort();
    return 0;
}
