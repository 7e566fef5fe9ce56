/*
 * Fills the icon lists with short names and checks that each lookup answers an empty string for an
 * index outside its list.
 */
#include <gtest/gtest.h>

#include "core/data/DataTexture.h"
#include "tests/support/WorldTest.h"

namespace {

class DataTextureTest : public testsupport::WorldTest {};

TEST_F(DataTextureTest, IconLookupsAnswerNoneOutsideTheirLists) {
    DataTexture t;
    t.ListIconHats = {"h0", "h1"};
    t.ListIconSkins = {"s0"};
    t.ListIconPets = {"p0"};
    t.ListIconSkills = {"k0", "k1"};
    t.ListIconSprKey = {"full", "empty"};
    EXPECT_EQ(t.GetIconHat(1), "h1");
    EXPECT_EQ(t.GetIconHat(2), "");
    EXPECT_EQ(t.GetIconHat(-1), "");  // the stored "no hat"
    EXPECT_EQ(t.GetIconSkin(0), "s0");
    EXPECT_EQ(t.GetIconSkin(-3), "");
    EXPECT_EQ(t.GetIconPet(-1), "");
    EXPECT_EQ(t.GetIconPet(1), "");
    // Skills differ from hats and pets here: -1 falls back to the first icon, while -2 is out of
    // range.
    EXPECT_EQ(t.GetIconSkill(-1), "k0");  // no skill reads as skill 0
    EXPECT_EQ(t.GetIconSkill(1), "k1");
    EXPECT_EQ(t.GetIconSkill(-2), "");
    EXPECT_EQ(t.GetIconSkill(2), "");
    EXPECT_EQ(t.GetIconKey(true), "full");
    EXPECT_EQ(t.GetIconKey(false), "empty");
    // With no key icons loaded, the lookup must not index the empty list.
    DataTexture none;
    EXPECT_EQ(none.GetIconKey(true), "");
}

}  // namespace
