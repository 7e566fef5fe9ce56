// Every picture the content names is there and loads: the fields the engine and the game
// read as sprites or textures, in every JSON file under content/, name a picture file the
// picture loader reads and decodes. The pictures of one icon list differ from each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/RenderTextureAsset.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

using testsupport::LogCapture;

namespace {

namespace fs = std::filesystem;
using engine::Json;

enum class Kind {
    Sprite,   // a picture drawn as a sprite (UI images, sprite renderers, icons)
    Texture,  // a picture, or a render texture a camera draws into
};

// The string fields that hold pictures, by the type that declares them. A field of a nested
// record (a material's texture slots, a skin's texture) is listed under the enclosing type.
struct PictureField {
    const char* type;
    const char* field;
    Kind kind;
};
constexpr PictureField kPictureFields[] = {
    {"Image", "sprite", Kind::Sprite},
    {"SpriteRenderer", "sprite", Kind::Sprite},
    {"RawImage", "texture", Kind::Texture},
    {"Material", "texture", Kind::Texture},
    {"DataTexture", "ListIconHats", Kind::Sprite},
    {"DataTexture", "ListIconSkins", Kind::Sprite},
    {"DataTexture", "ListIconPets", Kind::Sprite},
    {"DataTexture", "ListIconSkills", Kind::Sprite},
    {"DataTexture", "ListIconRoles", Kind::Sprite},
    {"DataTexture", "IconCoin", Kind::Sprite},
    {"DataTexture", "IconCoinLuckyWheel", Kind::Sprite},
    {"DataTexture", "ListSprBgItemShops", Kind::Sprite},
    {"DataTexture", "ListIconSprKey", Kind::Sprite},
    {"DataTextureSkin", "studentTexture", Kind::Texture},
    {"DataTextureSkin", "terroistTexture", Kind::Texture},
    {"NextBotData", "images", Kind::Sprite},
    {"PopupRateGame", "listSprStar", Kind::Sprite},
    {"LetterData", "textures", Kind::Texture},
    {"ItemFreeReward", "listSprBg", Kind::Sprite},
    {"ElementTabBottom", "listSprTab", Kind::Sprite},
    {"UIUpgradeItem", "spriteEnable", Kind::Sprite},
    {"UIUpgradeItem", "spriteDisable", Kind::Sprite},
};
// Fields that must hold a different picture in every element.
const std::set<std::string> kDistinctLists = {
    "DataTexture.ListIconHats",   "DataTexture.ListIconSkins",      "DataTexture.ListIconPets",
    "DataTexture.ListIconSkills", "DataTexture.ListSprBgItemShops", "DataTexture.ListIconSprKey",
    "NextBotData.images",         "PopupRateGame.listSprStar",      "LetterData.textures",
};
// Folders whose strings are picture paths wherever they appear.
constexpr const char* kPictureFolders[] = {"Pictures/", "Sprites/"};

const PictureField* FindField(const std::string& type, const std::string& field) {
    for (const auto& f : kPictureFields)
        if (type == f.type && field == f.field) return &f;
    return nullptr;
}

bool InPictureFolder(const std::string& s) {
    for (const char* folder : kPictureFolders)
        if (s.rfind(folder, 0) == 0) return true;
    return false;
}

// One string met while walking the content.
struct Use {
    std::string file;  // relative to the content folder
    std::string type;  // the nearest enclosing "type"
    std::string key;   // the member that holds it (also for list elements)
    std::string value;
    std::string where;  // a JSON pointer-like trail, for messages
    size_t listIndex = 0;
    bool inList = false;
};

void Walk(const Json& j, const std::string& file, const std::string& type, const std::string& key,
          const std::string& where, std::vector<Use>& out, bool inList = false, size_t index = 0) {
    if (j.is_object()) {
        std::string t = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : type;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "type") Walk(it.value(), file, t, it.key(), where + "/" + it.key(), out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            Walk(j[i], file, type, key, where + "/" + std::to_string(i), out, true, i);
    } else if (j.is_string()) {
        out.push_back({file, type, key, j.get<std::string>(), where, index, inList});
    }
}

class PictureReferencesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        const fs::path root = BOTCHASE_CONTENT_DIR;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            Json j = Json::parse(text.str(), nullptr, false, true);
            if (j.is_discarded()) {
                badFiles_.push_back(rel);
                continue;
            }
            Walk(j, rel, "", "", "", uses_);
        }
    }
    void SetUp() override { engine::Content::SetRoot(BOTCHASE_CONTENT_DIR); }
    void TearDown() override { engine::Assets::Clear(); }

    // Why `use` does not name a loadable picture of its kind; empty when it does.
    static std::string Problem(const std::string& path, Kind kind) {
        LogCapture log;
        engine::Object* asset = engine::Assets::Load(path);
        if (!asset) return "nothing loads at that path";
        if (kind == Kind::Texture && dynamic_cast<engine::RenderTextureAsset*>(asset)) return "";
        engine::Sprite* sprite = engine::Sprite::FromAsset(asset);
        if (!sprite || !sprite->texture()) return "loads, but is no picture";
        engine::Texture2D* texture = sprite->texture();
        if (texture->width() < 2 || texture->height() < 2) return "an empty picture";
        texture->pixels();  // decodes it, as the first draw would
        for (const auto& line : log.lines())
            if (line.level >= engine::LogLevel::Warning) return "logs: " + line.text;
        return "";
    }

    static inline std::vector<Use> uses_;
    static inline std::vector<std::string> badFiles_;
};

