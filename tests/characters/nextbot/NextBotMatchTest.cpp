// NextBot faces in a real match on the game's own content: the player's NextBot wears the
// equipped face, every other NextBot a face of the list, and each face has its own material.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "characters/Character.h"
#include "characters/NextBotController.h"
#include "core/data/NextBotData.h"
#include "core/match/GameManager.h"
#include "core/match/LevelManager.h"
#include "engine/render/Material.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/scenarios/OfficeMatchSupport.h"

namespace {

class NextBotMatchTest : public coretest::OfficeMatchTestBase {};

TEST_F(NextBotMatchTest, ThePlayersNextBotWearsTheEquippedFaceAndTheOthersFacesOfTheList) {
    engine::PlayerPrefs::SetInt("EquipNextbot", 2);
    OpenOffice();
    Play(Role::NextBot);
    StepSeconds(1);
    NextBotData* data = NextBotData::Default();
    ASSERT_NE(data, nullptr);
    ASSERT_GT(data->images.size(), 2u);
    const auto& list = Level()->characters;
    ASSERT_FALSE(list.empty());
    Character* player = list[0].get();
    ASSERT_TRUE(player->IsPlayer());
    auto* playerFace = player->GetComponentInChildren<NextBotController>(true);
    ASSERT_NE(playerFace, nullptr);
    EXPECT_EQ(playerFace->Picture(), data->images[2]);
    std::set<const engine::Material*> materials;
    for (const auto& c : list) {
        auto* face = c ? c->GetComponentInChildren<NextBotController>(true) : nullptr;
        if (!face || c->role != Role::NextBot) continue;
        SCOPED_TRACE(c->name());
        EXPECT_NE(std::find(data->images.begin(), data->images.end(), face->Picture()), data->images.end());
        ASSERT_NE(face->Material(), nullptr);
        EXPECT_TRUE(materials.insert(face->Material()).second);
        EXPECT_FLOAT_EQ(face->Material()->GetFloat("_Strength"), 0);
    }

    // The player's kill flashes its face on the content's face material.
    ASSERT_GT(list.size(), 1u);
    ASSERT_TRUE(player->Kill(list[1].get()));
    StepSeconds(0.2);
    EXPECT_EQ(playerFace->Material()->GetColor("_BackColor"), playerFace->whiteColor);
    StepSeconds(0.4);
    EXPECT_EQ(playerFace->Material()->GetColor("_BackColor"), playerFace->defaultColor);
}

}  // namespace
