/*
 * Runs a monster that hides in a hole, pops out to taunt, and pays out when it dies. Awake borrows
 * a character and hangs a TeaserAction on the IN_GAME match state; Start waits for the level to
 * load and then dresses the character. The match state drives TeaserAction, whose own machine
 * alternates between SleepAction and TauntAction through the two events below. Both states work on
 * the same character: hiding clears its CanDie flag and taunting sets it. The tween callbacks
 * check teaserAction, which OnDestroy empties before the character goes back.
 */
#include "world/Teaser.h"

#include <exception>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/data/Profile.h"
#include "core/data/Role.h"
#include "core/fsm/FSMState.h"
#include "core/helpers/VectorUlti.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "world/Collectible.h"
#include "world/CollectibleContainer.h"
#include "world/CollectibleParameter.h"
#include "world/MonsterHole.h"
#include "world/PortalOpener.h"

using Common::FSM::FSMAction;
using Common::FSM::FSMState;
using engine::tween::Ease;
using MonsterHole::Key;
using State = Teaser::TeaserAction::State;

namespace {

float Now() {
    return engine::Time::time();
}

int Id(State s) {
    return static_cast<int>(s);
}

// The inner machine's events.
constexpr int ToTaunt = 0;
constexpr int ToSleeping = 1;

bool ShowsUp(const Teaser* teaser) {
    return engine::Random::Range(0.f, 1.f) <= teaser->chanceToShowUp;
}

// The jump tweens move this transform, apart from the character's root when there is a scale
// object. Without one both are the same transform, and the callers have to work in either case.
engine::Transform* ModelOf(Character* c) {
    return c->ScaleObject() ? c->ScaleObject()->transform() : c->transform();
}

}  // namespace

// ---- the states ----

// Hidden; every timeSleep seconds it rolls whether to pop out.
class Teaser::TeaserAction::SleepAction : public FSMAction {
  public:
    SleepAction(Teaser* t, FSMState* owner) : FSMAction(owner), teaser(t) {}

    void OnEnter() override {
        enterSleepTime = Now();
        if (::Character* c = teaser ? teaser->Character() : nullptr) c->CanDie = false;
    }

    void OnUpdate() override {
        // With timeSleep at 2 the roll comes on the first update more than 2 seconds after entry.
        if (!teaser || Now() - enterSleepTime <= teaser->timeSleep) return;
        if (ShowsUp(teaser.get()))
            owner->SendEvent(ToTaunt);
        else
            OnEnter();
    }

    engine::Ref<Teaser> teaser;
    float enterSleepTime = 0;
};

// Out of the hole, taunting, then back down.
class Teaser::TeaserAction::TauntAction : public FSMAction {
  public:
    static constexpr float JumpDuration = 1;
    // The drop back ends this long after it starts; the next sleep starts then.
    static constexpr float DropBackTime = 0.8f;

    TauntAction(Teaser* t, FSMState* owner) : FSMAction(owner), teaser(t) {
        if (ILevel* level = ILevel::Instance())
            if (::Character* player = level->Player()) playerTransform = player->transform();
    }

