#include "characters/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/Character.h"
#include "characters/PerspectiveCamera.h"
#include "core/helpers/DisplayedLevel.h"
#include "core/helpers/EnumUti.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// Used for the log text; a value outside the enum gives "?".
const char* StateName(GameState s) {
    switch (s) {
        case GameState::LOBBY:
            return "LOBBY";
        case GameState::PRE_START_GAME:
            return "PRE_START_GAME";
        case GameState::REVIVE:
            return "REVIVE";
        case GameState::IN_GAME:
            return "IN_GAME";
        case GameState::END_GAME:
            return "END_GAME";
        case GameState::SHOW_ROLE:
            return "SHOW_ROLE";
        case GameState::CHOOSE_ROLE:
            return "CHOOSE_ROLE";
    }
    return "?";
}

// The eye anchor of a character: its perspective camera's transform, else the character's own.
engine::Transform* EyeOf(Character* c) {
    if (!c) return nullptr;
    PerspectiveCamera* eye = c->perspectiveCamera.get();
    if (!eye) eye = c->GetComponentInChildren<PerspectiveCamera>(true);
    return eye ? eye->GetCameraTransform() : c->transform();
}

// Where a ray from `from` along `offset`, no longer than `length`, first meets the level's
// solid layers, else from + offset: a wall between the player and the view point stops the
// pull-back at the wall.
engine::Vec3 PullBackPoint(const engine::Vec3& from, const engine::Vec3& offset, float length) {
    static const engine::NamedLayerMask mask{"Obstacle", "Wall", "Default", "House"};
    float offsetLength = glm::length(offset);
    engine::RaycastHit hit;
    if (length > 0 && offsetLength > 0 &&
        engine::Physics::Raycast(from, offset / offsetLength, hit, length, mask))
        return hit.point;
    return from + offset;
}

// An upright capsule in world space: the centre line from `low` to `high`, and the radius.
struct Capsule {
    engine::Vec3 low, high;
    float radius;
};

Capsule CapsuleOf(const engine::CharacterController& c) {
    const engine::Vec3 centre = c.transform()->TransformPoint(c.center());
    const float half = std::max(0.f, c.height() * 0.5f - c.radius());
    return {centre - engine::Vec3(0, half, 0), centre + engine::Vec3(0, half, 0), c.radius()};
}

// Two upright capsules overlap when their centre lines come closer than the two radii: across
// when their heights meet, else between the nearer ends.
bool Overlap(const Capsule& a, const Capsule& b) {
    const float reach = a.radius + b.radius;
    const float across = glm::length(engine::Vec2(a.low.x - b.low.x, a.low.z - b.low.z));
    const float gap = std::max({0.f, b.low.y - a.high.y, a.low.y - b.high.y});
    return across * across + gap * gap < reach * reach;
}

// The box round the camera's position and its near plane, grown by `margin`.
engine::Aabb LensBox(const engine::Camera& cam, float margin) {
    const engine::Transform* t = cam.transform();
    const engine::Vec3 eye = t->position();
    const float n = cam.nearClipPlane;
    const float h =
        cam.orthographic ? cam.orthographicSize : n * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    const float w = h * cam.aspect();
    const engine::Vec3 centre = eye + t->forward() * n;
    engine::Vec3 lo = eye, hi = eye;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            const engine::Vec3 p = centre + t->right() * (sx * w) + t->up() * (sy * h);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return engine::Aabb::FromMinMax(lo - margin, hi + margin);
}

// Whether a renderer's piece reaches the lens box: its world bounds first, then, for a piece
// with its own box (a mesh, a sprite), that box in its own frame, so a flat or turned piece
// next to the lens does not count for the whole box round it.
bool ReachesLens(const engine::Renderer& r, const engine::Aabb& lens) {
    if (!lens.Intersects(r.bounds())) return false;
    const engine::Aabb local = r.localBounds();
    if (local.extents == engine::Vec3(0) && local.center == engine::Vec3(0)) return true;
    const engine::Mat4 toLocal = r.transform()->worldToLocalMatrix();
    const engine::Vec3 lo = lens.min(), hi = lens.max();
    engine::Vec3 a(std::numeric_limits<float>::max()), b(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 p(toLocal *
                             engine::Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1));
        a = glm::min(a, p);
        b = glm::max(b, p);
    }
    return local.Intersects(engine::Aabb::FromMinMax(a, b));
}

}  // namespace

