#include "game/data/ParamList.h"

#include "engine/foundation/Common.h"
#include "engine/foundation/Debug.h"

#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace {

// Orders the reported pairs and finds one by a borrowed name, so that the many asks
// of a pair already reported build no key.
struct ByNameAndIndex {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return std::pair<std::string_view, long long>(a.first, a.second) <
               std::pair<std::string_view, long long>(b.first, b.second);
    }
};

} // namespace

void ReportMissingParamEntry(const char* name, const char* suffix, long long index) {
    // Readers may ask every frame, and the level's loading thread reads too.
    static std::mutex lock;
    static std::set<std::pair<std::string, long long>, ByNameAndIndex> reported;
    thread_local std::string listName;
    listName.assign(name).append(suffix);
    {
        std::lock_guard<std::mutex> guard(lock);
        const std::pair<std::string_view, long long> key(listName, index);
        if (reported.find(key) != reported.end()) return;
        reported.emplace(listName, index);
    }
    Kivo::DebugPrint("parameter list %s has no entry %lld\n", listName.c_str(), index);
}