    void OnEnter() override {
        ::Character* c = teaser ? teaser->Character() : nullptr;
        if (!c) return;
        // Arms DropBack for this visit; it runs its body only while x is still 0.
        x = 0;
        startTime = Now();
        isStartedTaunting = false;
        // A sequence left from an earlier visit would go on moving the same model, so it is killed
        // before the new jump is built.
        if (sequence.IsActive()) sequence.Kill();
        sequence = {};
        if (engine::Animator* anim = c->AliveAnimator()) {
            anim->SetInteger(Key(CharacterAction::RandomValue), -1);
            anim->SetTrigger(Key(CharacterAction::Jump));
        }
        c->CanDie = true;
        const float ground = teaser->transform()->position().y;
        engine::Transform* model = ModelOf(c);
        // Read before the root moves, since a model below the root is carried along with it. The
        // root then goes to the ground under the model, and the model alone is put back into the
        // hiding spot for the jump.
        const engine::Vec3 modelAt = model->position();
        c->transform()->setPosition(engine::Vec3(modelAt.x, ground, modelAt.z));
        if (teaser->hidingSpot) model->setPosition(teaser->hidingSpot->position());
        engine::Ref<Teaser> self(teaser.get());
        engine::tween::Sequence jump = engine::tween::Sequence::Create();
        // The model rises to 1.5 above the ground in 0.35 seconds and lands 0.2 seconds later. The
        // total of 0.55 lies within JumpDuration, so the jump has normally ended before OnUpdate
        // goes past its first check.
        jump.Append(engine::tween::MoveY(model, ground + JumpHeight, JumpUpTime).SetEase(Ease::OutCirc));
        jump.Append(engine::tween::MoveY(model, ground, JumpDownTime).SetEase(Ease::InCirc));
        jump.SetTarget(model);
        sequence = jump;
        TauntAction* me = this;
        jump.OnComplete([self, me] {
            // The action lives as long as the teaser's action does.
            if (!self || !self->teaserAction || !self->Character()) return;
            if (engine::Animator* a = self->Character()->AliveAnimator()) {
                a->SetBool(Key(CharacterAction::Jumping), false);
                a->SetTrigger(Key(CharacterAction::Taunt));
                a->SetInteger(Key(CharacterAction::TauntOption), engine::Random::Range(0, 2));
            }
            me->sequence = {};
        });
        if (PortalOpener* portal = teaser->portalOpener.get()) {
            portal->Open();
            portal->Close(portal->OpenTime() + 0.1f);
        }
    }

    void OnUpdate() override {
        if (!teaser || !teaser->Character()) return;
        const float elapsed = Now() - startTime;
        // With timeStayOnGround at 2, nothing happens in the first second, the taunt flag is set
        // from 1 to 2, DropBack is called from 2 on, and the sleep event goes out at 2.8. This
        // order relies on timeStayOnGround being no shorter than JumpDuration.
        if (elapsed < JumpDuration) return;
        if (elapsed >= teaser->timeStayOnGround)
            DropBack();
        else
            isStartedTaunting = true;
        // DropBackTime is 0.8 while the drop takes 0.3 + 0.4 = 0.7 seconds, which leaves the
        // drop's completion callback a margin before SleepAction takes over.
        if (elapsed >= teaser->timeStayOnGround + DropBackTime) owner->SendEvent(ToSleeping);
    }

    void DropBack() {
        ::Character* c = teaser->Character();
        // Waits while the jump out is still playing; the next update asks again.
        if (sequence.IsActive()) return;
        // OnUpdate keeps calling after the drop has finished and its sequence is no longer active.
        // The counter lets the first call through and turns the later ones away, so one visit
        // makes one drop.
        if (x++ > 0) return;
        if (engine::Animator* anim = c->AliveAnimator()) {
            anim->SetInteger(Key(CharacterAction::RandomValue), -1);
            anim->SetTrigger(Key(CharacterAction::Jump));
        }
        engine::Transform* model = ModelOf(c);
        // Without a hiding spot the model comes down to the height it started from.
        const float bottom = teaser->hidingSpot ? teaser->hidingSpot->position().y : model->position().y;
        engine::Ref<Teaser> self(teaser.get());
        engine::tween::Sequence drop = engine::tween::Sequence::Create();
        // A small hop before the fall: from height 0 the model goes up to 1.2 in 0.3 seconds, then
        // down to the bottom in 0.4.
        drop.Append(
            engine::tween::MoveY(model, model->position().y + DropRise, DropUpTime).SetEase(Ease::OutSine));
        drop.Append(engine::tween::MoveY(model, bottom, DropDownTime).SetEase(Ease::InSine));
        drop.SetTarget(model);
        sequence = drop;
        TauntAction* me = this;
        drop.OnComplete([self, me] {
            ::Character* who = self && self->teaserAction ? self->Character() : nullptr;
            if (!who) return;
            if (engine::Animator* a = who->AliveAnimator()) a->SetBool(Key(CharacterAction::Jumping), false);
            // Only the model has moved so far. The root follows it into the hiding spot and then
            // the model's local offset is cleared; in the opposite order the root's move would
            // carry the model away from the spot.
            if (self->hidingSpot) who->transform()->setPosition(self->hidingSpot->position());
            ModelOf(who)->setLocalPosition(engine::Vec3(0));
            me->sequence = {};
        });
        if (PortalOpener* portal = teaser->portalOpener.get()) {
            portal->Open(0.2f);
            portal->Close(0.2f + portal->OpenTime() + 0.3f);
        }
    }