void CameraController::Awake() {
    // A camera already assigned is kept; otherwise the one on this object is used.
    if (!camera) camera = GetComponent<engine::Camera>();
}

void CameraController::LateUpdate() {
    Character* t = target.get();
    if (!t) {
        ShowHiddenCharacters();
        return;
    }
    KeepOthersOut();
    Follow();
    HideCharactersAtTheLens();
    if (engine::AudioListener* listener = audioListener.get())
        listener->transform()->setPosition(t->transform()->position());
}

void CameraController::OnDestroy() {
    ShowHiddenCharacters();
}

void CameraController::KeepOthersOut() {
    Character* t = target.get();
    if (!isFollowing || isTweening || forceThirdPersonCamera || !t->IsAlive()) return;
    engine::CharacterController* own = t->CharacterController();
    ILevel* level = ILevel::Instance();
    if (!own || !own->isActiveAndEnabled() || !level) return;
    const Capsule mine = CapsuleOf(*own);
    const auto& characters = level->Characters();
    for (size_t i = 0; i < characters.size(); ++i) {
        Character* c = characters[i].get();
        // One that may not move is held where it is (a capture, the crib, a freeze).
        if (!c || c == t || !c->IsAlive() || !c->CanMove || !c->gameObject()->activeInHierarchy()) continue;
        engine::CharacterController* other = c->CharacterController();
        if (!other || !other->isActiveAndEnabled() || !Overlap(mine, CapsuleOf(*other))) continue;
        // A move of nothing first takes the capsule out of what it overlaps, the target's
        // capsule included; the navigation agent follows the moved transform.
        other->Move(engine::Vec3(0));
    }
}

void CameraController::HideCharactersAtTheLens() {
    engine::Camera* cam = camera.get();
    ILevel* level = ILevel::Instance();
    if (!isFollowing || !cam || !level) {
        ShowHiddenCharacters();
        return;
    }
    const engine::Aabb lens = LensBox(*cam, LensMargin);
    const engine::Vec3 eye = cam->transform()->position();
    stillHidden_.clear();
    const auto& characters = level->Characters();
    for (size_t i = 0; i < characters.size(); ++i) {
        // The target too: the start swoop flies into its head before its own eyes take over.
        Character* c = characters[i].get();
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        // Far enough away that none of its pieces can reach the lens.
        if (glm::length(c->transform()->position() - eye) > FarFromLens) continue;
        renderers_.clear();
        c->gameObject()->GetComponentsInChildren(renderers_);
        bool atLens = false;
        for (engine::Renderer* r : renderers_)
            if (r->enabled() && cam->SeesLayer(r->gameObject()->layer()) && ReachesLens(*r, lens)) {
                atLens = true;
                break;
            }
        if (atLens) stillHidden_.emplace_back(c);
    }
    for (const auto& ref : hidden_)
        if (Character* c = ref.get();
            c && std::find(stillHidden_.begin(), stillHidden_.end(), ref) == stillHidden_.end())
            SetDrawn(c, true);
    for (const auto& ref : stillHidden_)
        if (std::find(hidden_.begin(), hidden_.end(), ref) == hidden_.end()) SetDrawn(ref.get(), false);
    std::swap(hidden_, stillHidden_);
}

void CameraController::ShowHiddenCharacters() {
    for (const auto& ref : hidden_)
        if (Character* c = ref.get()) SetDrawn(c, true);
    hidden_.clear();
}

void CameraController::SetDrawn(Character* c, bool drawn) {
    renderers_.clear();
    c->gameObject()->GetComponentsInChildren(renderers_, true);
    engine::Camera* cam = camera.get();
    for (engine::Renderer* r : renderers_) {
        if (drawn)
            r->setForceRenderingOff(false);
        else if (cam && cam->SeesLayer(r->gameObject()->layer()))
            r->setForceRenderingOff(true);
    }
}

void CameraController::Follow() {
    if (!isFollowing || !target) return;
    if (isTweening || forceThirdPersonCamera) {
        ThirdPersonStep();
        return;
    }
    // Writing the state here re-arms the guards in StartSwoop and the pull-backs, so they can run
    // again later.
    state = CameraState::FirstPerson;
    engine::Transform* eye = EyeOf(target.get());
    transform()->setPosition(eye->position());
    transform()->setRotation(eye->rotation());
}

