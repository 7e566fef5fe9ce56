/*
 * Runs a character that lives in a hole and cycles through peeking out, hiding and striking. Awake
 * takes the character, a coroutine prepares it once the level has loaded, and AmbusherAction is
 * then attached to the game's IN_GAME state, which drives a nested state machine. Its three
 * actions share the character's CanKill and CanDie flags, its animator and its transform, so each
 * entry sets the flags it depends on and kills the previous tween before starting its own.
 * OnDestroy takes the logic down before it returns the character.
 */
#include "world/Ambusher.h"

#include <cmath>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/data/Role.h"
#include "core/fsm/FSMState.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "engine/anim/Animator.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "weapons/CharacterWeaponManager.h"
#include "weapons/Weapon.h"
#include "world/CollectibleParameter.h"
#include "world/MonsterHole.h"
#include "world/PortalOpener.h"

using Common::FSM::FSMAction;
using Common::FSM::FSMState;
using engine::tween::Ease;
using MonsterHole::Key;
using State = Ambusher::AmbusherAction::State;

namespace {

// Within this many degrees the character faces the way it was turning to.
constexpr float FacingTolerance = 0.5f;

float Now() {
    return engine::Time::time();
}

int Id(State s) {
    return static_cast<int>(s);
}

bool Near(Ambusher* ambusher, Character* self, float radius, ::Character* other) {
    // Distance is measured from the ambusher, not from its character, whose height changes as it
    // moves in the hole. A character exactly at the radius counts as near.
    if (!other || other == self || !other->IsAlive()) return false;
    return glm::distance(other->transform()->position(), ambusher->transform()->position()) <= radius;
}

}  // namespace

// ---- the states ----

// Peeking out behind the barrier, looking around.
class Ambusher::AmbusherAction::CheckAction : public FSMAction {
  public:
    CheckAction(Ambusher* a, FSMState* owner) : FSMAction(owner), ambusher(a) {}

    void OnEnter() override {
        ::Character* c = ambusher ? ambusher->Character() : nullptr;
        if (!c) return;
        startTime = Now();
        // The same action object serves every visit to the state, so its flags are reset on each
        // entry.
        isFoundTarget = false;
        playedVictory = false;
        c->CanKill = false;
        c->CanDie = false;
        if (c->protectionBarrier) c->protectionBarrier->SetActive(true);
        if (ambusher->portalOpener) ambusher->portalOpener->Open();
        engine::Animator* anim = c->AliveAnimator();
        if (anim) {
            anim->SetTrigger(Key(CharacterAction::Jump));
            anim->SetBool(Key(CharacterAction::Jumping), true);
            anim->SetInteger(Key(CharacterAction::RandomValue), engine::Random::Range(0, 3));
        }
        engine::Transform* t = c->transform();
        // A drop or jump still running would go on changing the height that the rise below is
        // about to animate.
        engine::tween::Kill(t);
        t->setRotation(engine::Quat(glm::radians(engine::Vec3(0, -180, 0))));
        if (ambusher->hidingSpot) t->setPosition(ambusher->hidingSpot->position());
        // Read after the move to the hiding spot: without a checkPosition the target is the
        // current height and the character stays there.
        const float peekY = ambusher->checkPosition ? ambusher->checkPosition->position().y : t->position().y;
        engine::Ref<::Character> who(c);
        // The character may be gone by the time the rise ends, so the callback keeps a reference
        // and tests it.
        engine::tween::MoveY(t, peekY, PeekRiseTime).SetEase(Ease::InSine).OnComplete([who] {
            engine::Animator* a = who ? who->AliveAnimator() : nullptr;
            if (!a) return;
            a->SetBool(Key(CharacterAction::Jumping), false);
            a->SetInteger(Key(CharacterAction::RandomValue), engine::Random::Range(0, 3));
            a->SetTrigger(Key(CharacterAction::Victory));
        });
    }

