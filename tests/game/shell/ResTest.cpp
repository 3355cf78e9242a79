#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/app/ResourceManager.h"
#include "game/shell/Res.h"
#include "tests/game/shell/DataRoot.h"

namespace {

TEST(ResTest, NamesAndIds) {
    EXPECT_EQ(Res::GetIdByStringId("IMAGE_EDIT_BG"), 41);
    EXPECT_EQ(Res::GetIdByStringId("FONT_ARIAL_11"), 0);
    EXPECT_EQ(Res::GetIdByStringId("IMAGE_MainMenu_ACC_ADD_USER_BG"), 51);
    EXPECT_EQ(Res::GetIdByStringId("image_edit_bg"), 52);
    EXPECT_EQ(Res::GetIdByStringId(""), 52);
    EXPECT_EQ(Res::GetStringIdById(52), "");
    EXPECT_EQ(Res::GetStringIdById(-1), "");
    EXPECT_EQ(Res::GetStringIdById(10), "IMAGE_GFX_CUSTOM_POINTER");
    EXPECT_FALSE(Res::ExtractResourcesByName(nullptr, "gui"));
}

TEST(ResTest, AMissingImageStopsTheBinderAtItsPlaceInNameOrder) {
    ShellTest::DataRoot root;
    // A one-pixel picture for every image of the group but IMAGE_EDIT_BG.
    root.Write("data/p.tga", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x20\x28\xff\xff\xff\xff", 22));
    std::string manifest = "<ResourceManifest><Resources id=\"GUI\">";
    for (int id = Res::IMAGE_BUTTON_SMALL_0_ID; id <= Res::IMAGE_MAP_BUTTON_DOWN_2_ID; ++id)
        if (id != Res::IMAGE_EDIT_BG_ID)
            manifest += "<Image id=\"" + Res::GetStringIdById(id) + "\" path=\"data/p\"/>";
    manifest += "</Resources></ResourceManifest>";
    root.Write("data/properties/resources.xml", manifest);

    Kivo::KivoAppBase app;
    Kivo::ResourceManager& manager = *app.mResourceManager;
    ASSERT_TRUE(manager.ReadManifestFile("data/properties/resources.xml")) << manager.GetErrorText();
    ASSERT_TRUE(manager.LoadGroup("GUI")) << manager.GetErrorText();
    for (int id = Res::IMAGE_BUTTON_SMALL_0_ID; id <= Res::IMAGE_MAP_BUTTON_DOWN_2_ID; ++id) *Res::GetResourceRefById(id) = nullptr;
    EXPECT_FALSE(Res::ExtractGUIResources(&manager));
    EXPECT_NE(manager.GetErrorText().find("IMAGE_EDIT_BG"), std::string::npos);
    for (int id = Res::IMAGE_BUTTON_SMALL_0_ID; id <= Res::IMAGE_MAP_BUTTON_DOWN_2_ID; ++id) {
        const bool bound = id <= Res::IMAGE_BUTTON_BIG_2_ID || id == Res::IMAGE_DIALOG_BOX_ID;
        EXPECT_EQ(Res::GetResourceById(id) != nullptr, bound) << Res::GetStringIdById(id);
    }
    EXPECT_EQ(Res::GetIdByResource(Res::IMAGE_DIALOG_BOX), Res::IMAGE_DIALOG_BOX_ID);
    for (int id = Res::IMAGE_BUTTON_SMALL_0_ID; id <= Res::IMAGE_MAP_BUTTON_DOWN_2_ID; ++id) *Res::GetResourceRefById(id) = nullptr;
    manager.DeleteResources("");
}

} // namespace