    engine::Ref<Teaser> teaser;
    engine::Ref<engine::Transform> playerTransform;  // nothing reads it
    float startTime = 0;
    engine::tween::Tween sequence;
    bool isStartedTaunting = false;
    int x = 0;
};

// ---- the action on IN_GAME ----

Teaser::TeaserAction::TeaserAction(Teaser* t, FSMState* owner) : FSMAction(owner), teaser(t) {
    // With no game manager there is no owner state, so the action is not registered and no match
    // state calls it.
    if (owner) owner->AddAction(this);
}

Teaser::TeaserAction::~TeaserAction() {
    stateActions.clear();
}

void Teaser::TeaserAction::OnEnter() {
    if (!teaser) return;
    // The inner machine is built once, on the first entry, while a later entry only starts it
    // again. The indexes below depend on the push order: 0 is sleeping, 1 is taunting.
    if (!built) {
        built = true;
        FSMState* sleeping = teaserFsm.AddState(Id(State::Sleeping));
        FSMState* taunt = teaserFsm.AddState(Id(State::Taunt));
        stateActions.push_back(std::make_unique<SleepAction>(teaser.get(), sleeping));
        stateActions.push_back(std::make_unique<TauntAction>(teaser.get(), taunt));
        sleeping->AddAction(stateActions[0].get());
        taunt->AddAction(stateActions[1].get());
        sleeping->AddTransition(ToTaunt, taunt);
        taunt->AddTransition(ToSleeping, sleeping);
    }
    // The same roll picks the first state, so the monster can pop out at once without sleeping
    // first.
    teaserFsm.Start(Id(ShowsUp(teaser.get()) ? State::Taunt : State::Sleeping));
}

void Teaser::TeaserAction::OnUpdate() {
    ::Character* c = teaser ? teaser->Character() : nullptr;
    // A dead character stops the inner machine, so neither a new pop-out nor a drop is started for
    // it.
    if (!c || !c->IsAlive()) return;
    teaserFsm.Update();
    // It never attacks.
    c->CanKill = false;
}

// ---- the component ----

int Teaser::CurrentState() const {
    if (!teaserAction || !teaserAction->Machine().CurrentState()) return -1;
    return teaserAction->Machine().GetCurrentState();
}

void Teaser::Awake() {
    IGame* gm = IGame::Instance();
    teaserAction = std::make_unique<TeaserAction>(this, gm ? gm->MatchState(GameState::IN_GAME) : nullptr);
    character = MonsterHole::TakeCharacter(this);
    ::Character::OnDie.AddListener(
        this, [this](::Character* victim, ::Character* killer) { SpawnCollectibles(victim, killer); });
}

void Teaser::Start() {
    StartCoroutine(SetUpWhenLoaded());
}

engine::Routine Teaser::SetUpWhenLoaded() {
    // The manager is looked up again on every frame, so the wait also ends when it goes away.
    while (IGame::Instance() && IGame::Instance()->IsLoadingLevel())
        co_await engine::NextFrame;
    SetUp();
}

