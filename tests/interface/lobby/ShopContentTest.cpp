// The shop's and the wheel's data against every kind and way to unlock: each record can be
// reached and shown, each wheel slot and milestone pays something the shop knows, and the
// screens hold an item for every record.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "core/data/DataLuckyWheel.h"
#include "core/data/DataShopSkin.h"
#include "core/data/DataTexture.h"
#include "core/data/DataTextureSkin.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "interface/lobby/ShopCharacter.h"
#include "tests/support/WorldTest.h"

namespace {

class ShopContentTest : public testsupport::WorldTest {
  protected:
    // The game content has to be chosen before the assets are loaded, since they are read from it.
    // The ASSERT stops the set-up if one of the four is missing, so the tests can use the pointers
    // without checking them again.
    void SetUp() override {
        WorldTest::SetUp();
        UseGameContent();
        shop = engine::Assets::Load<DataShopSkin>("Data/DataShopSkin");
        wheel = engine::Assets::Load<DataLuckyWheel>("Data/DataLuckyWheel");
        icons = engine::Assets::Load<DataTexture>("Data/DataTexture");
        skins = engine::Assets::Load<DataTextureSkin>("Data/DataTextureSkin");
        ASSERT_TRUE(shop && wheel && icons && skins);
        // The master scene is read as plain JSON and not opened, because only the lengths of two
        // lists are needed from it.
        std::ifstream in(std::string(BOTCHASE_CONTENT_DIR) + "/Scenes/Master.json");
        engine::Json master = engine::Json::parse(in);
        for (const engine::Json& o : master["objects"])
            if (o.value("name", "") == "PrefabStorage") {
                // The lists are taken from the first component of the PrefabStorage object, so the
                // order of its components in the scene matters here.
                hats = o["components"][0]["Hats"].size();
                pets = o["components"][0]["Pets"].size();
            }
    }
    // Any kind other than hat, skin and pet gets the skills list. The lists are returned by
    // reference and belong to the loaded asset.
    const std::vector<DataShop>& List(TypeEquipment kind) const {
        switch (kind) {
            case TypeEquipment::HAT:
                return shop->listDataShopHats;
            case TypeEquipment::SKIN:
                return shop->listDataShopSkins;
            case TypeEquipment::PET:
                return shop->listDataShopPets;
            default:
                return shop->listDataShopSkills;
        }
    }
    // Searches by id and not by place in the list, so the records may stand in any order.
    bool InShop(TypeEquipment kind, int id) const {
        for (const DataShop& d : List(kind))
            if (d.idSkin == id) return true;
        return false;
    }
    DataShopSkin* shop = nullptr;
    DataLuckyWheel* wheel = nullptr;
    DataTexture* icons = nullptr;
    DataTextureSkin* skins = nullptr;
    size_t hats = 0, pets = 0;
};

TEST_F(ShopContentTest, TheWheelPaysGoldOrItemsTheShopSellsByTheWheel) {
    ASSERT_EQ(wheel->ListDataRewrds.size(), 8u);
    ASSERT_EQ(wheel->ListDataReceiveFrees.size(), 4u);
    for (size_t s = 0; s < wheel->ListDataRewrds.size(); ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        const DataRewardLuckyWheel& slot = wheel->ListDataRewrds[s];
        // Gold needs a positive amount and nothing else. An item needs an id that the shop lists
        // for its kind, and a gold amount to pay instead when the player already owns it.
        switch (slot.Type) {
            case TypeGift::GOLD:
                EXPECT_GT(slot.Amount, 0);
                break;
            case TypeGift::HAT:
            case TypeGift::SKIN:
            case TypeGift::PET: {
                // Slots name their prize with TypeGift while the shop's lists go by TypeEquipment,
                // so the kind is translated here. The three case labels above leave PET as the
                // only value for the last branch.
                TypeEquipment kind = slot.Type == TypeGift::HAT    ? TypeEquipment::HAT
                                     : slot.Type == TypeGift::SKIN ? TypeEquipment::SKIN
                                                                   : TypeEquipment::PET;
                EXPECT_TRUE(InShop(kind, slot.IdType));
                EXPECT_GT(slot.NumberCoinReplace, 0) << "an owned item pays gold instead";
                break;
            }
            default:
                // A kind added to TypeGift fails here as soon as a slot uses it, until it gets a
                // case of its own.
                ADD_FAILURE() << "a slot of a kind that pays nothing";
        }
    }
    // Starting from 0 makes the first milestone at least 1. Each later one must be strictly
    // higher, so a pair such as 5 and 5 fails as well as 10 followed by 5.
    int last = 0;
    for (const RewardEndGame& m : wheel->ListDataReceiveFrees) {
        SCOPED_TRACE("milestone " + std::to_string(m.NumberWin));
        EXPECT_GT(m.NumberWin, last);
        EXPECT_LE(m.NumberWin, 20) << "on the bar";
        last = m.NumberWin;
        // Gold always counts as owned: a gold milestone would never pay.
        EXPECT_TRUE(m.Type == TypeEquipment::HAT || m.Type == TypeEquipment::SKIN ||
                    m.Type == TypeEquipment::PET);
        EXPECT_TRUE(InShop(m.Type, m.Id));
    }
}

TEST_F(ShopContentTest, EveryItemHasAnIconAModelAndAWayToUnlockIt) {
    // Gathers all that the wheel can give, from its slots and its milestones, as pairs of kind and
    // id. Gold slots match none of the three tests and stay out; an item offered twice is held
    // once.
    std::set<std::pair<TypeEquipment, int>> byWheel;
    for (const DataRewardLuckyWheel& slot : wheel->ListDataRewrds) {
        if (slot.Type == TypeGift::HAT) byWheel.insert({TypeEquipment::HAT, slot.IdType});
        if (slot.Type == TypeGift::SKIN) byWheel.insert({TypeEquipment::SKIN, slot.IdType});
        if (slot.Type == TypeGift::PET) byWheel.insert({TypeEquipment::PET, slot.IdType});
    }
    for (const RewardEndGame& m : wheel->ListDataReceiveFrees)
        byWheel.insert({m.Type, m.Id});
    // The number of models for each kind: hats and pets come from the scene, skins from their
    // textures. Skills are worn as no model, and their 0 turns the range check below off.
    const std::pair<TypeEquipment, size_t> kinds[] = {{TypeEquipment::HAT, hats},
                                                      {TypeEquipment::SKIN, skins->skinTextures.size()},
                                                      {TypeEquipment::PET, pets},
                                                      {TypeEquipment::SKILL, 0}};
    for (const auto& [kind, models] : kinds) {
        std::set<int> ids;
        for (const DataShop& d : List(kind)) {
            SCOPED_TRACE(ToString(kind) + " " + std::to_string(d.idSkin));
            // insert reports false when the id is already in the set, which is how a second record
            // with the same id is caught.
            EXPECT_TRUE(ids.insert(d.idSkin).second) << "ids are unique";
            std::string icon = kind == TypeEquipment::HAT    ? icons->GetIconHat(d.idSkin)
                               : kind == TypeEquipment::SKIN ? icons->GetIconSkin(d.idSkin)
                               : kind == TypeEquipment::PET  ? icons->GetIconPet(d.idSkin)
                                                             : icons->GetIconSkill(d.idSkin);
            EXPECT_FALSE(icon.empty());
            if (models > 0) {
                // The id is used as an index, so with 10 models the highest id allowed is 9. The
                // cast turns a negative id into a huge number, so it fails too.
                EXPECT_LT(static_cast<size_t>(d.idSkin), models) << "a model to wear";
            }
            // 14 is 2 + 4 + 8, the three bits a record may combine, and ~14 keeps all the others.
            // A value of 6 leaves 0 and passes, while 17 leaves 17 and fails.
            EXPECT_EQ(static_cast<int>(d.typeUnlock) & ~14, 0) << "only SPIN, COIN and VIDEO";
            // The ways to unlock can be combined, so each one is tested by itself: a record with
            // both COIN and VIDEO needs a gold price and a number of videos.
            if (d.Has(TypeUnlockSkin::COIN)) {
                EXPECT_GT(d.numberCoinUnlock, 0);
            }
            if (d.Has(TypeUnlockSkin::VIDEO)) {
                EXPECT_GT(d.numberVideoUnlock, 0);
            }
            if (d.Has(TypeUnlockSkin::SPIN)) {
                EXPECT_TRUE(byWheel.count({kind, d.idSkin})) << "the wheel gives it";
            }
            if (d.typeUnlock == TypeUnlockSkin::NONE) {
                EXPECT_TRUE(d.idSkin == 0 && (kind == TypeEquipment::SKIN || kind == TypeEquipment::SKILL))
                    << "only the starting skin and skill come with nothing to pay";
            }
        }
    }
}

TEST_F(ShopContentTest, TheShopScreenHoldsAnItemForEveryRecord) {
    auto* source = engine::Resources::Load<engine::GameObject>("Screens/ShopCharacter");
    ASSERT_NE(source, nullptr);
    // The items are counted on a copy made from the loaded screen, in the same way as a screen
    // comes into the game's world.
    engine::GameObject* screen = engine::Instantiate(source);
    ShopCharacter* s = screen->GetComponent<ShopCharacter>();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->listContents.size(), 4u);
    // dynamic_cast gives null for a tab of another type, so a changed order of the contents is
    // caught here, before a list of the wrong tab is measured.
    auto* hatsTab = dynamic_cast<TabHat*>(s->listContents[0].get());
    auto* skinTab = dynamic_cast<TabContentSkin*>(s->listContents[1].get());
    auto* petTab = dynamic_cast<TabContentPet*>(s->listContents[2].get());
    auto* skillTab = dynamic_cast<TabContentSkill*>(s->listContents[3].get());
    ASSERT_TRUE(hatsTab && skinTab && petTab && skillTab) << "contents in hat, skin, pet, skill order";
    // The screen may hold more items than there are records but not fewer, or the last records
    // would have no item to show them.
    EXPECT_GE(hatsTab->listItemHats.size(), shop->listDataShopHats.size());
    EXPECT_GE(skinTab->listItems.size(), shop->listDataShopSkins.size());
    EXPECT_GE(petTab->listItems.size(), shop->listDataShopPets.size());
    EXPECT_GE(skillTab->listItems.size(), shop->listDataShopSkills.size());
    // The dots are shared by the tabs, so each of these three is compared with the same list: a
    // tab of five pages would fail on a screen with four dots.
    for (TabEquipmentCharacter* tab :
         {static_cast<TabEquipmentCharacter*>(hatsTab), static_cast<TabEquipmentCharacter*>(skinTab),
          static_cast<TabEquipmentCharacter*>(petTab)})
        EXPECT_LE(static_cast<size_t>(tab->PageCount()), s->listObjTabBottom.size()) << "a dot per page";
}

}  // namespace
