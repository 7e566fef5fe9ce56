#pragma once
// A world on a stepped clock with a fresh preference store in a temporary data folder, and
// a player-data manager on an object of its own.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/data/PlayerDataManager.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/core/common/CoreTestSupport.h"

namespace playerdatatest {

class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "botchase-playerdata-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class PlayerDataTest : public coretest::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        ASSERT_TRUE(engine::DataFolder::Set(folder_.path()));
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder_.path()));
        manager = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
    }
    // What the next run of the game reads: the store closed and opened again, a new manager.
    void Restart() {
        engine::World::Get().Reset();
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(folder_.path()));
        manager = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    }

    TempDataFolder folder_;
    PlayerDataManager* manager = nullptr;
};

}  // namespace playerdatatest
