// The game's own skin data on a figure: every skin the shop sells, and the terrorist quest's
// target, puts a real picture of its own on the body without a warning, and the invisible
// material is there.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/data/DataShopSkin.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "tests/characters/LookTestSupport.h"
#include "tests/support/LogCapture.h"

using ::testing::_;
using ::testing::Contains;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace {

using looktest::LookTest;

class SkinPicturesTest : public LookTest {
  protected:
    // The texture the torso wears after `change`, with every warning logged meanwhile.
    engine::Texture* Worn(SkinChanger* look, const std::function<void()>& change) {
        LogCapture log;
        change();
        EXPECT_THAT(log.lines(), Not(Contains(LoggedAtLeast(engine::LogLevel::Warning, _))));
        engine::MaterialPropertyBlock block;
        look->bodyRenderers[1]->GetPropertyBlock(block);
        return block.GetTexture("_BaseMap");
    }
};

TEST_F(SkinPicturesTest, EveryShopSkinAndTheTerroristWearAPictureOfTheirOwnWithoutAWarning) {
    auto* data = engine::Assets::Load<DataTextureSkin>("Data/DataTextureSkin");
    auto* shop = engine::Assets::Load<DataShopSkin>("Data/DataShopSkin");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(shop, nullptr);
    gm->dataTextureSkin = data;
    SkinChanger* look = Figure(Role::Human, true)->skinChanger();

    std::set<int> ids;
    for (const DataShop& item : shop->listDataShopSkins)
        ids.insert(item.idSkin);
    ASSERT_FALSE(ids.empty());
    // Bots are dealt any skin of the list, not only those on sale.
    for (int id = 0; id < static_cast<int>(data->skinTextures.size()); ++id)
        ids.insert(id);
    std::set<engine::Texture*> pictures;
    for (int id : ids) {
        SCOPED_TRACE("skin " + std::to_string(id));
        ASSERT_LT(id, static_cast<int>(data->skinTextures.size()))
            << "the shop sells a skin without a texture";
        engine::Texture* worn = Worn(look, [&] { look->ChangeSkin(id); });
        ASSERT_NE(worn, nullptr);
        EXPECT_GT(worn->width(), 1);
        EXPECT_TRUE(pictures.insert(worn).second) << "skins share one picture";
    }

    engine::Texture* target =
        Worn(look, [&] { look->ChangeSkin(engine::Assets::Load<engine::Texture>(data->terroistTexture)); });
    EXPECT_NE(target, nullptr) << data->terroistTexture;
    EXPECT_FALSE(pictures.count(target)) << "the quest's target looks like a skin from the shop";

    EXPECT_NE(engine::Assets::Load<engine::Material>(data->InvisibleMaterial), nullptr)
        << data->InvisibleMaterial;
}

}  // namespace
