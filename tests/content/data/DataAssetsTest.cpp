/*
 * Loads the game's data assets from the real content folder and checks that they agree with each
 * other. A shared fixture resets the error count and its Load helper fails on a null asset, a
 * counted error or a logged warning. The single test loads all the assets first, stops if one is
 * missing, and then compares them: shop ids against icon lists, wheel slots against their reward
 * type, event faces against the face list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/data/DataLuckyWheel.h"
#include "core/data/DataMaterial.h"
#include "core/data/DataNotification.h"
#include "core/data/DataRewardEndGame.h"
#include "core/data/DataRewardLeaderBoard.h"
#include "core/data/DataShopSkin.h"
#include "core/data/DataTexture.h"
#include "core/data/DataTextureSkin.h"
#include "core/data/NextBotData.h"
#include "core/data/Role.h"
#include "core/data/ShopEventData.h"
#include "engine/base/Errors.h"
#include "engine/scene/Content.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

using ::testing::_;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;
using testsupport::LoggedText;

namespace {

class DataAssetsTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        // Load expects a count of zero, so errors left by earlier tests must be cleared first. The
        // count is not reset between loads: an error in one asset also fails the loads after it.
        engine::Errors::Reset();
    }
    // Failures are recorded without stopping, so one run reports on all the assets; the result may
    // be null and must be checked before use.
    template <class T>
    T* Load(const std::string& path) {
        LogCapture log;
        T* asset = engine::Assets::Load<T>(path);
        EXPECT_NE(asset, nullptr) << path;
        EXPECT_EQ(engine::Errors::Count(), 0) << path;
        EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(engine::LogLevel::Warning, _)))) << path;
        return asset;
    }
};

TEST_F(DataAssetsTest, EveryGameAssetLoadsCleanlyAndHasEntries) {
    auto* texture = Load<DataTexture>("Data/DataTexture");
    auto* skins = Load<DataTextureSkin>("Data/DataTextureSkin");
    auto* shop = Load<DataShopSkin>("Data/DataShopSkin");
    auto* wheel = Load<DataLuckyWheel>("Data/DataLuckyWheel");
    auto* rewards = Load<DataRewardEndGame>("Data/DataRewardEndGame");
    auto* board = Load<DataRewardLeaderBoard>("Data/DataRewardLeaderBoard");
    auto* notes = Load<DataNotification>("Data/DataNotification");
    auto* event = Load<ShopEventData>("Data/ShopEventData");
    auto* materials = Load<DataMaterial>("Data/DataMaterial");
    auto* faces = Load<NextBotData>("Data/NextBotData");
    ASSERT_TRUE(texture && skins && shop && wheel && rewards && board && notes && event && materials &&
                faces);

    // Every shop item has an icon at its id; skins have a texture each.
    auto covered = [](const std::vector<DataShop>& items, const std::vector<std::string>& icons) {
        for (const DataShop& d : items)
            if (d.idSkin < 0 || d.idSkin >= static_cast<int>(icons.size()) || icons[d.idSkin].empty())
                return false;
        return !items.empty();
    };
    EXPECT_TRUE(covered(shop->listDataShopHats, texture->ListIconHats));
    EXPECT_TRUE(covered(shop->listDataShopSkins, texture->ListIconSkins));
    EXPECT_TRUE(covered(shop->listDataShopPets, texture->ListIconPets));
    EXPECT_TRUE(covered(shop->listDataShopSkills, texture->ListIconSkills));
    EXPECT_EQ(skins->skinTextures.size(), texture->ListIconSkins.size());
    // One icon per role, counted from Daddy as the highest value; a role added after it means
    // changing this line.
    EXPECT_EQ(texture->ListIconRoles.size(), static_cast<size_t>(Role::Daddy) + 1);
    EXPECT_EQ(texture->ListIconSprKey.size(), 2u);

    // The wheel has its eight slots; milestones climb to the 20-spin end of the bar.
    EXPECT_EQ(wheel->ListDataRewrds.size(), 8u);
    EXPECT_GT(wheel->NumberSpinDaily, 0);
    // back() on an empty vector is undefined, hence ASSERT.
    ASSERT_FALSE(wheel->ListDataReceiveFrees.empty());
    EXPECT_EQ(wheel->ListDataReceiveFrees.back().NumberWin, 20);
    for (const DataRewardLuckyWheel& slot : wheel->ListDataRewrds) {
        // Which field must be positive depends on the type: a GOLD slot needs an Amount, and any
        // other needs NumberCoinReplace.
        if (slot.Type == TypeGift::GOLD) {
            EXPECT_GT(slot.Amount, 0);
        } else {
            EXPECT_GT(slot.NumberCoinReplace, 0);
        }
    }

    EXPECT_FALSE(rewards->Datas.empty());
    EXPECT_FALSE(board->ListRewardGolds.empty());
    for (TypeNoti kind : {TypeNoti::Spin, TypeNoti::Open_App}) {
        const DataNoti* texts = notes->Get(kind);
        ASSERT_NE(texts, nullptr) << ToString(kind);
        EXPECT_FALSE(texts->ListTitles.empty());
        EXPECT_FALSE(texts->ListContents.empty());
    }
    // None is a valid argument with no texts of its own, and is answered with null.
    EXPECT_EQ(notes->Get(TypeNoti::None), nullptr);
    EXPECT_FALSE(event->nextbotDatas.empty());
    EXPECT_FALSE(event->skinDatas.empty());
    EXPECT_FALSE(materials->dictMaterialsBody.empty());
    // Every event-shop face has its picture in the face list.
    for (const ItemEventData& item : event->nextbotDatas) {
        EXPECT_GE(item.Id, 0);
        EXPECT_LT(item.Id, static_cast<int>(faces->images.size()));
    }
}

}  // namespace