void Teaser::SetUp() {
    ::Character* c = character.get();
    if (!c) return;
    // Renewed once the level plays, so the renewal reads this level's rules.
    c->Renew(true);
    const int role = MonsterHole::DrawRole();
    MonsterHole::ShowWeaponOf(c, role);
    // Its own role stays the template's; what it drops is the role of the model it shows.
    shownRole = role;
    c->weaponModelRole = static_cast<Role>(role);
    c->BeginReTransform();
    if (hidingSpot) c->transform()->SetParent(hidingSpot.get(), true);
    c->transform()->setRotation(engine::Quat(glm::radians(engine::Vec3(0, 180, 0))));
    if (::SkinChanger* skin = c->SkinChanger()) skin->Init(false);
    // Placed after the parenting, so the character sits exactly at the hiding spot whatever
    // position it had before.
    if (hidingSpot) c->transform()->setPosition(hidingSpot->position());
    c->CanDie = false;
}

void Teaser::SpawnCollectibles(::Character* victim, ::Character* /*killer*/) {
    // OnDie reports the deaths of all characters; only that of the borrowed one pays out.
    if (!victim || victim != character.get()) return;
    if (coinFX) coinFX->SetActive(true);
    IGame* gm = IGame::Instance();
    // The gold is paid before the pick-ups are looked at, so a teaser without any still pays it.
    if (::Profile* profile = gm ? gm->GetProfile() : nullptr) profile->AddGold(coinAmount, "Collectible");
    const size_t n = collectibleParameters.size();
    if (n == 0) return;
    // A random start angle with even steps: three pick-ups starting at 50 degrees fly towards 50,
    // 170 and 290.
    float angle = engine::Random::Range(0.f, 360.f);
    const engine::Vec3 from = transform()->position();
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec3 direction = VectorUlti::GetVectorFromAngle(angle);
        engine::NavMeshHit hit;
        // A direction with no mesh near its point loses its pick-up. The angle still advances, so
        // the others keep their spacing.
        if (engine::NavMesh::SamplePosition(from + direction * ThrowDistance, hit, ThrowSnapDistance))
            SpawnCollectible(collectibleParameters[i].get(), hit.position);
        angle += 360.f / static_cast<float>(n);
    }
}

void Teaser::SpawnCollectible(CollectibleParameter* parameter, const engine::Vec3& position) {
    IGame* gm = IGame::Instance();
    if (!parameter || !gm || gm->IsLoadingLevel()) return;
    // A key already collected in this level is not thrown again.
    if (parameter->IsKeyCollectible() && gm->CurrentDataLevel().isKeyCollected) return;
    CollectibleContainer* pool = gm->CollectiblePool();
    if (!pool) return;
    Collectible* c = nullptr;
    // A failure in the pool costs this one pick-up: it is logged, and the caller's loop goes on
    // with the next.
    try {
        c = pool->GetCollectible(parameter, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return;
    }
    if (!c) return;
    c->transform()->setPosition(transform()->position());
    c->Respawn();
    // Still flying: nobody takes it before it lands.
    c->SetCollectable(false);
    // The callback holds a reference that it checks on landing, because the pick-up may be gone
    // before the flight ends.
    engine::Ref<Collectible> thrown(c);
    engine::tween::Jump(c->transform(), position, ThrowHeight, 1, ThrowTime)
        .SetEase(Ease::InQuad)
        .OnComplete([thrown] {
            if (Collectible* landed = thrown.get()) landed->SetCollectable(true);
        });
    if (ILevel* level = gm->ActiveLevel()) level->AddCollectible(c);
}

void Teaser::OnDestroy() {
    if (isApplicationExiting) return;
    // Emptied before the character is returned: a jump or drop that completes later finds no
    // teaserAction and leaves the character alone.
    teaserAction.reset();
    ::Character::OnDie.RemoveListeners(this);
    MonsterHole::ReturnCharacter(character.get());
    character = nullptr;
}

void Teaser::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("timeStayOnGround", timeStayOnGround);
    r.Field("chanceToShowUp", chanceToShowUp);
    r.Field("timeHide", timeHide);
    r.Field("timeSleep", timeSleep);
    r.Field("coinAmount", coinAmount);
    r.Field("coinFX", coinFX);
    r.Field("portalOpener", portalOpener);
    r.Field("hidingSpot", hidingSpot);
    r.Field("collectibleParameters", collectibleParameters);
    r.Field("isApplicationExiting", isApplicationExiting);
}
