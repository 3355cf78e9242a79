#include "game/data/Levels_Manager.h"

#include "game/data/LevelSelection.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"

#include <algorithm>

namespace {

constexpr int kNoSelection = -10;
constexpr int kNoCap = 9999999;
constexpr int kRangesTested = 7; // a level in none of them is in stage 8

// Without a keeper (a program without screens) nothing was chosen.
int SelectedLevel() {
    const LevelSelection* const keeper = LevelSelection::Current();
    return keeper ? keeper->GetSelectedLevel() : kNoSelection;
}

// Before the game's record exists there are no ranges and no last level.
int LastStoryLevel() {
    const TXML_params* const params = TInstances::GetInstance().parameters;
    return params ? params->GameComplete.level_compl_ind : 0;
}

const ParamList<IntPair>& Ranges() {
    static const ParamList<IntPair> kNone("StageRanges");
    const TXML_params* const params = TInstances::GetInstance().parameters;
    return params ? params->StageRanges : kNone;
}

} // namespace

Levels_Manager& Levels_Manager::GetInstance() {
    static Levels_Manager manager;
    return manager;
}

bool Levels_Manager::LoadLevel(int n) {
    if (n >= currentLevel) currentLevel = n;
    TXML_params* const params = TInstances::GetInstance().parameters;
    return params && params->LoadLevelRow(n);
}

void Levels_Manager::NextLevel() {
    ++currentLevel;
    if (LevelSelection* const keeper = LevelSelection::Current()) keeper->SetSelectedLevel(kNoSelection);
}

int Levels_Manager::GetPlayLevel() const {
    const int selected = SelectedLevel();
    return (selected != kNoSelection && selected != currentLevel) ? selected : currentLevel;
}

int Levels_Manager::GetPlayLevelClamped() const {
    return std::min(LastStoryLevel(), GetPlayLevel());
}

int Levels_Manager::GetLastLevel() const {
    const ParamList<IntPair>& ranges = Ranges();
    if (ranges.Empty()) return LastStoryLevel();
    return std::min(LastStoryLevel(), ranges.At(ranges.Size() - 1).y);
}

int Levels_Manager::ClampReachedLevel(int level) const {
    const int last = GetLastLevel();
    if (last <= 0) return std::max(1, level); // before the record is loaded only the floor is known
    return std::clamp(level, 1, last + 1);
}

int Levels_Manager::GetStageOfLevel(int level) const { return StageOfLevel(level, 0); }

int Levels_Manager::StageOfLevel(int level, int depth) const {
    if (mode != kStory) {
        const int selected = SelectedLevel();
        if (selected != kNoSelection) return selected;
        level = ClampReachedLevel(GamePlay::Profile::GetInstance().GetInteger("Level", 1));
    }
    // Past the last story level the current level stays in the last level's stage.
    int cap = kNoCap;
    if (depth == 0 && (level == -1 || level == currentLevel)) {
        cap = StageOfLevel(LastStoryLevel(), depth + 1);
    }
    const int place = level == -1 ? GetPlayLevelClamped() : level;
    int stage = kRangesTested + 1;
    // A range the data does not give holds no level.
    const ParamList<IntPair>& ranges = Ranges();
    const int tested = std::min(kRangesTested, ranges.Size());
    for (int i = 0; i < tested; ++i) {
        const IntPair& range = ranges.At(i);
        if (range.x <= place && range.y >= place) {
            stage = i + 1;
            break;
        }
    }
    return std::min(cap, stage);
}

bool Levels_Manager::IsStageFirstLevel() const {
    const ParamList<IntPair>& ranges = Ranges();
    for (int i = 1; i < ranges.Size(); ++i) {
        if (ranges.At(i).x == currentLevel) return true;
    }
    return false;
}

bool Levels_Manager::IsOtherStage(int level) const { return GetStageOfLevel(currentLevel) != GetStageOfLevel(level); }

bool Levels_Manager::IsReplay() const {
    const int selected = SelectedLevel();
    return selected != kNoSelection && selected != currentLevel;
}
