#pragma once

#include <string>

// The game's 52 named sound effects. Each has a game-wide variable holding the
// engine sound id its file loaded into; -1 while not loaded (id 0 is a real
// sound: the first one loaded).
namespace SoundId {

inline constexpr int kNotLoaded = -1;
inline constexpr int kCount = 52;

enum Name {
    Attract_star_add, Task_compl, Anti_smile, Button_Over, Button_Click, Burger_take, Burger_put,
    SimpleFood_take, SimpleFood_put, Level_complete, Level_start, Money_fly, Money_not_enough, Smile,
    Food_fly, Upgrade1, Upgrade2, Upgrade3, FoodUpg_process, FoodUpg_compl, Recycle, Stove_compl,
    Stove_process, SimpleFood_ice_process, SimpleFood_cake_process, SimpleFood_juice_process,
    SimpleFood_potato_process, SimpleFood_tea_process, Mini_Bonus, SimpleFood_ice_done, SimpleFood_cake_done,
    SimpleFood_juice_done, SimpleFood_potato_done, SimpleFood_tea_done, Bonus_coffee, Bonus_music,
    Bonus_candies, New_staff, Staff_deselect, Staff_error_put, Staff_select, Staff_2_deselect,
    Staff_2_error_put, Staff_2_select, Map_Bonus_take, Map_Line_up, Map_Score_up, Map_New_Stage,
    Stat_Silver_cup, Stat_Golden_cup, Stat_Smile, Stat_Score
};

// The sound.xml element name of each, in number order (also the loading order).
const char* GetName(int sound);
// The engine sound id variable of each.
int& Id(int sound);
// Every variable back to "not loaded".
void ResetAll();

} // namespace SoundId

// Engine sound ids of the client voices: [client type][voice kind][n], -1 where none.
namespace ClientVoices {
inline constexpr int kTypes = 10;
inline constexpr int kKinds = 6; // hello, leave, menu, status, succeed, long succeed
inline constexpr int kPerList = 25;
extern int ClientVoiceIds[kTypes][kKinds][kPerList];
void ResetAll();
} // namespace ClientVoices
