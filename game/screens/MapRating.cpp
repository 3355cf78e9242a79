#include <algorithm>
#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/Common.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/DataRegistry.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/screens/Map.h"
#include "game/screens/MenuAudio.h"
#include "game/data/PlayerList.h"
#include "game/shell/GameSound.h"
#include "game/shell/Res.h"
#include "game/shell/SoundIds.h"

namespace GameScreens {

namespace {

Kivo::KivoAppBase& App() { return *Kivo::gKivoApp; }

std::string LevelKey(const char* key, int level) { return Kivo::FormatToString("%s_%0*d", key, 2, level); }

// Scores of a column end on one edge, so that their digits line up inside the panel.
void WriteScore(Kivo::Graphics* g, int score, int right, int y) {
    constexpr int kWidest = 120;
    g->WriteString(std::to_string(score), right - kWidest, y, kWidest, 1);
}

void ScoreLoop(bool on) {
    if (GameSound* sound = TInstances::GetInstance().sound) {
        if (on) sound->StartLoop(SoundId::Map_Score_up);
        else sound->StopLoop(SoundId::Map_Score_up);
    }
}

} // namespace

void Map::LoadRivalNames() {
    auto name = [](std::vector<RatingEntry>& rows, const std::vector<int>& scores, const char* id) {
        rows.clear();
        for (size_t i = 0; i < scores.size(); ++i) {
            RatingEntry row;
            row.score = scores[i];
            row.name = App().GetString(Kivo::FormatToString("%s%d", id, static_cast<int>(i) + 1));
            rows.push_back(row);
        }
    };
    name(storyRows, layout.story.rivalScores, "IDS_MAP_STORY_NAME_");
    name(survivalRows, layout.survival.rivalScores, "IDS_MAP_SURVIVAL_NAME_");
    name(relaxRows, layout.relax.rivalScores, "IDS_MAP_RELAX_NAME_");
}

void Map::CollectPlayerResults() {
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    const std::string current = profile.GetUserName();
    GamePlay::PlayerList list(profile);
    playerNames = list.Names();
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    // The levels reached, bounded by the map's: a hand-edited "Level" must not size these lists by billions.
    const int most = std::max(levels.GetLastLevel() + 1, DataRegistry::kStages * DataRegistry::kLevelsPerStage);
    const int n = std::clamp(levels.GetCurrentLevel(), 0, most);
    // Other players' files are read through an object of their own, so the
    // current player's values and pending results stay untouched.
    GamePlay::Profile other(profile.GetProfileFolder(), nullptr, std::string());
    std::vector<std::vector<int>> served;
    playerSurvivalMoney.clear(), playerRelaxMoney.clear();
    for (const std::string& name : playerNames) {
        GamePlay::Profile* source = &profile;
        bool readable = true;
        if (name != current) source = &other, readable = other.LoadUser(name);
        std::vector<int> values(static_cast<size_t>(n), -1);
        // A player whose file does not read has no results.
        for (int k = 1; readable && k <= n; ++k) values[k - 1] = source->GetIntegerIn(LevelKey("ServedBran", k), -1, -1, GamePlay::Profile::kMaxAmount);
        served.push_back(values);
        playerSurvivalMoney.push_back(readable ? source->GetIntegerIn("SMoney", 0, 0, GamePlay::Profile::kMaxAmount) : 0);
        playerRelaxMoney.push_back(readable ? source->GetIntegerIn("RMoney", 0, 0, GamePlay::Profile::kMaxAmount) : 0);
    }
    bestServedBrand.clear(), bestPlayerIndex.clear();
    for (int k = 0; k < n; ++k) {
        int best = -1, holder = -1;
        for (size_t p = 0; p < served.size(); ++p) {
            const int v = served[p][k];
            if (v == -1) continue;
            // A later player takes a tie.
            if (best == -1 || v >= best) best = v, holder = static_cast<int>(p);
        }
        bestServedBrand.push_back(best);
        bestPlayerIndex.push_back(holder);
    }
}

void Map::LoadPointResults() {
    CollectPlayerResults();
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const char* timeKey = levels.IsSurvivalMode() ? "STime" : levels.IsRelaxMode() ? "RTime" : "Time";
    const int n = std::min(levels.GetCurrentLevel(), static_cast<int>(points.size()));
    const std::vector<RatingEntry>& rivalRows = levels.IsSurvivalMode() ? survivalRows
                                                : levels.IsRelaxMode()  ? relaxRows
                                                                        : storyRows;
    TXML_params* params = TInstances::GetInstance().parameters;
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    for (int i = 0; i < n; ++i) {
        MapPoint& point = points[i];
        const int t = profile.GetInteger(LevelKey(timeKey, i + 1), -1);
        LevelRow row;
        if (params && params->LoadLevelRow(i + 1)) row = params->levelRow;
        if (i < static_cast<int>(bestServedBrand.size()) && bestServedBrand[i] != -1) {
            point.bestScore = bestServedBrand[i];
            point.bestName = playerNames[bestPlayerIndex[i]];
        } else {
            point.bestScore = row.valueC / 2 * row.brandPerSmile + row.baseBrand;
            const int rival = point.cpuIndex - 1;
            point.bestName = rival >= 0 && rival < static_cast<int>(rivalRows.size()) ? rivalRows[rival].name : std::string();
        }
        point.maxSmiles = row.valueC;
        point.cupKind = 0;
        if (t != -1) point.cupKind = row.expertTime >= t - 100 ? 2 : row.masterTime >= t - 100 ? 1 : 0;
    }
}

void Map::SetupRatingRows() {
    for (size_t i = 0; i < ratingRows.size(); ++i) {
        ratingRows[i].x = static_cast<float>(nameX);
        ratingRows[i].y = static_cast<float>(firstRowY + rowStep * static_cast<int>(i));
        ratingRows[i].isPlayer = false;
        ratingRows[i].index = static_cast<int>(i);
    }
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    const std::string current = profile.GetUserName();
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (!notStory) {
        RatingEntry row;
        row.name = current;
        row.score = brandShown;
        row.x = static_cast<float>(nameX);
        row.index = static_cast<int>(ratingRows.size());
        row.y = static_cast<float>(firstRowY + rowStep * row.index);
        row.isPlayer = true;
        ratingRows.push_back(row);
        return;
    }
    const bool survival = levels.IsSurvivalMode();
    const std::vector<int>& money = survival ? playerSurvivalMoney : playerRelaxMoney;
    bool found = false;
    for (size_t d = 0; d < playerNames.size(); ++d) {
        RatingEntry row;
        row.name = playerNames[d];
        row.score = money[d];
        row.x = static_cast<float>(nameX);
        row.index = static_cast<int>(ratingRows.size());
        row.y = static_cast<float>(firstRowY + rowStep * (static_cast<int>(ratingRows.size() + d) + 1));
        if (row.name == current) {
            found = true;
            brandTotal = money[d];
            brandStart = profile.GetInteger(survival ? "SReachedMoney" : "RReachedMoney", 0);
            brandShown = brandStart;
            brandShownF = static_cast<float>(brandShown);
            row.score = brandShown;
            row.isPlayer = true;
        }
        ratingRows.push_back(row);
    }
    // A player missing from the list has no row: nothing to count or climb.
    if (!found) {
        brandTotal = brandStart = brandShown = 0;
        brandShownF = 0;
        brandCountActive = false;
    }
}

void Map::SortRatingRows() {
    for (size_t i = 0; i + 1 < ratingRows.size(); ++i) {
        for (size_t j = i + 1; j < ratingRows.size(); ++j) {
            RatingEntry& a = ratingRows[i];
            RatingEntry& b = ratingRows[j];
            if (a.score >= b.score) continue;
            std::swap(a.name, b.name);
            std::swap(a.score, b.score);
            std::swap(a.isPlayer, b.isPlayer);
        }
    }
}

int Map::PlayerRow() const {
    for (size_t i = 0; i < ratingRows.size(); ++i)
        if (ratingRows[i].isPlayer) return static_cast<int>(i);
    return -1;
}

void Map::UpdateBrandCount() {
    const int steps = brandCalcSteps > 0 ? brandCalcSteps : 1;
    const float step = static_cast<float>(brandTotal - brandStart) / static_cast<float>(steps);
    brandShownF += step;
    brandShown = static_cast<int>(std::trunc(brandShownF));
    if (brandShown >= brandTotal) {
        brandShown = brandTotal;
        brandCountActive = false;
    }
    if (!leaving && brandCountActive != scoreLoopOn) {
        scoreLoopOn = brandCountActive;
        ScoreLoop(scoreLoopOn);
    }
    int p = PlayerRow();
    if (p < 0) return;
    ratingRows[p].score = brandShown;
    while (p > 0 && ratingRows[p - 1].score <= brandShown) {
        std::swap(ratingRows[p - 1], ratingRows[p]);
        --p;
        reachedRank = p + 1;
    }
    if (p != 0 || topAwards.empty() || topAwards[0].owned) return;
    GamePlay::Profile& profile = GamePlay::Profile::GetInstance();
    if (profile.GetLevelValue("Bonus_TOP1_01") != 0) return;
    profile.SetLevelValue("Bonus_TOP1_01", 1);
    profile.CommitPendingValues();
    profile.SaveUser();
    profile.RestorePendingValues();
}

void Map::SlideRatingRows(float dt) {
    rowsMoving = false;
    for (size_t i = 0; i < ratingRows.size(); ++i) {
        RatingEntry& row = ratingRows[i];
        const float target = static_cast<float>(firstRowY + rowStep * static_cast<int>(i));
        if (row.y == target) continue;
        if (row.isPlayer) {
            rowsMoving = true;
            if (!lineUpSoundPlayed) {
                lineUpSoundPlayed = true;
                if (!leaving) GetMenuAudio().PlaySound(SoundId::Map_Line_up);
            }
        }
        const float d = target - row.y;
        const float direction = d < 0 ? -1.0f : 1.0f;
        const float length = std::min(std::fabs(d), 25.0f);
        if (length < 0.02f) {
            row.y = target;
            continue;
        }
        const float speed = length / (25.0f / 1.98f) + 0.02f;
        row.y += direction * speed * dt;
    }
}

std::string Map::FitName(Kivo::Font& font, const std::string& name, int room) {
    if (font.StringWidth(name) <= room) return name;
    std::string cut = name;
    while (!cut.empty() && font.StringWidth(cut + "...") > room) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + "...";
}

void Map::DrawRatingRows(Kivo::Graphics* g) {
    if (Res::FONT_ARIAL_11) g->SetFont(Res::FONT_ARIAL_11);
    // A player's name may be as wide as the name field allows: it stops a column gap short of the star.
    constexpr int kNameGap = 6;
    const auto shown = [&](const std::string& name) {
        return Res::FONT_ARIAL_11 ? FitName(*Res::FONT_ARIAL_11, name, scoreX - 60 - kNameGap - nameX) : name;
    };
    const Kivo::Color white(255, 255, 255);
    int playerIndex = -1;
    int playerY = 0;
    for (size_t i = 0; i < ratingRows.size(); ++i) {
        const RatingEntry& row = ratingRows[i];
        const int y = static_cast<int>(row.y + offsetY);
        g->SetColor(white);
        g->WriteString(std::to_string(i + 1), rankX, y, -1, 0);
        if (Kivo::Image* star = ScoreIcon()) g->DrawImage(star, scoreX - 60, y - 21);
        g->DrawString(shown(row.name), static_cast<int>(row.x), y);
        WriteScore(g, row.score, scoreX, y);
        if (row.isPlayer) playerIndex = static_cast<int>(i), playerY = y;
    }
    if (playerIndex < 0) return;
    const RatingEntry& row = ratingRows[playerIndex];
    if (Kivo::Image* select = selectImage.GetImage()) g->DrawImage(select, rankX + selectDx, playerY - 16);
    // The star or coin shows over the highlight, as the rank, name and score do.
    if (Kivo::Image* star = ScoreIcon()) g->DrawImage(star, scoreX - 60, playerY - 21);
    g->SetColor(Kivo::Color(155, 255, 255));
    g->WriteString(std::to_string(playerIndex + 1), rankX, playerY, -1, 0);
    g->DrawString(shown(row.name), static_cast<int>(row.x), playerY);
    if (rowsMoving) g->SetColor(Kivo::Color(255, 155, 155));
    WriteScore(g, row.score, scoreX, playerY);
}

} // namespace GameScreens
