#include "characters/BloodController.h"

#include "core/hub/IGame.h"
#include "core/hub/SimplePool.h"
#include "core/hub/Yielders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {

// One frame after an effect was switched off with its parent: splash again when it is back
// in the scene, else go back to the pool.
engine::Routine RestartOrReturn(engine::Ref<BloodController> blood) {
    co_await engine::NextFrame;
    BloodController* b = blood.get();
    if (!b) co_return;
    if (b->gameObject()->activeInHierarchy())
        b->SplashBlood();
    else
        SimplePool::Despawn(b->gameObject());
}

}  // namespace

void BloodController::SplashBlood() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(Splash());
}

engine::Routine BloodController::Splash() {
    isPlaying = true;
    if (bloodSplashFX) {
        bloodSplashFX->Simulate(SplashTime);
        bloodSplashFX->Play();
    }
    co_await Yielders::Get(SplashTime);
    if (decal) {
        engine::Vec3 position = transform()->position();
        position.y = DecalHeight;
        decal->transform()->SetPositionAndRotation(position, engine::math::Euler(90, 0, 0));
        decal->SetActive(true);
        StartCoroutine(FadeDecal());
    }
    co_await Yielders::Get(DecalTime);
    if (decal) decal->SetActive(false);
    SimplePool::Despawn(gameObject());
    size = 1;
    isPlaying = false;
}

engine::Routine BloodController::FadeDecal() {
    constexpr float fadeIn = 0.3f;
    constexpr float hold = 0.3f;
    constexpr float fadeOut = 0.4f;
    for (float t = 0; t < fadeIn;) {
        t += engine::Time::deltaTime();
        SetDecalAlpha(t / fadeIn);
        co_await engine::NextFrame;
    }
    co_await Yielders::Get(hold);
    for (float t = 0; t < fadeOut;) {
        t += engine::Time::deltaTime();
        SetDecalAlpha(1 - 2 * t);
        co_await engine::NextFrame;
    }
}

void BloodController::SetDecalAlpha(float alpha) {
    for (const auto& image : images) {
        if (image) image->color = engine::Color(1, 1, 1, alpha);
    }
}

void BloodController::OnDisable() {
    if (!isPlaying) return;
    isPlaying = false;
    // Still marked active itself: a parent was switched off under it. The effect cannot run
    // a routine while it is off, so the game manager waits the frame for it.
    if (!gameObject()->activeSelf()) return;
    IGame* gm = IGame::Instance();
    if (gm && gm->Host()->gameObject()->activeInHierarchy())
        gm->Host()->StartCoroutine(RestartOrReturn(this));
    else
        SimplePool::Despawn(gameObject());
}

void BloodController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("bloodSplashFX", bloodSplashFX);
    r.Field("decal", decal);
    r.Field("images", images);
}
