// The face list's entry for the player's own picture: set, replaced, dropped only when it is
// there, and never dealt by the bag once dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/NextBotData.h"
#include "engine/base/Random.h"

namespace {

class NextBotDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::Seed(7);
        faces.images = builtIn;
    }
    const std::vector<std::string> builtIn = {"Faces/A", "Faces/B", "Faces/C", "Faces/D"};
    NextBotData faces;
};

TEST_F(NextBotDataTest, ASecondPictureReplacesTheFirstAndRemoveDropsOnlyIt) {
    EXPECT_FALSE(faces.HasCustomFace());
    EXPECT_EQ(faces.CustomFaceIndex(), -1);
    faces.SetCustomFace("/data/SavedIcon.png");
    faces.SetCustomFace("/data/SavedIcon.png");
    ASSERT_EQ(faces.images.size(), 5u);
    EXPECT_EQ(faces.CustomFaceIndex(), 4);
    EXPECT_TRUE(faces.RemoveCustomFace());
    EXPECT_EQ(faces.images, builtIn);
    // Nothing of the player's left to drop: the built-in faces stay, however often it is asked.
    EXPECT_FALSE(faces.RemoveCustomFace());
    EXPECT_FALSE(faces.RemoveCustomFace());
    EXPECT_EQ(faces.images, builtIn);
}

TEST_F(NextBotDataTest, AListWithoutThePictureNeverLosesABuiltInFace) {
    // The picture failed to load at start: the list holds the built-in faces alone.
    EXPECT_FALSE(faces.RemoveCustomFace());
    EXPECT_EQ(faces.images, builtIn);
}

TEST_F(NextBotDataTest, AfterTheDropTheBagDealsBuiltInFacesOnly) {
    faces.SetCustomFace("/data/SavedIcon.png");
    faces.Init();  // the bag holds index 4 too
    faces.GetRandomIndex();
    ASSERT_TRUE(faces.RemoveCustomFace());
    for (int i = 0; i < 50; ++i) {
        const int index = faces.GetRandomIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4) << "draw " << i;
    }
}

}  // namespace
