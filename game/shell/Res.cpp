#include "game/shell/Res.h"

#include <map>

#include "engine/app/ResourceManager.h"
#include "engine/graphics/SharedImage.h"

namespace Res {

Kivo::Font* FONT_ARIAL_11 = nullptr;
Kivo::Font* FONT_ARIAL_12 = nullptr;
Kivo::Font* FONT_ARIAL_18 = nullptr;
Kivo::Font* FONT_ARIAL_20 = nullptr;
Kivo::Font* FONT_ARIAL_NUMS = nullptr;
Kivo::Font* FONT_ARIAL_GOLD_NUMS = nullptr;
Kivo::Font* FONT_ARIAL_GOLD_NUMS_SMALL = nullptr;
Kivo::Font* FONT_ARIAL_SILVER_NUMS_SMALL = nullptr;
Kivo::Font* FONT_CREDITS_WHITE = nullptr;
Kivo::Font* FONT_CREDITS_BLACK = nullptr;
Kivo::Image* IMAGE_GFX_CUSTOM_POINTER = nullptr;
Kivo::Image* IMAGE_GFX_CUSTOM_POINTER_DOWN = nullptr;
Kivo::Image* IMAGE_GFX_CUSTOM_DRAGGING = nullptr;
Kivo::Image* IMAGE_GFX_CUSTOM_TEXT = nullptr;
Kivo::Image* IMAGE_BUTTON_SMALL_0 = nullptr;
Kivo::Image* IMAGE_BUTTON_SMALL_1 = nullptr;
Kivo::Image* IMAGE_BUTTON_MEDIUM_0 = nullptr;
Kivo::Image* IMAGE_BUTTON_MEDIUM_1 = nullptr;
Kivo::Image* IMAGE_BUTTON_BIG_0 = nullptr;
Kivo::Image* IMAGE_BUTTON_BIG_1 = nullptr;
Kivo::Image* IMAGE_BUTTON_BIG_2 = nullptr;
Kivo::Image* IMAGE_MAINMENU_START_0 = nullptr;
Kivo::Image* IMAGE_MAINMENU_START_1 = nullptr;
Kivo::Image* IMAGE_MAINMENU_OPTIONS_0 = nullptr;
Kivo::Image* IMAGE_MAINMENU_OPTIONS_1 = nullptr;
Kivo::Image* IMAGE_MAINMENU_HELP_0 = nullptr;
Kivo::Image* IMAGE_MAINMENU_HELP_1 = nullptr;
Kivo::Image* IMAGE_MAINMENU_EXIT_0 = nullptr;
Kivo::Image* IMAGE_MAINMENU_EXIT_1 = nullptr;
Kivo::Image* IMAGE_MAINMENU_SURV_0 = nullptr;
Kivo::Image* IMAGE_MAINMENU_SURV_1 = nullptr;
Kivo::Image* IMAGE_MAINMENU_SURV_2 = nullptr;
Kivo::Image* IMAGE_MAINMENU_RELAX_0 = nullptr;
Kivo::Image* IMAGE_MAINMENU_RELAX_1 = nullptr;
Kivo::Image* IMAGE_MAINMENU_RELAX_2 = nullptr;
Kivo::Image* IMAGE_MAINMENU_CHANGE_0 = nullptr;
Kivo::Image* IMAGE_MAINMENU_CHANGE_1 = nullptr;
Kivo::Image* IMAGE_OPTIONS_SCROLL = nullptr;
Kivo::Image* IMAGE_OPTIONS_SLIDER = nullptr;
Kivo::Image* IMAGE_OPTIONS_CH_BOX = nullptr;
Kivo::Image* IMAGE_DIALOG_BOX = nullptr;
Kivo::Image* IMAGE_EDIT_BG = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_LEFT_0 = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_LEFT_1 = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_LEFT_2 = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_RIGHT_0 = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_RIGHT_1 = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_RIGHT_2 = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_DOWN_0 = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_DOWN_1 = nullptr;
Kivo::Image* IMAGE_MAP_BUTTON_DOWN_2 = nullptr;
Kivo::Image* IMAGE_MainMenu_ACC_ADD_USER_BG = nullptr;

namespace {

const char* const kNames[RESOURCE_ID_MAX] = {
    "FONT_ARIAL_11",
    "FONT_ARIAL_12",
    "FONT_ARIAL_18",
    "FONT_ARIAL_20",
    "FONT_ARIAL_NUMS",
    "FONT_ARIAL_GOLD_NUMS",
    "FONT_ARIAL_GOLD_NUMS_SMALL",
    "FONT_ARIAL_SILVER_NUMS_SMALL",
    "FONT_CREDITS_WHITE",
    "FONT_CREDITS_BLACK",
    "IMAGE_GFX_CUSTOM_POINTER",
    "IMAGE_GFX_CUSTOM_POINTER_DOWN",
    "IMAGE_GFX_CUSTOM_DRAGGING",
    "IMAGE_GFX_CUSTOM_TEXT",
    "IMAGE_BUTTON_SMALL_0",
    "IMAGE_BUTTON_SMALL_1",
    "IMAGE_BUTTON_MEDIUM_0",
    "IMAGE_BUTTON_MEDIUM_1",
    "IMAGE_BUTTON_BIG_0",
    "IMAGE_BUTTON_BIG_1",
    "IMAGE_BUTTON_BIG_2",
    "IMAGE_MAINMENU_START_0",
    "IMAGE_MAINMENU_START_1",
    "IMAGE_MAINMENU_OPTIONS_0",
    "IMAGE_MAINMENU_OPTIONS_1",
    "IMAGE_MAINMENU_HELP_0",
    "IMAGE_MAINMENU_HELP_1",
    "IMAGE_MAINMENU_EXIT_0",
    "IMAGE_MAINMENU_EXIT_1",
    "IMAGE_MAINMENU_SURV_0",
    "IMAGE_MAINMENU_SURV_1",
    "IMAGE_MAINMENU_SURV_2",
    "IMAGE_MAINMENU_RELAX_0",
    "IMAGE_MAINMENU_RELAX_1",
    "IMAGE_MAINMENU_RELAX_2",
    "IMAGE_MAINMENU_CHANGE_0",
    "IMAGE_MAINMENU_CHANGE_1",
    "IMAGE_OPTIONS_SCROLL",
    "IMAGE_OPTIONS_SLIDER",
    "IMAGE_OPTIONS_CH_BOX",
    "IMAGE_DIALOG_BOX",
    "IMAGE_EDIT_BG",
    "IMAGE_MAP_BUTTON_LEFT_0",
    "IMAGE_MAP_BUTTON_LEFT_1",
    "IMAGE_MAP_BUTTON_LEFT_2",
    "IMAGE_MAP_BUTTON_RIGHT_0",
    "IMAGE_MAP_BUTTON_RIGHT_1",
    "IMAGE_MAP_BUTTON_RIGHT_2",
    "IMAGE_MAP_BUTTON_DOWN_0",
    "IMAGE_MAP_BUTTON_DOWN_1",
    "IMAGE_MAP_BUTTON_DOWN_2",
    "IMAGE_MainMenu_ACC_ADD_USER_BG",
};

// The address of each binding, by id.
void** BindingOf(int id) {
    static void** const kRefs[RESOURCE_ID_MAX] = {
        reinterpret_cast<void**>(&FONT_ARIAL_11),
        reinterpret_cast<void**>(&FONT_ARIAL_12),
        reinterpret_cast<void**>(&FONT_ARIAL_18),
        reinterpret_cast<void**>(&FONT_ARIAL_20),
        reinterpret_cast<void**>(&FONT_ARIAL_NUMS),
        reinterpret_cast<void**>(&FONT_ARIAL_GOLD_NUMS),
        reinterpret_cast<void**>(&FONT_ARIAL_GOLD_NUMS_SMALL),
        reinterpret_cast<void**>(&FONT_ARIAL_SILVER_NUMS_SMALL),
        reinterpret_cast<void**>(&FONT_CREDITS_WHITE),
        reinterpret_cast<void**>(&FONT_CREDITS_BLACK),
        reinterpret_cast<void**>(&IMAGE_GFX_CUSTOM_POINTER),
        reinterpret_cast<void**>(&IMAGE_GFX_CUSTOM_POINTER_DOWN),
        reinterpret_cast<void**>(&IMAGE_GFX_CUSTOM_DRAGGING),
        reinterpret_cast<void**>(&IMAGE_GFX_CUSTOM_TEXT),
        reinterpret_cast<void**>(&IMAGE_BUTTON_SMALL_0),
        reinterpret_cast<void**>(&IMAGE_BUTTON_SMALL_1),
        reinterpret_cast<void**>(&IMAGE_BUTTON_MEDIUM_0),
        reinterpret_cast<void**>(&IMAGE_BUTTON_MEDIUM_1),
        reinterpret_cast<void**>(&IMAGE_BUTTON_BIG_0),
        reinterpret_cast<void**>(&IMAGE_BUTTON_BIG_1),
        reinterpret_cast<void**>(&IMAGE_BUTTON_BIG_2),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_START_0),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_START_1),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_OPTIONS_0),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_OPTIONS_1),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_HELP_0),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_HELP_1),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_EXIT_0),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_EXIT_1),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_SURV_0),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_SURV_1),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_SURV_2),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_RELAX_0),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_RELAX_1),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_RELAX_2),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_CHANGE_0),
        reinterpret_cast<void**>(&IMAGE_MAINMENU_CHANGE_1),
        reinterpret_cast<void**>(&IMAGE_OPTIONS_SCROLL),
        reinterpret_cast<void**>(&IMAGE_OPTIONS_SLIDER),
        reinterpret_cast<void**>(&IMAGE_OPTIONS_CH_BOX),
        reinterpret_cast<void**>(&IMAGE_DIALOG_BOX),
        reinterpret_cast<void**>(&IMAGE_EDIT_BG),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_LEFT_0),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_LEFT_1),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_LEFT_2),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_RIGHT_0),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_RIGHT_1),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_RIGHT_2),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_DOWN_0),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_DOWN_1),
        reinterpret_cast<void**>(&IMAGE_MAP_BUTTON_DOWN_2),
        reinterpret_cast<void**>(&IMAGE_MainMenu_ACC_ADD_USER_BG),
    };
    return id >= 0 && id < RESOURCE_ID_MAX ? kRefs[id] : nullptr;
}

