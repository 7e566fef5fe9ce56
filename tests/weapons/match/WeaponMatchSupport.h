#pragma once
// Real matches for the weapons: the master scene, a level of the build list by its record,
// the player's role forced, the level's own bots sent away and the bots of the test spawned
// from the game's pool.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/Health.h"
#include "characters/SkinChanger.h"
#include "core/match/CharactersContainer.h"
#include "core/match/IngameAction.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "tests/scenarios/OfficeMatchSupport.h"
#include "weapons/BulletCollisionHandler.h"

namespace weaponmatch {

class WeaponMatchTest : public coretest::OfficeMatchTestBase {
  protected:
    // The saved record: level `level` of the normal track shown as `displayLevel`.
    void Record(int level, int displayLevel) {
        engine::PlayerPrefs::SetString(
            "DataLevel", "{\"level\":" + std::to_string(level) +
                             R"(,"levelType":2,"levelCountToBonus":5,"bonusStepInterstitialIndex":0,)"
                             R"("bonusLevelIndex":0,"displayLevel":)" +
                             std::to_string(displayLevel) + R"(,"isKeyCollected":false})");
    }
    // Loads the master scene and steps until the recorded level is in its lobby.
    void OpenLevel(const std::string& name) {
        engine::SceneManager::LoadScene(1);
        for (int i = 0; i < 1200; ++i) {
            Step();
            gm = GameManager::Instance();
            if (gm && gm->CurrentLevelManager() && State() == GameState::LOBBY && !gm->IsLevelLoading) break;
        }
        ASSERT_NE(Level(), nullptr);
        ASSERT_EQ(Level()->gameObject()->scene()->name(), name);
    }
    // Plays with `role` up to IN_GAME and past the player's protection, alone in the level.
    void StartAlone(Role role) {
        Play(role);
        if (HasFatalFailure()) return;
        player = Level()->Player();
        ASSERT_NE(player, nullptr);
        StepSeconds(IngameAction::ProtectionTime + 0.1);
        ASSERT_TRUE(player->CanDie);
        auto& list = Level()->characters;
        for (auto& c : list)
            if (c && c.get() != player) c->gameObject()->SetActive(false);
        std::erase_if(list, [this](const engine::Ref<Character>& c) { return c.get() != player; });
    }
    Character* SpawnBot(Role role, const engine::Vec3& at) {
        Character* bot = gm->CharacterPool()->GetCharacter(role, false);
        EXPECT_NE(bot, nullptr);
        if (!bot) return nullptr;
        if (SkinChanger* skin = bot->skinChanger()) skin->ChangeWeapon(role);
        bot->SetRole(role);
        Level()->SetUpCharacter(bot, at);
        Level()->characters.emplace_back(bot);
        return bot;
    }
    void Place(Character* c, const engine::Vec3& at, float yaw) {
        c->BeginReTransform();
        c->transform()->SetPositionAndRotation(at, engine::Quat(glm::radians(engine::Vec3(0, yaw, 0))));
        c->EndReTransform();
        engine::Physics::SyncTransforms();
    }
    // The seconds first, as the weapon scenarios read best.
    template <class F>
    bool StepUntil(double seconds, F done) {
        return testsupport::StepUntil(*clock, std::move(done), seconds);
    }
    static std::vector<BulletCollisionHandler*> Projectiles() {
        return engine::FindObjectsOfType<BulletCollisionHandler>(false);
    }
    float Health() const { return player->Health()->CurrentHealth(); }
    // The signed turn from the player's facing to `point`, degrees about +y.
    float TurnTo(const engine::Vec3& point) const {
        engine::Vec3 f = player->transform()->forward();
        engine::Vec3 to = point - player->transform()->position();
        return glm::degrees(std::atan2(to.x, to.z) - std::atan2(f.x, f.z));
    }
    static float Wrap(float degrees) { return std::remainder(degrees, 360.f); }
    // Turns the player's look onto `point` with a finger dragged on the right half of the
    // screen.
    void TurnTowards(const engine::Vec3& point) {
        engine::Vec2 finger(900, 360);
        engine::Input::InjectTouchDown(1, finger);
        Step();
        float sign = 1;
        for (int i = 0; i < 240 && std::abs(Wrap(TurnTo(point))) > 1.5f; ++i) {
            const float before = Wrap(TurnTo(point));
            // About 3.6 pixels a degree at 1280 wide: move a third of the way each frame.
            const float step = std::clamp(std::abs(before) * 1.2f, 0.2f, 60.f);
            finger += engine::Vec2(sign * step, 0);
            engine::Input::InjectTouchMove(1, finger);
            Step();
            if (std::abs(Wrap(TurnTo(point))) > std::abs(before)) sign = -sign;
        }
        engine::Input::InjectTouchUp(1, finger);
        Step();
    }

    Character* player = nullptr;
};

}  // namespace weaponmatch
