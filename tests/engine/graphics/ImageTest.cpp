#include <gtest/gtest.h>

#include <climits>

#include "engine/graphics/Image.h"
#include "engine/graphics/Rect.h"

namespace Kivo {
namespace {

TEST(RectTest, IntersectionContainsAndIntersects) {
    EXPECT_EQ(Rect(0, 0, 10, 10).Intersection(Rect(10, 0, 5, 5)), Rect(10, 0, 0, 5)); // touching
    EXPECT_EQ(Rect(0, 0, 10, 10).Intersection(Rect(11, 0, 5, 5)), Rect(0, 0, 0, 0));  // apart
    EXPECT_EQ(Rect(0, 0, 10, 10).Intersection(Rect(5, -5, 10, 10)), Rect(5, 0, 5, 5));
    EXPECT_EQ(RectD(0, 0, 1.5, 1).Intersection(RectD(0.5, 0, 4, 4)), RectD(0.5, 0, 1, 1));
    EXPECT_FALSE(Rect(0, 0, 10, 10).Intersects(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).Intersects(Rect(9, 9, 5, 5)));
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Contains(0, 0));
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_FALSE(r.Contains(10, 5));
}

AnimInfo MakeAnim(int type, int delay, int cels, int begin = 0, int end = 0) {
    AnimInfo anim;
    anim.mAnimType = type;
    anim.mFrameDelay = delay;
    anim.Compute(cels, begin, end);
    return anim;
}

TEST(AnimInfoTest, CelsByTime) {
    struct Case {
        const char* name;
        AnimInfo anim;
        int total;
        std::vector<std::pair<int, int>> timeToCel;
    };
    const Case cases[] = {
        {"pingpong", MakeAnim(AnimInfo::AnimType_PingPong, 10, 4), 60, {{35, 3}, {45, 2}, {60, 0}}},
        {"once", MakeAnim(AnimInfo::AnimType_Once, 5, 3), 15, {{14, 2}, {100, 2}}},
        {"loop with begin delay", MakeAnim(AnimInfo::AnimType_Loop, 10, 3, 30), 50,
         {{29, 0}, {30, 1}, {49, 2}, {50, 0}}},
        // A negative time reads as the start instead of indexing before the frame map.
        {"negative time", MakeAnim(AnimInfo::AnimType_PingPong, 10, 4), 60, {{-5, 0}, {-1000, 0}}},
        // A manifest delay whose total passes the largest int: the total stops there.
        {"huge delay", MakeAnim(AnimInfo::AnimType_Loop, 1119733532, 3), INT_MAX,
         {{1119733531, 0}, {1119733532, 1}, {INT_MAX - 1, 1}}},
        {"huge end delay", MakeAnim(AnimInfo::AnimType_Loop, 10, 3, 0, 2147483640), INT_MAX, {{19, 1}, {20, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.anim.mTotalAnimTime, c.total);
        for (auto [time, cel] : c.timeToCel) EXPECT_EQ(c.anim.GetCel(time), cel) << "time " << time;
    }
    const AnimInfo pingPong = MakeAnim(AnimInfo::AnimType_PingPong, 10, 4);
    EXPECT_EQ(pingPong.mFrameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(pingPong.mNumCels, 6);
    EXPECT_EQ(MakeAnim(AnimInfo::AnimType_Loop, 10, 3, 30).mPerFrameDelay, (std::vector<int>{30, 10, 10}));
}

TEST(ImageTest, CopyKeepsGridAndAnimationButNotPath) {
    Image image;
    image.mWidth = 20;
    image.mHeight = 10;
    image.mNumCols = 2;
    image.mFilePath = "images/a.png";
    image.mAnimInfo = std::make_unique<AnimInfo>(MakeAnim(AnimInfo::AnimType_Loop, 1, 2));
    Image copy(image);
    EXPECT_TRUE(copy.mFilePath.empty());
    EXPECT_EQ(copy.GetCelWidth(), 10);
    ASSERT_TRUE(copy.mAnimInfo);
    EXPECT_NE(copy.mAnimInfo.get(), image.mAnimInfo.get());
    EXPECT_EQ(copy.GetAnimCel(1), 1);
    EXPECT_EQ(Image().GetAnimCel(12345), 0);
}

TEST(ImageTest, EmptyGridCountsAsOne) {
    Image image;
    image.mWidth = 30;
    image.mHeight = 12;
    image.mNumRows = 0;
    image.mNumCols = 0;
    EXPECT_EQ(image.GetCelWidth(), 30);
    EXPECT_EQ(image.GetCelHeight(), 12);
    EXPECT_EQ(image.GetCelRect(0), Rect(0, 0, 30, 12));
}

} // namespace
} // namespace Kivo