void CameraController::ThirdPersonStep() {
    IGame* gm = IGame::Instance();
    ILevel* level = gm ? gm->ActiveLevel() : nullptr;
    LevelResult result = level ? level->CurrentResult() : LevelResult::NotDecided;
    switch (result) {
        case LevelResult::Win:
            WinPullBack();
            return;
        case LevelResult::Lose:
            LosePullBack();
            return;
        default:
            break;
    }
    GameState gameState = gm ? gm->GetGameState() : GameState::LOBBY;
    if (gameState == GameState::PRE_START_GAME) {
        StartSwoop();
        return;
    }
    // Between a won or lost match and the next level (a reward video, then the load) the old
    // level is gone and the new one has not started: nothing to show, and nothing wrong.
    if (!level || (gm && gm->IsLoadingLevel())) return;
    engine::Log::Error("Something's not right\n", StateName(gameState));
}

void CameraController::StartSwoop() {
    if (state == CameraState::ThirdPerson_MovingIn) return;
    // The routine sets the state one frame later; until then the late updates must not start
    // another one.
    if (swoopStarting_) return;
    swoopStarting_ = true;
    StartCoroutine(Swoop());
}

engine::Routine CameraController::Swoop() {
    co_await engine::NextFrame;
    swoopStarting_ = false;
    // Read after the wait, because the target may have changed or gone during that frame. The
    // callbacks below keep this character even if the rig's target changes later.
    engine::Ref<Character> who = target;
    if (!who) co_return;
    who->CanMove = false;
    // Keeps Follow from copying the eye's pose, which would overwrite the tweened one.
    forceThirdPersonCamera = true;
    state = CameraState::ThirdPerson_MovingIn;
    engine::Transform* eye = EyeOf(who.get());
    engine::Transform* self = transform();
    // The end pose is read once, here and in the move below. A character that walked meanwhile
    // would leave it behind, hence the movement lock.
    engine::tween::Rotate(self, eye->eulerAngles(), SwoopTurnTime)
        .SetDelay(SwoopTurnDelay)
        .SetEase(engine::tween::Ease::OutQuad);
    engine::Ref<CameraController> rig(this);
    engine::tween::Move(self, eye->position(), SwoopMoveTime)
        .SetEase(engine::tween::Ease::OutQuart)
        .OnComplete([rig, who] {
            // Either object may be gone when the tween ends. Clearing both flags lets the next
            // Follow return to first person.
            if (!rig) return;
            rig->forceThirdPersonCamera = false;
            rig->isTweening = false;
            if (who) who->CanMove = true;
        });
    // The switch to first person runs on its own timer, apart from the end of the move.
    engine::tween::DelayedCall(
        SwoopFirstPersonTime,
        [who] {
            if (who) who->SetPerspective(Perspective::FirstPerson);
        },
        true, this);
    who->CanMove = false;
}

// Follow has checked the target before coming here, so it is used without a test. The offset is
// added along world axes, whichever way the character faces.
void CameraController::WinPullBack() {
    if (state == CameraState::ThirdPerson_MovingOut) return;
    state = CameraState::ThirdPerson_MovingOut;
    Character* t = target.get();
    // Opila is framed 1.1 further along x.
    engine::Vec3 extra = t->GetRole() == Role::Opila ? engine::Vec3(1.1f, 0, 0) : engine::Vec3(0);
    // The ray runs along offset + extra but no further than the offset alone is long.
    engine::Vec3 end =
        PullBackPoint(EyeOf(t)->position(), positionOffsetIngame + extra, glm::length(positionOffsetIngame));
    engine::tween::Rotate(transform(), engine::Vec3(6, 0, 0), 0.1f);
    engine::tween::Move(transform(), end, PullBackTime).SetEase(engine::tween::Ease::OutQuint);
}

