#pragma once
// A world on a stepped clock with a fresh preference store in a temporary data folder, and
// a player-data manager on an object of its own.
#include <string>

#include "core/data/PlayerDataManager.h"
#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/support/WorldTest.h"

namespace playerdatatest {

class PlayerDataTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Content::SetRoot(BOTCHASE_CONTENT_DIR);
        OpenStore();
        manager = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    }
    // What the next run of the game reads: the store closed and opened again, a new manager.
    void Restart() {
        ResetWorld();
        ReopenStore();
        manager = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    }

    PlayerDataManager* manager = nullptr;
};

}  // namespace playerdatatest
