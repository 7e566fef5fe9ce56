/*
 * Drives one endless tween that moves the hand along fixed world positions. Enabling builds or
 * restarts it, disabling rewinds it, and destroying kills it; Update only watches for movement
 * input.
 */
#include "interface/tutorials/TutHand.h"

#include "characters/InputManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {
constexpr float kRoundSeconds = 2.f;
}

void TutHand::OnEnable() {
    // Empty references are skipped, so three listed points with one unset give a path of two.
    // Points that move later do not change the path.
    if (paths.empty())
        for (const engine::Ref<engine::Transform>& point : listTransPoint)
            if (point) paths.push_back(point->position());
    engine::Transform* hand = transHands.get();
    if (!hand || paths.size() < 2) {
        if (!hand) engine::Log::Warning("TutHand: no hand to move");
        if (paths.size() < 2) engine::Log::Warning("TutHand: a path needs two points, it has ", paths.size());
        return;
    }
    // The tween survives hiding because auto-kill is off, so a second show reuses it.
    if (tween) {
        tween.Restart();
        return;
    }
    // The tween starts from where the hand stands: for points A, B, C the hand is put on A and the
    // path runs through B and C.
    hand->setPosition(paths.front());
    std::vector<engine::Vec3> rest(paths.begin() + 1, paths.end());
    tween = engine::tween::Path(hand, std::move(rest), kRoundSeconds)
                .SetEase(engine::tween::Ease::Linear)
                .SetLoops(-1, engine::tween::LoopType::Restart)
                .SetAutoKill(false);
}

void TutHand::OnDisable() {
    if (tween) tween.Rewind();
}

void TutHand::Update() {
    const engine::Vec2 move = InputManager::GetMoveInput();
    if (move.x == 0 && move.y == 0) return;
    engine::Log::Info("TutHand: the first move hides the pointing hand");
    gameObject()->SetActive(false);
}

void TutHand::OnDestroy() {
    if (tween) tween.Kill();
}

void TutHand::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("listTransPoint", listTransPoint);
    r.Field("transHands", transHands);
}