bool gRebuildResourceMap = true;

// The image of a loaded resource; the manager keeps it alive, so the reference is dropped.
Kivo::Image* TakeImage(Kivo::ResourceManager* manager, const char* id) {
    Kivo::SharedImageRef ref = manager->GetImageThrow(id);
    return ref.ToImage();
}

} // namespace

bool ExtractInitResources(Kivo::ResourceManager* manager) {
    gRebuildResourceMap = true;
    try {
        FONT_ARIAL_11 = manager->GetFontThrow("FONT_ARIAL_11");
        FONT_ARIAL_12 = manager->GetFontThrow("FONT_ARIAL_12");
        FONT_ARIAL_18 = manager->GetFontThrow("FONT_ARIAL_18");
        FONT_ARIAL_20 = manager->GetFontThrow("FONT_ARIAL_20");
        FONT_ARIAL_GOLD_NUMS = manager->GetFontThrow("FONT_ARIAL_GOLD_NUMS");
        FONT_ARIAL_GOLD_NUMS_SMALL = manager->GetFontThrow("FONT_ARIAL_GOLD_NUMS_SMALL");
        FONT_ARIAL_NUMS = manager->GetFontThrow("FONT_ARIAL_NUMS");
        FONT_ARIAL_SILVER_NUMS_SMALL = manager->GetFontThrow("FONT_ARIAL_SILVER_NUMS_SMALL");
        FONT_CREDITS_BLACK = manager->GetFontThrow("FONT_CREDITS_BLACK");
        FONT_CREDITS_WHITE = manager->GetFontThrow("FONT_CREDITS_WHITE");
        IMAGE_GFX_CUSTOM_DRAGGING = TakeImage(manager, "IMAGE_GFX_CUSTOM_DRAGGING");
        IMAGE_GFX_CUSTOM_POINTER = TakeImage(manager, "IMAGE_GFX_CUSTOM_POINTER");
        IMAGE_GFX_CUSTOM_POINTER_DOWN = TakeImage(manager, "IMAGE_GFX_CUSTOM_POINTER_DOWN");
        IMAGE_GFX_CUSTOM_TEXT = TakeImage(manager, "IMAGE_GFX_CUSTOM_TEXT");
    } catch (const Kivo::ResourceManagerException&) {
        return false;
    }
    return true;
}

