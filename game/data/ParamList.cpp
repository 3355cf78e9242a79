#include "game/data/ParamList.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/Debug.h"

#include <mutex>
#include <set>
#include <utility>

void ReportMissingParamEntry(const std::string& listName, long long index) {
    // Readers may ask every frame, and the level's loading thread reads too.
    static std::mutex lock;
    static std::set<std::pair<std::string, long long>> reported;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!reported.emplace(listName, index).second) return;
    }
    Kivo::DebugPrint("parameter list %s has no entry %lld\n", listName.c_str(), index);
}
