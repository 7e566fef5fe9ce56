// Every level of the build list holds what the side quests that can run on it need: the
// shooting tutorial its plants, the nursery its crib and babies, the battle royale its
// enemies, and every normal level (any quest of the pool, a saved one, or the fixed quests of
// displayed levels 3 and 5) its card, computer, safe, enemies and quest points. The letter
// data's words can all be spelled with its pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/match/MatchTypes.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "world/LetterData.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// What a level scene offers the quests.
struct LevelOffer {
    std::map<std::string, int> marks;  // quest objects by the quest they are marked for
    int keys = 0;                      // card / key pick-ups
    int cribs = 0;
    int enemySpawners = 0;
    int objectSpawnPoints = 0;
    bool battleRoyale = false;
    bool daddyBaby = false;
    bool tutorial = false;
};

LevelOffer Read(const Json& scene) {
    LevelOffer offer;
    std::function<void(const Json&)> walk = [&](const Json& n) {
        if (n.contains("components"))
            for (const Json& c : n["components"]) {
                const std::string type = c.value("type", "");
                if (type == "QuestTarget") ++offer.marks[c.value("quest", "")];
                if (type == "DirectSpawner" && c.value("collectibleParameter", "") == "Data/Collectibles/Key")
                    ++offer.keys;
                if (type == "CribController") ++offer.cribs;
                if (type == "WorldAPI") {
                    offer.enemySpawners = c.value("EnemySpawnerCount", 0);
                    if (c.contains("ObjectSpawnPoints"))
                        offer.objectSpawnPoints = static_cast<int>(c["ObjectSpawnPoints"].size());
                }
                if (type == "RulesBattleRoyale") offer.battleRoyale = true;
                if (type == "RulesDaddyBaby") offer.daddyBaby = true;
                if (type == "LevelTutorialManager") offer.tutorial = true;
            }
        if (n.contains("children"))
            for (const Json& c : n["children"])
                walk(c);
    };
    for (const Json& o : scene["objects"])
        walk(o);
    return offer;
}

TEST(QuestContent, EveryLevelHoldsWhatItsPossibleQuestsNeed) {
    const fs::path content = BOTCHASE_CONTENT_DIR;
    const Json build = ReadJson(content / "build.json");
    int levels = 0;
    for (const Json& entry : build["scenes"]) {
        const std::string path = entry.get<std::string>();
        if (path.rfind("Scenes/Levels/", 0) != 0) continue;
        ++levels;
        SCOPED_TRACE(path);
        LevelOffer offer = Read(ReadJson(content / (path + ".json")));
        if (offer.battleRoyale) {
            // The terrorist quest: as many kills as enemy spawners.
            EXPECT_GT(offer.enemySpawners, 0);
        } else if (offer.tutorial && offer.daddyBaby) {
            // The crib quest: a crib and babies to put in it.
            EXPECT_GE(offer.cribs, 1);
            EXPECT_GT(offer.enemySpawners, 0);
        } else if (offer.tutorial) {
            // The plant quest: seven plants marked for it.
            EXPECT_GE(offer.marks["DestroyPlantQuest"], 7);
        } else {
            // Card (laid by the level up to displayed level 4), key and saved-baby quests: a key;
            // later card quests and the computer: quest points.
            EXPECT_GE(offer.keys, 1);
            EXPECT_GE(offer.objectSpawnPoints, 1);
            EXPECT_GE(offer.marks["DestroyPCQuest"], 1);
            EXPECT_GE(offer.marks["DestroyToiletQuest"], 1);
            // The kill quest: enemies to defeat.
            EXPECT_GT(offer.enemySpawners, 0);
        }
    }
    EXPECT_GE(levels, 12);
}

TEST(QuestContent, EveryWordOfTheLetterDataCanBeLaidWithItsPictures) {
    engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
    RegisterMatchTypes();
    engine::Texture2D::InstallLoaders();
    auto* data = engine::Assets::Load<LetterData>("Data/LetterData");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->LetterPrefab, nullptr);
    EXPECT_EQ(data->elevDoorPoses.size(), 2u);
    ASSERT_EQ(data->textures.size(), 26u);
    for (size_t i = 0; i < data->textures.size(); ++i)
        EXPECT_NE(data->textures[i], nullptr) << "picture " << i;
    ASSERT_FALSE(data->mission.empty());
    for (const std::string& word : data->mission) {
        EXPECT_FALSE(word.empty());
        for (char c : word)
            EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
    }
}

}  // namespace
