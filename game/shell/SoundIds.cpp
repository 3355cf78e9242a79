#include "game/shell/SoundIds.h"

namespace SoundId {

namespace {
const char* const kNames[kCount] = {
    "Attract_star_add", "Task_compl", "Anti_smile", "Button_Over", "Button_Click", "Burger_take", "Burger_put",
    "SimpleFood_take", "SimpleFood_put", "Level_complete", "Level_start", "Money_fly", "Money_not_enough", "Smile",
    "Food_fly", "Upgrade1", "Upgrade2", "Upgrade3", "FoodUpg_process", "FoodUpg_compl", "Recycle", "Stove_compl",
    "Stove_process", "SimpleFood_ice_process", "SimpleFood_cake_process", "SimpleFood_juice_process",
    "SimpleFood_potato_process", "SimpleFood_tea_process", "Mini_Bonus", "SimpleFood_ice_done",
    "SimpleFood_cake_done", "SimpleFood_juice_done", "SimpleFood_potato_done", "SimpleFood_tea_done",
    "Bonus_coffee", "Bonus_music", "Bonus_candies", "New_staff", "Staff_deselect", "Staff_error_put",
    "Staff_select", "Staff_2_deselect", "Staff_2_error_put", "Staff_2_select", "Map_Bonus_take", "Map_Line_up",
    "Map_Score_up", "Map_New_Stage", "Stat_Silver_cup", "Stat_Golden_cup", "Stat_Smile", "Stat_Score"};

int gIds[kCount] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int gOutOfRange = kNotLoaded;
} // namespace

const char* GetName(int sound) { return sound >= 0 && sound < kCount ? kNames[sound] : ""; }

int& Id(int sound) {
    if (sound >= 0 && sound < kCount) return gIds[sound];
    gOutOfRange = kNotLoaded;
    return gOutOfRange;
}

void ResetAll() {
    for (int& id : gIds) id = kNotLoaded;
}

} // namespace SoundId

namespace ClientVoices {

int ClientVoiceIds[kTypes][kKinds][kPerList];

namespace {
struct Init {
    Init() { ResetAll(); }
} gInit;
} // namespace

void ResetAll() {
    for (auto& type : ClientVoiceIds)
        for (auto& kind : type)
            for (int& id : kind) id = SoundId::kNotLoaded;
}

} // namespace ClientVoices