    void OnUpdate() override {
        ::Character* c = ambusher ? ambusher->Character() : nullptr;
        if (!c) return;
        const float elapsed = Now() - startTime;
        // Both conditions are needed. With checkMinTime 3, someone seen after 1 s starts the
        // ambush at the first update from 3 s on.
        if (elapsed >= ambusher->checkMinTime && isFoundTarget) {
            owner->SendEvent(Id(State::Ambushing));
            return;
        }
        if (elapsed >= ambusher->checkMinTime && !playedVictory) {
            // Once per peek: playing the state every frame would hold it on its first frame.
            playedVictory = true;
            if (engine::Animator* anim = c->AliveAnimator()) anim->Play(ToString(CharacterAction::Victory));
        }
        if (ILevel* level = ILevel::Instance()) {
            const auto& list = level->Characters();
            // The flag stays set for the rest of the peek, even if the one who was seen walks
            // away.
            for (size_t i = 0; i < list.size() && !isFoundTarget; ++i)
                if (Near(ambusher.get(), c, ambusher->checkRadius, list[i].get())) isFoundTarget = true;
        }
        engine::Transform* t = c->transform();
        const float yaw = t->eulerAngles().y;
        // The difference is taken around the circle: a yaw of 359.8 and a direction of 0 are 0.2
        // degrees apart, within the tolerance, so a new direction is drawn.
        if (std::abs(engine::math::DeltaAngle(yaw, static_cast<float>(facingDirection))) < FacingTolerance)
            facingDirection = engine::Random::Range(0, 360);
        // The turn per frame is scaled by the frame time, which keeps its speed independent of the
        // frame rate.
        const float next = engine::math::MoveTowardsAngle(yaw, static_cast<float>(facingDirection),
                                                          TurnSpeed * engine::Time::deltaTime());
        t->setRotation(engine::Quat(glm::radians(engine::Vec3(0, next, 0))));
    }

    void OnExit() override {
        ::Character* c = ambusher ? ambusher->Character() : nullptr;
        // The barrier is switched on in OnEnter, so it must go off here whichever way the state is
        // left.
        if (c && c->protectionBarrier) c->protectionBarrier->SetActive(false);
    }

    engine::Ref<Ambusher> ambusher;
    float startTime = 0;
    bool isFoundTarget = false;
    int facingDirection = 0;

  private:
    bool playedVictory = false;
};

// Hidden at the bottom of the hole, waiting for someone to come near.
class Ambusher::AmbusherAction::AmbushAction : public FSMAction {
  public:
    AmbushAction(Ambusher* a, FSMState* owner) : FSMAction(owner), ambusher(a) {}

    void OnEnter() override {
        ::Character* c = ambusher ? ambusher->Character() : nullptr;
        if (!c) return;
        startTime = Now();
        isLanded = false;
        target = nullptr;
        c->CanDie = false;
        c->CanKill = false;
        if (engine::Animator* anim = c->AliveAnimator()) {
            anim->SetInteger(Key(CharacterAction::RandomValue), -1);
            anim->SetTrigger(Key(CharacterAction::Jump));
        }
        engine::Transform* t = c->transform();
        engine::tween::Kill(t);
        // Without a hiding spot the drop ends at the current height, but it still runs, because
        // its completion is what sets isLanded.
        const float bottom = ambusher->hidingSpot ? ambusher->hidingSpot->position().y : t->position().y;
        engine::Ref<::Character> who(c);
        engine::Ref<Ambusher> self(ambusher.get());
        // The flag lives as long as the ambusher's action.
        bool* landed = &isLanded;
        engine::tween::MoveY(t, bottom, DropTime).SetEase(Ease::InSine).OnComplete([who, self, landed] {
            // These tests must come before the write through landed, which points into an action
            // that the ambusher owns.
            if (!who || !self || !self->IsSetUp()) return;
            if (engine::Animator* a = who->AliveAnimator()) a->SetBool(Key(CharacterAction::Jumping), false);
            // SetUp makes the character a child of the hiding spot, so local zero puts it exactly
            // on the spot in x and z as well as in height.
            who->transform()->setLocalPosition(engine::Vec3(0));
            *landed = true;
        });
        if (PortalOpener* portal = ambusher->portalOpener.get()) {
            portal->Open();
            portal->Close(PortalCloseAfterDrop);
        }
    }

    void OnUpdate() override {
        ::Character* c = ambusher ? ambusher->Character() : nullptr;
        // Until the drop has ended nobody is noticed and the timeout below isn't tested either,
        // though startTime already counts the drop.
        if (!c || !isLanded) return;
        if (ILevel* level = ILevel::Instance()) {
            const auto& list = level->Characters();
            for (size_t i = 0; i < list.size(); ++i) {
                ::Character* other = list[i].get();
                // The first character in the level's order within the radius becomes the target,
                // not the nearest one.
                if (!Near(ambusher.get(), c, ambusher->ambushRadius, other)) continue;
                target = other;
                // The turn happens here because the attack state doesn't set a rotation itself.
                c->transform()->setRotation(engine::Quat(glm::radians(
                    engine::Vec3(0, MonsterHole::YawToward(c->transform(), other->transform()), 0))));
                owner->SendEvent(Id(State::Attacking));
                // One target is enough; going on would replace it and send the event again.
                break;
            }
        }
        // After a switch to Attacking in this frame this event finds no transition: ignored.
        if (Now() - startTime >= ambusher->ambushMaxTime) owner->SendEvent(Id(State::Checking));
    }

