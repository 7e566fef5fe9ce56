// What the player's own eyes show in a real match of Office1 (stepped clock, fingers through
// the input system): monsters that chase the player into its capsule never have the camera
// inside them, the main camera draws nothing of the player's own look (body, hat, weapon
// arm, weapon model) and never the weapon camera's layer, and a weapon handed over in the
// middle of play is drawn by the weapon camera only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/CameraController.h"
#include "characters/PerspectiveCamera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "tests/interface/match/BonusMatchSupport.h"
#include "weapons/WeaponUser.h"

namespace {

using engine::Renderer;
using engine::Vec3;

class FirstPersonViewTest : public bonusmatch::BonusMatchTest {
  protected:
    // Office1 at displayed level 2, where no side quest's clock ends the match, alone.
    void StartQuiet(Role role) {
        Record(1, 2);
        OpenLevel("Office1");
        if (HasFatalFailure()) return;
        StartAlone(role);
    }
    engine::Camera* Main() const { return gm->MainCamera()->Camera(); }
    engine::Camera* WeaponCamera() const { return gm->MainCamera()->WeaponCamera.get(); }
    static bool DrawnBy(const engine::Camera* cam, const Renderer* r) {
        return cam && cam->isActiveAndEnabled() && r->isActiveAndEnabled() && !r->forceRenderingOff() &&
               cam->SeesLayer(r->gameObject()->layer());
    }
    static void AddRenderersOf(const engine::GameObject* g, std::vector<Renderer*>& out) {
        if (g) g->GetComponentsInChildren(out, true);
    }
    // Every renderer of the player's look: its body and arms, the hat and the weapon model.
    std::vector<Renderer*> OwnLook() const {
        std::vector<Renderer*> out;
        const PerspectiveCamera* eye = player->perspectiveCamera.get();
        for (const auto* list : {&eye->firstPersonRenderers, &eye->thirdPersonRenderers})
            for (const auto& r : *list)
                if (r) out.push_back(r.get());
        const SkinChanger* skin = player->skinChanger();
        for (const auto& r : skin->bodyRenderers)
            if (r) out.push_back(r.get());
        AddRenderersOf(skin->HatInstance(), out);
        if (skin->Weapon()) AddRenderersOf(skin->Weapon()->gameObject(), out);
        return out;
    }
    // The camera's position and the corners of its near plane.
    static std::vector<Vec3> Lens(const engine::Camera& cam) {
        const engine::Transform* t = cam.transform();
        const float n = cam.nearClipPlane, h = n * std::tan(glm::radians(cam.fieldOfView) / 2),
                    w = h * cam.aspect();
        std::vector<Vec3> points{t->position()};
        for (float x : {-w, w})
            for (float y : {-h, h})
                points.push_back(t->position() + t->forward() * n + t->right() * x + t->up() * y);
        return points;
    }
    // Inside the piece itself (its box in its own frame), not only the world box round it.
    static bool Inside(const Renderer* r, const Vec3& p) {
        const engine::Aabb local = r->localBounds();
        if (local.size() == Vec3(0)) return r->bounds().Contains(p);
        return local.Contains(Vec3(r->transform()->worldToLocalMatrix() * engine::Vec4(p, 1)));
    }
    static bool InCapsule(const engine::CharacterController& c, const Vec3& p) {
        const Vec3 centre = c.transform()->TransformPoint(c.center());
        const float half = std::max(0.f, c.height() / 2 - c.radius());
        const float y = std::clamp(p.y, centre.y - half, centre.y + half);
        return glm::length(p - Vec3(centre.x, y, centre.z)) < c.radius();
    }
    // A look drag on the right half of the screen, over a few frames.
    void Look(engine::Vec2 by) {
        engine::Vec2 at(900, 360);
        engine::Input::InjectTouchDown(2, at);
        Step();
        for (int i = 1; i <= 10; ++i) {
            engine::Input::InjectTouchMove(2, at + by * (i / 10.f));
            Step();
        }
        engine::Input::InjectTouchUp(2, at + by);
        Step();
    }
    // What the player's eyes show is right this frame; failures name the piece.
    void CheckOwnView() {
        ASSERT_FALSE(Main()->SeesLayer(engine::Layers::NameToLayer("FPS")))
            << "the main camera draws the FPS layer";
        for (const Renderer* r : OwnLook())
            EXPECT_FALSE(DrawnBy(Main(), r))
                << "the main camera draws the player's " << r->gameObject()->name();
    }
};

TEST_F(FirstPersonViewTest, MonstersThatChaseThePlayerIntoItsCapsuleNeverHaveTheCameraInsideThem) {
    // A gunner that holds its fire and outlasts every bite.
    StartQuiet(Role::Pistol);
    if (HasFatalFailure()) return;
    player->CanKill = false;
    player->Health()->MaxHealth = 1e9f;
    player->Health()->HealFull();
    const engine::CharacterController* own = player->CharacterController();
    ASSERT_NE(own, nullptr);
    // The eye and its near plane sit inside the player's own capsule, whichever way it looks.
    engine::Transform* eye = player->perspectiveCamera->transform();
    for (float pitch : {-90.f, -45.f, 0.f, 22.f}) {
        eye->setLocalRotation(engine::math::Euler(-pitch, 0, 0));
        gm->MainCamera()->transform()->SetPositionAndRotation(eye->position(), eye->rotation());
        for (const Vec3& p : Lens(*Main()))
            EXPECT_TRUE(InCapsule(*own, p)) << "pitch " << pitch;
    }
    eye->setLocalRotation(engine::math::kIdentity);

    const Vec3 at = player->transform()->position();
    const Vec3 ahead = player->transform()->forward(), side = player->transform()->right();
    std::map<Character*, float> closest;
    for (auto [role, offset] : {std::pair{Role::Blue, -2.f}, {Role::NextBot, 0.f}, {Role::Opila, 2.f}}) {
        Character* bot = SpawnBot(role, at + ahead * 6.f + side * offset);
        ASSERT_NE(bot, nullptr);
        closest[bot] = 1e9f;
    }
    // Ten seconds of chase while the player looks down, ahead and up.
    for (int second = 0; second < 10; ++second) {
        if (second == 3) Look({0, -300});
        if (second == 6) Look({0, 400});
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            CheckOwnView();
            const std::vector<Vec3> lens = Lens(*Main());
            for (auto& [bot, nearest] : closest) {
                const Vec3 d = bot->transform()->position() - player->transform()->position();
                nearest = std::min(nearest, glm::length(engine::Vec2(d.x, d.z)));
                std::vector<Renderer*> pieces;
                AddRenderersOf(bot->gameObject(), pieces);
                for (const Vec3& p : lens) {
                    ASSERT_FALSE(InCapsule(*bot->CharacterController(), p)) << "in " << bot->name();
                    for (const Renderer* r : pieces)
                        ASSERT_FALSE(DrawnBy(Main(), r) && Inside(r, p))
                            << "the camera is inside " << bot->name() << "'s " << r->gameObject()->name();
                }
            }
        }
    }
    // They came right up against the player.
    for (const auto& [bot, nearest] : closest)
        if (bot->IsAlive()) {
            EXPECT_LT(nearest, own->radius() + bot->CharacterController()->radius() + 0.2f) << bot->name();
        }
    EXPECT_TRUE(player->IsAlive());
}