bool ExtractGUIResources(Kivo::ResourceManager* manager) {
    gRebuildResourceMap = true;
    try {
        IMAGE_BUTTON_BIG_0 = TakeImage(manager, "IMAGE_BUTTON_BIG_0");
        IMAGE_BUTTON_BIG_1 = TakeImage(manager, "IMAGE_BUTTON_BIG_1");
        IMAGE_BUTTON_BIG_2 = TakeImage(manager, "IMAGE_BUTTON_BIG_2");
        IMAGE_BUTTON_MEDIUM_0 = TakeImage(manager, "IMAGE_BUTTON_MEDIUM_0");
        IMAGE_BUTTON_MEDIUM_1 = TakeImage(manager, "IMAGE_BUTTON_MEDIUM_1");
        IMAGE_BUTTON_SMALL_0 = TakeImage(manager, "IMAGE_BUTTON_SMALL_0");
        IMAGE_BUTTON_SMALL_1 = TakeImage(manager, "IMAGE_BUTTON_SMALL_1");
        IMAGE_DIALOG_BOX = TakeImage(manager, "IMAGE_DIALOG_BOX");
        IMAGE_EDIT_BG = TakeImage(manager, "IMAGE_EDIT_BG");
        IMAGE_MAINMENU_CHANGE_0 = TakeImage(manager, "IMAGE_MAINMENU_CHANGE_0");
        IMAGE_MAINMENU_CHANGE_1 = TakeImage(manager, "IMAGE_MAINMENU_CHANGE_1");
        IMAGE_MAINMENU_EXIT_0 = TakeImage(manager, "IMAGE_MAINMENU_EXIT_0");
        IMAGE_MAINMENU_EXIT_1 = TakeImage(manager, "IMAGE_MAINMENU_EXIT_1");
        IMAGE_MAINMENU_HELP_0 = TakeImage(manager, "IMAGE_MAINMENU_HELP_0");
        IMAGE_MAINMENU_HELP_1 = TakeImage(manager, "IMAGE_MAINMENU_HELP_1");
        IMAGE_MAINMENU_OPTIONS_0 = TakeImage(manager, "IMAGE_MAINMENU_OPTIONS_0");
        IMAGE_MAINMENU_OPTIONS_1 = TakeImage(manager, "IMAGE_MAINMENU_OPTIONS_1");
        IMAGE_MAINMENU_RELAX_0 = TakeImage(manager, "IMAGE_MAINMENU_RELAX_0");
        IMAGE_MAINMENU_RELAX_1 = TakeImage(manager, "IMAGE_MAINMENU_RELAX_1");
        IMAGE_MAINMENU_RELAX_2 = TakeImage(manager, "IMAGE_MAINMENU_RELAX_2");
        IMAGE_MAINMENU_START_0 = TakeImage(manager, "IMAGE_MAINMENU_START_0");
        IMAGE_MAINMENU_START_1 = TakeImage(manager, "IMAGE_MAINMENU_START_1");
        IMAGE_MAINMENU_SURV_0 = TakeImage(manager, "IMAGE_MAINMENU_SURV_0");
        IMAGE_MAINMENU_SURV_1 = TakeImage(manager, "IMAGE_MAINMENU_SURV_1");
        IMAGE_MAINMENU_SURV_2 = TakeImage(manager, "IMAGE_MAINMENU_SURV_2");
        IMAGE_MAP_BUTTON_DOWN_0 = TakeImage(manager, "IMAGE_MAP_BUTTON_DOWN_0");
        IMAGE_MAP_BUTTON_DOWN_1 = TakeImage(manager, "IMAGE_MAP_BUTTON_DOWN_1");
        IMAGE_MAP_BUTTON_DOWN_2 = TakeImage(manager, "IMAGE_MAP_BUTTON_DOWN_2");
        IMAGE_MAP_BUTTON_LEFT_0 = TakeImage(manager, "IMAGE_MAP_BUTTON_LEFT_0");
        IMAGE_MAP_BUTTON_LEFT_1 = TakeImage(manager, "IMAGE_MAP_BUTTON_LEFT_1");
        IMAGE_MAP_BUTTON_LEFT_2 = TakeImage(manager, "IMAGE_MAP_BUTTON_LEFT_2");
        IMAGE_MAP_BUTTON_RIGHT_0 = TakeImage(manager, "IMAGE_MAP_BUTTON_RIGHT_0");
        IMAGE_MAP_BUTTON_RIGHT_1 = TakeImage(manager, "IMAGE_MAP_BUTTON_RIGHT_1");
        IMAGE_MAP_BUTTON_RIGHT_2 = TakeImage(manager, "IMAGE_MAP_BUTTON_RIGHT_2");
        IMAGE_OPTIONS_CH_BOX = TakeImage(manager, "IMAGE_OPTIONS_CH_BOX");
        IMAGE_OPTIONS_SCROLL = TakeImage(manager, "IMAGE_OPTIONS_SCROLL");
        IMAGE_OPTIONS_SLIDER = TakeImage(manager, "IMAGE_OPTIONS_SLIDER");
    } catch (const Kivo::ResourceManagerException&) {
        return false;
    }
    return true;
}