    engine::Ref<Ambusher> ambusher;
    float startTime = 0;
    bool isLanded = false;
    engine::Ref<::Character> target;
};

// Out of the hole: one strike, then back down.
class Ambusher::AmbusherAction::AttackAction : public FSMAction {
  public:
    AttackAction(Ambusher* a, FSMState* owner) : FSMAction(owner), ambusher(a) {}

    void OnEnter() override {
        ::Character* c = ambusher ? ambusher->Character() : nullptr;
        if (!c) return;
        startTime = Now();
        c->CanDie = false;
        // The character can kill from the start of the jump, but can itself die only once the jump
        // has completed.
        c->CanKill = true;
        hasNotAttacked = true;
        if (engine::Animator* anim = c->AliveAnimator()) {
            anim->SetBool(Key(CharacterAction::Jumping), true);
            anim->SetInteger(Key(CharacterAction::RandomValue), engine::Random::Range(0, 3));
        }
        engine::Transform* t = c->transform();
        engine::tween::Kill(t);
        // The ambusher's own height serves as ground level, since the character starts from the
        // bottom of the hole. With ground at 2 it rises to 2 + JumpHeight and comes down to 2.
        const float ground = ambusher->transform()->position().y;
        engine::Ref<::Character> who(c);
        engine::tween::Sequence jump = engine::tween::Sequence::Create();
        jump.Append(engine::tween::MoveY(t, ground + JumpHeight, JumpUpTime).SetEase(Ease::OutCirc));
        jump.Append(engine::tween::MoveY(t, ground, JumpDownTime).SetEase(Ease::InCirc));
        // Ties the whole sequence to the transform, so that the Kill call on entering the next
        // state finds it.
        jump.SetTarget(t);
        jump.OnComplete([who] {
            if (!who) return;
            if (engine::Animator* a = who->AliveAnimator()) a->SetBool(Key(CharacterAction::Jumping), false);
            // Lasts until the next ambush or check clears the flag on entry.
            who->CanDie = true;
        });
        if (PortalOpener* portal = ambusher->portalOpener.get()) {
            portal->Open();
            // The delay is derived from the opening time so that closing waits for it: an opening
            // of 0.5 s gives 0.6 s.
            portal->Close(portal->OpenTime() + 0.1f);
        }
    }

    void OnUpdate() override {
        ::Character* c = ambusher ? ambusher->Character() : nullptr;
        if (!c) return;
        const float elapsed = Now() - startTime;
        // Tested before the return below, so a long frame that passes both times still gets its
        // strike. With a delay of 0.5 and an attackTime of 2, the strike comes at the first update
        // from 0.5 s on and the retreat from 2 s on.
        if (hasNotAttacked && elapsed >= ambusher->attackDelayTime) {
            hasNotAttacked = false;
            c->Attack();
        }
        if (elapsed >= ambusher->attackTime) owner->SendEvent(Id(State::Ambushing));
    }

    void OnExit() override {
        ::Character* c = ambusher ? ambusher->Character() : nullptr;
        if (engine::Animator* anim = c ? c->AliveAnimator() : nullptr)
            anim->SetInteger(Key(CharacterAction::RandomValue), -1);
    }

    engine::Ref<Ambusher> ambusher;
    float startTime = 0;
    bool hasNotAttacked = true;
};

// ---- the action on IN_GAME ----

Ambusher::AmbusherAction::AmbusherAction(Ambusher* a, FSMState* owner) : FSMAction(owner), ambusher(a) {
    // The states come first because each action is constructed with the state it sends its events
    // to.
    FSMState* checking = ambusherFsm.AddState(Id(State::Checking));
    FSMState* ambushing = ambusherFsm.AddState(Id(State::Ambushing));
    FSMState* attacking = ambusherFsm.AddState(Id(State::Attacking));
    stateActions.push_back(std::make_unique<CheckAction>(a, checking));
    stateActions.push_back(std::make_unique<AmbushAction>(a, ambushing));
    stateActions.push_back(std::make_unique<AttackAction>(a, attacking));
    // The indices follow the push_back order above; stateActions owns the actions and the states
    // get plain pointers.
    checking->AddAction(stateActions[0].get());
    ambushing->AddAction(stateActions[1].get());
    attacking->AddAction(stateActions[2].get());
    // An event carries the id of the state it leads to. Checking has no transition to Attacking,
    // so a strike comes only out of an ambush, and Attacking leads only back to Ambushing.
    checking->AddTransition(Id(State::Ambushing), ambushing);
    ambushing->AddTransition(Id(State::Checking), checking);
    ambushing->AddTransition(Id(State::Attacking), attacking);
    attacking->AddTransition(Id(State::Ambushing), ambushing);
    // Without an IN_GAME state the action is built but attached to nothing.
    if (owner) owner->AddAction(this);
}