TEST_F(PictureReferencesTest, EveryPictureFieldNamesAPictureThatLoads) {
    EXPECT_TRUE(badFiles_.empty()) << "unreadable JSON: " << testing::PrintToString(badFiles_);
    std::map<std::string, std::string> problems;  // path -> first place and why
    int checked = 0;
    for (const Use& u : uses_) {
        const PictureField* f = FindField(u.type, u.key);
        if (!f || u.value.empty()) continue;  // an empty path is no picture
        ++checked;
        if (problems.count(u.value)) continue;
        std::string why = Problem(u.value, f->kind);
        if (!why.empty()) problems[u.value] = u.file + " " + u.where + ": " + why;
    }
    EXPECT_GT(checked, 100) << "the walk found hardly any picture fields";
    for (const auto& [path, why] : problems)
        ADD_FAILURE() << "'" << path << "' (" << why << ")";
    EXPECT_TRUE(problems.empty()) << problems.size() << " picture paths do not load";
}

// A field the table does not know would be skipped above: every string under a picture folder
// must sit in a listed field, and every listed field must still exist on its type.
TEST_F(PictureReferencesTest, TheFieldTableCoversTheContentAndTheTypes) {
    std::set<std::string> strays;
    for (const Use& u : uses_)
        if (InPictureFolder(u.value) && !FindField(u.type, u.key))
            strays.insert(u.file + " " + u.where + " (" + u.type + "." + u.key + ")");
    EXPECT_TRUE(strays.empty()) << "pictures in fields the test does not know: "
                                << testing::PrintToString(strays);

    std::set<std::string> seen;
    for (const Use& u : uses_)
        if (FindField(u.type, u.key)) seen.insert(u.type + "." + u.key);
    for (const auto& f : kPictureFields) {
        SCOPED_TRACE(std::string(f.type) + "." + f.field);
        const engine::TypeInfo* info = engine::TypeRegistry::Find(f.type);
        ASSERT_NE(info, nullptr) << "no such type";
        if (seen.count(std::string(f.type) + "." + f.field)) continue;
        // Unused in content: the type must still declare the field.
        std::unique_ptr<engine::Object> o = info->create();
        Json saved = Json::object();
        engine::ContentWriter writer;
        engine::Reflector r(engine::Reflector::Mode::Save, &saved, &writer);
        if (auto* c = dynamic_cast<engine::Component*>(o.get()))
            c->Reflect(r);
        else if (auto* a = dynamic_cast<engine::DataAsset*>(o.get()))
            a->Reflect(r);
        EXPECT_TRUE(saved.contains(f.field)) << "the type has no such field";
    }
}

// A copied manifest entry gives two items the same icon: the pictures of one list differ.
TEST_F(PictureReferencesTest, TheIconsOfOneListDifferFromEachOther) {
    std::map<std::string, std::vector<const Use*>> lists;  // "file type.key" -> elements
    for (const Use& u : uses_)
        if (u.inList && !u.value.empty() && kDistinctLists.count(u.type + "." + u.key))
            lists[u.file + " " + u.type + "." + u.key].push_back(&u);
    EXPECT_FALSE(lists.empty());
    for (const auto& [name, elements] : lists) {
        SCOPED_TRACE(name);
        std::map<std::vector<uint8_t>, std::string> byPixels;
        for (const Use* u : elements) {
            auto* texture = engine::Assets::Load<engine::Texture2D>(u->value);
            if (!texture) continue;  // reported by the load test
            auto [it, fresh] = byPixels.emplace(texture->pixels(), u->value);
            EXPECT_TRUE(fresh) << "'" << u->value << "' looks exactly like '" << it->second << "'";
        }
    }
}

}  // namespace