bool ExtractMainMenuResources(Kivo::ResourceManager* manager) {
    gRebuildResourceMap = true;
    try {
        IMAGE_MainMenu_ACC_ADD_USER_BG = TakeImage(manager, "IMAGE_MainMenu_ACC_ADD_USER_BG");
    } catch (const Kivo::ResourceManagerException&) {
        return false;
    }
    return true;
}

bool ExtractResourcesByName(Kivo::ResourceManager* manager, const std::string& group) {
    if (group == "GUI") return ExtractGUIResources(manager);
    if (group == "Init") return ExtractInitResources(manager);
    if (group == "MainMenu") return ExtractMainMenuResources(manager);
    return false;
}

std::string GetStringIdById(int id) { return id >= 0 && id < RESOURCE_ID_MAX ? kNames[id] : ""; }

ResourceId GetIdByStringId(const std::string& name) {
    static std::map<std::string, int> byName;
    if (byName.empty())
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) byName[GetStringIdById(id)] = id;
    auto found = byName.find(name);
    return found == byName.end() ? RESOURCE_ID_MAX : ResourceId(found->second);
}

Kivo::Image* LoadImageById(Kivo::ResourceManager* manager, int id) {
    void** binding = BindingOf(id);
    if (!binding) return nullptr;
    Kivo::SharedImageRef ref = manager->GetImage(GetStringIdById(id));
    *binding = ref.ToImage();
    return static_cast<Kivo::Image*>(*binding);
}

void ReplaceImageById(Kivo::ResourceManager* manager, int id, Kivo::Image* image) {
    void** binding = BindingOf(id);
    if (!binding) return;
    manager->ReplaceImage(GetStringIdById(id), image);
    *binding = image;
}

void* GetResourceById(int id) {
    void** binding = BindingOf(id);
    return binding ? *binding : nullptr;
}

void** GetResourceRefById(int id) { return BindingOf(id); }

ResourceId GetIdByResource(const void* resource) {
    static std::map<const void*, int> byResource;
    if (gRebuildResourceMap) {
        gRebuildResourceMap = false;
        byResource.clear();
        for (int id = 0; id < RESOURCE_ID_MAX; ++id) byResource[GetResourceById(id)] = id; // the highest id wins
    }
    auto found = byResource.find(resource);
    return found == byResource.end() || !resource ? RESOURCE_ID_MAX : ResourceId(found->second);
}

} // namespace Res
