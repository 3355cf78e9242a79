#include <gtest/gtest.h>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/SharedImage.h"

namespace Kivo {
namespace {

// Counts destructions so that ownership is visible.
struct CountedImage : Image {
    int* deaths;
    explicit CountedImage(int* counter) : deaths(counter) {}
    ~CountedImage() override { ++*deaths; }
};

TEST(SharedImageRefTest, CopiesShareTheRecordButNotTheUnsharedOwnership) {
    KivoAppBase app;
    int deaths = 0;
    auto* image = new CountedImage(&deaths);
    {
        SharedImageRef owner;
        owner.mOwnsUnshared = true;
        owner.AssignUnshared(image);
        {
            SharedImageRef copy(owner);
            EXPECT_EQ(copy.GetImage(), image);
            EXPECT_FALSE(copy.mOwnsUnshared);
            EXPECT_EQ(copy.GetSharedImagePtr(), nullptr);
        }
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(SharedImageRefTest, CountsAndCleanUp) {
    KivoAppBase app;
    int deaths = 0;
    SharedImage& entry = app.mSharedImageMap[{"A.PNG", ""}];
    entry.mImage = std::make_unique<CountedImage>(&deaths);
    {
        SharedImageRef first(&entry);
        SharedImageRef second;
        second = first;
        SharedImageRef& alias = second;
        second = alias; // assigning a reference to itself keeps the count
        EXPECT_EQ(entry.mRefCount.load(), 2);
        EXPECT_EQ(second.GetImage(), entry.mImage.get());
        first.Release();
        EXPECT_FALSE(app.mCleanSharedImages);
    }
    EXPECT_EQ(entry.mRefCount.load(), 0);
    EXPECT_TRUE(app.mCleanSharedImages);
    EXPECT_EQ(deaths, 0); // deleted only by the clean-up pass

    SharedImage& kept = app.mSharedImageMap[{"B.PNG", ""}];
    SharedImageRef holder(&kept);
    app.CleanSharedImages();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(app.mSharedImageMap.size(), 1u);
    EXPECT_FALSE(app.mCleanSharedImages);
}

} // namespace
} // namespace Kivo