void CameraController::LosePullBack() {
    if (state == CameraState::ThirdPerson_MovingOut) return;
    state = CameraState::ThirdPerson_MovingOut;
    Character* t = target.get();
    // The first two levels use 9.5 for any role; after that a human gets 6.5 and others 7.
    float height = DisplayedLevel::Get() <= 2 ? 9.5f : (EnumUti::IsHuman(t->GetRole()) ? 6.5f : 7.f);
    engine::Vec3 end =
        PullBackPoint(t->transform()->position(), positionOffsetIngame, glm::length(positionOffsetIngame));
    engine::tween::Rotate(transform(), engine::Vec3(50, 0, 0), 0.1f);
    // The height is added after the ray, so a wall shortens the pull-back but not the rise: a hit
    // at height 1 on level 5 with a human ends at 7.5.
    engine::tween::Move(transform(), end + engine::Vec3(0, height, 0), PullBackTime)
        .SetEase(engine::tween::Ease::OutQuint);
}

void CameraController::SetupCameraInLobby(ILevel* levelManager, std::function<void()> done) {
    engine::Transform* point = levelManager ? levelManager->MapCamera() : nullptr;
    SetFollow(false);
    if (!point) {
        // A level without an overview point: the lobby opens where the camera is.
        if (done) done();
        return;
    }
    cameraPosition = point->position();
    auto move = engine::tween::Move(transform(), cameraPosition, LobbyMoveTime);
    if (done) move.OnComplete(std::move(done));
    engine::tween::Rotate(transform(), point->eulerAngles(), LobbyMoveTime);
}

// Does not start following by itself. A null target makes the late update do nothing.
void CameraController::SetTargetFollow(Character* character) {
    target = character;
}

void CameraController::RunAnimationWhenPlay() {
    SetFollow(true);
}

void CameraController::SetFollow(bool isFollow) {
    if (!isFollow) {
        isFollowing = false;
        return;
    }
    // A refused request leaves isFollowing as it was.
    if (!target) {
        engine::Log::Error(
            "isFollow is set to true but there is no target is set! SetTargetFollow must be called first!");
        return;
    }
    isFollowing = true;
    // Applied at once, so the camera does not wait for the next late update to take its place.
    Follow();
}

void CameraController::SetIngameMask() {
    if (camera) camera->cullingMask = ingameMask;
    if (WeaponCamera) WeaponCamera->gameObject()->SetActive(true);
}

void CameraController::SetLobbyMask() {
    if (camera) camera->cullingMask = lobbyMask;
    if (WeaponCamera) WeaponCamera->gameObject()->SetActive(false);
}

// Narrows the view in proportion to its base, so a scoped kick looks alike: magnitude 2 gives a
// kick of 3, taking 60 to 57, and 25 to 23.75 when scoped.
void CameraController::Recoil(float magnitude, bool IsScope) {
    float base = IsScope ? 25.f : 60.f;
    float kick = magnitude * 1.5f;
    float to = base - kick * base / 60.f;
    Kick(camera.get(), base, to);
    Kick(WeaponCamera.get(), base, to);
}

void CameraController::Kick(engine::Camera* cam, float base, float to) {
    if (!cam) return;
    // The lambdas outlive this call, so they hold a checked reference instead of the bare pointer.
    engine::Ref<engine::Camera> ref(cam);
    auto reset = [ref, base] {
        if (ref) ref->fieldOfView = base;
    };
    // Starts from the current field of view, so a shot during an earlier kick goes on from there.
    // Finished or killed, the tween restores the base, not the value it started from.
    engine::tween::To<float>([ref] { return ref ? ref->fieldOfView : 0.f; },
                             [ref](const float& v) {
                                 if (ref) ref->fieldOfView = v;
                             },
                             to, RecoilTime, cam)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(1, engine::tween::LoopType::Yoyo)
        .OnComplete(reset)
        .OnKill(reset);
}

void CameraController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("camera", camera);
    r.Field("target", target);
    r.Field("positionOffsetIngame", positionOffsetIngame);
    r.Field("positionOffsetPrestart", positionOffsetPrestart);
    r.Field("audioListener", audioListener);
    r.Field("cameraBias", cameraBias);
    r.Field("cameraOffset", cameraOffset);
    r.Field("WeaponCamera", WeaponCamera);
    r.Field("ingameMask", ingameMask);
    r.Field("lobbyMask", lobbyMask);
    // Since isTweening is listed, stored data can open the rig in third person; state, isFollowing
    // and forceThirdPersonCamera are not listed.
    r.Field("isTweening", isTweening);
}