// One that nothing may move (held, frozen) stays where it is, right over the lens: it is not
// drawn while the camera is inside it, and drawn again once the camera is clear.
TEST_F(FirstPersonViewTest, ACharacterHeldOverTheLensIsNotDrawnUntilTheCameraIsClear) {
    StartQuiet(Role::Pistol);
    if (HasFatalFailure()) return;
    player->CanKill = false;
    player->CanMove = false;  // held as well, so its own steps do not take it out either
    Character* bot =
        SpawnBot(Role::Blue, player->transform()->position() + player->transform()->forward() * 3.f);
    ASSERT_NE(bot, nullptr);
    Level()->canAIAttack = false;
    Step();
    auto drawn = [this, bot] {
        std::vector<Renderer*> pieces;
        AddRenderersOf(bot->gameObject(), pieces);
        int n = 0;
        for (const Renderer* r : pieces)
            n += DrawnBy(Main(), r) ? 1 : 0;
        return n;
    };
    const int shown = drawn();
    ASSERT_GT(shown, 0);
    bot->BeginReTransform();
    bot->transform()->setPosition(player->transform()->position() + player->transform()->forward() * 0.3f);
    Step(3);
    EXPECT_EQ(drawn(), 0);
    EXPECT_NEAR(glm::length(bot->transform()->position() - player->transform()->position()), 0.3f, 1e-3f)
        << "held where it was put";
    bot->transform()->setPosition(player->transform()->position() + player->transform()->forward() * 3.f);
    bot->EndReTransform();
    Step();
    EXPECT_EQ(drawn(), shown);
}

TEST_F(FirstPersonViewTest, TheOwnBodyAndHatAreHiddenAndABonusWeaponGoesToTheWeaponCamera) {
    // A hat equipped in the shop.
    engine::PlayerPrefs::SetInt("DataEquipSkinHAT", 1);
    Start(Role::Pistol);
    if (HasFatalFailure()) return;
    ASSERT_EQ(player->CurrentPerspective(), Perspective::FirstPerson);
    ASSERT_NE(player->skinChanger()->HatInstance(), nullptr);
    Look({0, -300});
    CheckOwnView();
    // The weapon arm and the pistol are the weapon camera's.
    WeaponUser* pistol = player->skinChanger()->Weapon();
    ASSERT_NE(pistol, nullptr);
    std::vector<Renderer*> held;
    AddRenderersOf(pistol->gameObject(), held);
    for (const auto& r : player->perspectiveCamera->firstPersonRenderers)
        held.push_back(r.get());
    for (const Renderer* r : held)
        if (r->gameObject()->activeInHierarchy()) {
            EXPECT_TRUE(DrawnBy(WeaponCamera(), r)) << r->gameObject()->name();
        }

    // The weapon bonus hands over a melee weapon or a rifle in the middle of play.
    StepSeconds(1);
    Tap(weapon);
    WeaponUser* given = player->skinChanger()->Weapon();
    ASSERT_NE(given, nullptr);
    ASSERT_NE(given, pistol);
    Step();
    CheckOwnView();
    held.clear();
    AddRenderersOf(given->gameObject(), held);
    ASSERT_FALSE(held.empty());
    // (A melee weapon's hit effect waits switched off in the model until a hit lands.)
    for (const Renderer* r : held)
        if (r->gameObject()->activeInHierarchy()) {
            EXPECT_TRUE(DrawnBy(WeaponCamera(), r)) << r->gameObject()->name();
        }
    EXPECT_FLOAT_EQ(WeaponCamera()->transform()->localPosition().y, -given->CameraHeight);

    // At the end of the match the body and the hat show again for the pull-back.
    Level()->EndGame(LevelResult::Win);
    StepSeconds(1);
    EXPECT_EQ(player->CurrentPerspective(), Perspective::ThirdPerson);
    for (const auto& r : player->perspectiveCamera->thirdPersonRenderers)
        EXPECT_TRUE(r->gameObject()->activeInHierarchy()) << r->gameObject()->name();
    ASSERT_NE(player->skinChanger()->HatInstance(), nullptr);
    EXPECT_TRUE(player->skinChanger()->HatInstance()->activeInHierarchy());
}

}  // namespace