Ambusher::AmbusherAction::~AmbusherAction() {
    // The state actions go before the machine that holds their states.
    stateActions.clear();
}

void Ambusher::AmbusherAction::OnEnter() {
    ::Character* c = ambusher ? ambusher->Character() : nullptr;
    if (!c) return;
    // A role without a weapon (Human, Baby) has no step to run.
    if (::CharacterWeaponManager* weapons = c->CharacterWeaponManager())
        if (::Weapon* weapon = weapons->Weapon()) weapon->OnUpdate();
    // Start sets the state directly, without needing a transition, so each entry into IN_GAME
    // begins with a peek.
    ambusherFsm.Start(Id(State::Checking));
}

void Ambusher::AmbusherAction::OnUpdate() {
    ::Character* c = ambusher ? ambusher->Character() : nullptr;
    // The nested machine stands still while the character is dead.
    if (c && c->IsAlive()) ambusherFsm.Update();
}

void Ambusher::AmbusherAction::OnExit() {
    // Leaving IN_GAME sends the character down the hole and clears CanKill through the entry of
    // the ambush state.
    if (ambusher && ambusher->Character()) ambusherFsm.Start(Id(State::Ambushing));
}

// ---- the component ----

int Ambusher::CurrentState() const {
    // -1 means there is no logic yet or the machine has no current state; otherwise the result is
    // the number of a State.
    if (!ambusherAction || !ambusherAction->Machine().CurrentState()) return -1;
    return ambusherAction->Machine().GetCurrentState();
}

void Ambusher::Awake() {
    // The character is on loan: OnDestroy hands it back through ReturnCharacter.
    character = MonsterHole::TakeCharacter(this);
}

void Ambusher::Start() {
    StartCoroutine(SetUpWhenLoaded());
}

engine::Routine Ambusher::SetUpWhenLoaded() {
    // Checked once per frame. SetUp then runs before CreateLogic, so role, parent and flags are in
    // place before the state machine can use them.
    while (IGame::Instance() && IGame::Instance()->IsLoadingLevel())
        co_await engine::NextFrame;
    SetUp();
    CreateLogic();
}

void Ambusher::SetUp() {
    ::Character* c = character.get();
    if (!c) return;
    // Renewed once the level plays, so the renewal reads this level's rules.
    c->Renew(true);
    // One drawn role serves both calls below, which keeps the shown weapon and the character's
    // role in step.
    const int role = MonsterHole::DrawRole();
    MonsterHole::ShowWeaponOf(c, role);
    c->SetRole(static_cast<Role>(role));
    c->BeginReTransform();
    // The landing step in AmbushAction relies on this parent when it sets the local position to
    // zero.
    if (hidingSpot) c->transform()->SetParent(hidingSpot.get(), true);
    if (::SkinChanger* skin = c->SkinChanger()) skin->Init(false);
    if (hidingSpot) c->transform()->setPosition(hidingSpot->position());
    c->CanDie = false;
    if (engine::Animator* anim = c->AliveAnimator())
        anim->SetBool(Key(CharacterAction::IsTauntAfterAttack), true);
}

void Ambusher::CreateLogic() {
    IGame* gm = IGame::Instance();
    FSMState* inGame = gm ? gm->MatchState(GameState::IN_GAME) : nullptr;
    // With no character there is no action either, and CurrentState goes on returning -1.
    if (!character) return;
    ambusherAction = std::make_unique<AmbusherAction>(this, inGame);
}

void Ambusher::OnDestroy() {
    if (isApplicationExiting) return;
    // Leaving the action removes it from IN_GAME.
    ambusherAction.reset();
    // Comes after the reset, so that no state action is left to work on a character that has been
    // handed back.
    MonsterHole::ReturnCharacter(character.get());
    character = nullptr;
}

void Ambusher::Reflect(engine::Reflector& r) {
    // The character and the action are not listed: they are obtained at run time, in Awake and
    // CreateLogic.
    Component::Reflect(r);
    r.Field("checkRadius", checkRadius);
    r.Field("checkMinTime", checkMinTime);
    r.Field("checkPosition", checkPosition);
    r.Field("ambushRadius", ambushRadius);
    r.Field("ambushMaxTime", ambushMaxTime);
    r.Field("hidingSpot", hidingSpot);
    r.Field("attackDelayTime", attackDelayTime);
    r.Field("attackTime", attackTime);
    r.Field("characterScaleRatio", characterScaleRatio);
    r.Field("portalOpener", portalOpener);
    r.Field("collectibleParameters", collectibleParameters);
    r.Field("isApplicationExiting", isApplicationExiting);
}
