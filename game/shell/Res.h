#pragma once

#include <string>

namespace Kivo {
class Font;
class Image;
class ResourceManager;
} // namespace Kivo

// The fonts and interface images of the resource groups "Init", "GUI" and
// "MainMenu", bound once per group after it has loaded so that drawing code
// uses them directly. One binding per manifest id; empty until its group's
// binder has run.
namespace Res {

enum ResourceId {
    FONT_ARIAL_11_ID, FONT_ARIAL_12_ID, FONT_ARIAL_18_ID, FONT_ARIAL_20_ID, FONT_ARIAL_NUMS_ID,
    FONT_ARIAL_GOLD_NUMS_ID, FONT_ARIAL_GOLD_NUMS_SMALL_ID, FONT_ARIAL_SILVER_NUMS_SMALL_ID,
    FONT_CREDITS_WHITE_ID, FONT_CREDITS_BLACK_ID,
    IMAGE_GFX_CUSTOM_POINTER_ID, IMAGE_GFX_CUSTOM_POINTER_DOWN_ID, IMAGE_GFX_CUSTOM_DRAGGING_ID,
    IMAGE_GFX_CUSTOM_TEXT_ID,
    IMAGE_BUTTON_SMALL_0_ID, IMAGE_BUTTON_SMALL_1_ID, IMAGE_BUTTON_MEDIUM_0_ID, IMAGE_BUTTON_MEDIUM_1_ID,
    IMAGE_BUTTON_BIG_0_ID, IMAGE_BUTTON_BIG_1_ID, IMAGE_BUTTON_BIG_2_ID,
    IMAGE_MAINMENU_START_0_ID, IMAGE_MAINMENU_START_1_ID, IMAGE_MAINMENU_OPTIONS_0_ID, IMAGE_MAINMENU_OPTIONS_1_ID,
    IMAGE_MAINMENU_HELP_0_ID, IMAGE_MAINMENU_HELP_1_ID, IMAGE_MAINMENU_EXIT_0_ID, IMAGE_MAINMENU_EXIT_1_ID,
    IMAGE_MAINMENU_SURV_0_ID, IMAGE_MAINMENU_SURV_1_ID, IMAGE_MAINMENU_SURV_2_ID,
    IMAGE_MAINMENU_RELAX_0_ID, IMAGE_MAINMENU_RELAX_1_ID, IMAGE_MAINMENU_RELAX_2_ID,
    IMAGE_MAINMENU_CHANGE_0_ID, IMAGE_MAINMENU_CHANGE_1_ID,
    IMAGE_OPTIONS_SCROLL_ID, IMAGE_OPTIONS_SLIDER_ID, IMAGE_OPTIONS_CH_BOX_ID, IMAGE_DIALOG_BOX_ID, IMAGE_EDIT_BG_ID,
    IMAGE_MAP_BUTTON_LEFT_0_ID, IMAGE_MAP_BUTTON_LEFT_1_ID, IMAGE_MAP_BUTTON_LEFT_2_ID,
    IMAGE_MAP_BUTTON_RIGHT_0_ID, IMAGE_MAP_BUTTON_RIGHT_1_ID, IMAGE_MAP_BUTTON_RIGHT_2_ID,
    IMAGE_MAP_BUTTON_DOWN_0_ID, IMAGE_MAP_BUTTON_DOWN_1_ID, IMAGE_MAP_BUTTON_DOWN_2_ID,
    IMAGE_MainMenu_ACC_ADD_USER_BG_ID,
    RESOURCE_ID_MAX
};

// Group "Init".
extern Kivo::Font* FONT_ARIAL_11;
extern Kivo::Font* FONT_ARIAL_12;
extern Kivo::Font* FONT_ARIAL_18;
extern Kivo::Font* FONT_ARIAL_20;
extern Kivo::Font* FONT_ARIAL_NUMS;
extern Kivo::Font* FONT_ARIAL_GOLD_NUMS;
extern Kivo::Font* FONT_ARIAL_GOLD_NUMS_SMALL;
extern Kivo::Font* FONT_ARIAL_SILVER_NUMS_SMALL;
extern Kivo::Font* FONT_CREDITS_WHITE;
extern Kivo::Font* FONT_CREDITS_BLACK;
extern Kivo::Image* IMAGE_GFX_CUSTOM_POINTER;
extern Kivo::Image* IMAGE_GFX_CUSTOM_POINTER_DOWN;
extern Kivo::Image* IMAGE_GFX_CUSTOM_DRAGGING;
extern Kivo::Image* IMAGE_GFX_CUSTOM_TEXT;
// Group "GUI".
extern Kivo::Image* IMAGE_BUTTON_SMALL_0;
extern Kivo::Image* IMAGE_BUTTON_SMALL_1;
extern Kivo::Image* IMAGE_BUTTON_MEDIUM_0;
extern Kivo::Image* IMAGE_BUTTON_MEDIUM_1;
extern Kivo::Image* IMAGE_BUTTON_BIG_0;
extern Kivo::Image* IMAGE_BUTTON_BIG_1;
extern Kivo::Image* IMAGE_BUTTON_BIG_2;
extern Kivo::Image* IMAGE_MAINMENU_START_0;
extern Kivo::Image* IMAGE_MAINMENU_START_1;
extern Kivo::Image* IMAGE_MAINMENU_OPTIONS_0;
extern Kivo::Image* IMAGE_MAINMENU_OPTIONS_1;
extern Kivo::Image* IMAGE_MAINMENU_HELP_0;
extern Kivo::Image* IMAGE_MAINMENU_HELP_1;
extern Kivo::Image* IMAGE_MAINMENU_EXIT_0;
extern Kivo::Image* IMAGE_MAINMENU_EXIT_1;
extern Kivo::Image* IMAGE_MAINMENU_SURV_0;
extern Kivo::Image* IMAGE_MAINMENU_SURV_1;
extern Kivo::Image* IMAGE_MAINMENU_SURV_2;
extern Kivo::Image* IMAGE_MAINMENU_RELAX_0;
extern Kivo::Image* IMAGE_MAINMENU_RELAX_1;
extern Kivo::Image* IMAGE_MAINMENU_RELAX_2;
extern Kivo::Image* IMAGE_MAINMENU_CHANGE_0;
extern Kivo::Image* IMAGE_MAINMENU_CHANGE_1;
extern Kivo::Image* IMAGE_OPTIONS_SCROLL;
extern Kivo::Image* IMAGE_OPTIONS_SLIDER;
extern Kivo::Image* IMAGE_OPTIONS_CH_BOX;
extern Kivo::Image* IMAGE_DIALOG_BOX;
extern Kivo::Image* IMAGE_EDIT_BG;
extern Kivo::Image* IMAGE_MAP_BUTTON_LEFT_0;
extern Kivo::Image* IMAGE_MAP_BUTTON_LEFT_1;
extern Kivo::Image* IMAGE_MAP_BUTTON_LEFT_2;
extern Kivo::Image* IMAGE_MAP_BUTTON_RIGHT_0;
extern Kivo::Image* IMAGE_MAP_BUTTON_RIGHT_1;
extern Kivo::Image* IMAGE_MAP_BUTTON_RIGHT_2;
extern Kivo::Image* IMAGE_MAP_BUTTON_DOWN_0;
extern Kivo::Image* IMAGE_MAP_BUTTON_DOWN_1;
extern Kivo::Image* IMAGE_MAP_BUTTON_DOWN_2;
// Group "MainMenu".
extern Kivo::Image* IMAGE_MainMenu_ACC_ADD_USER_BG;

// Each binds its group; false when a resource was missing (those before it
// in name order are bound, the rest keep what they held).
bool ExtractInitResources(Kivo::ResourceManager* manager);
bool ExtractGUIResources(Kivo::ResourceManager* manager);
bool ExtractMainMenuResources(Kivo::ResourceManager* manager);
bool ExtractResourcesByName(Kivo::ResourceManager* manager, const std::string& group);

// The manifest id of a resource id, empty outside 0..51; and back, 52 for an unknown name.
std::string GetStringIdById(int id);
ResourceId GetIdByStringId(const std::string& name);

// Further lookups of the bindings.
Kivo::Image* LoadImageById(Kivo::ResourceManager* manager, int id);
void ReplaceImageById(Kivo::ResourceManager* manager, int id, Kivo::Image* image);
void* GetResourceById(int id);
void** GetResourceRefById(int id);
ResourceId GetIdByResource(const void* resource);

} // namespace Res
