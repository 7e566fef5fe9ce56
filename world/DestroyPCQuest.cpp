/*
 * Runs the computer quest: Init places the computer and sets the clock from the saved wins, Update
 * counts it down, and the hub events extend it, refill it or report the broken computer. Two ends
 * are possible: TimeOut loses the level and sets off the bomb, while OnBreakableDestroyed stops
 * the clock and passes on to KillAllQuest through GoalMet. OnCompleted then raises the saved win
 * counter, which makes the next Init choose a shorter clock. IsCountDown gates the whole of
 * Update, so clearing it is enough to stop the bomb.
 */
#include "world/DestroyPCQuest.h"

#include <vector>

#include "characters/Character.h"
#include "characters/RagdollController.h"
#include "core/data/LevelResult.h"
#include "core/data/PlayerDataManager.h"
#include "core/hub/EventBroker.h"
#include "core/hub/IGame.h"
#include "core/hub/ILevel.h"
#include "core/hub/IScreens.h"
#include "core/hub/PrefabStorage.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/input/Vibration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "weapons/HitSteps.h"
#include "world/CountdownRules.h"
#include "world/QuestTarget.h"
#include "world/WorldAPI.h"

namespace {

// Null when there is no game or no active level; callers test the result.
ILevel* Level() {
    IGame* gm = IGame::Instance();
    return gm ? gm->ActiveLevel() : nullptr;
}

IScreens* Screens() {
    IGame* gm = IGame::Instance();
    return gm ? gm->Screens() : nullptr;
}

void VibrateIfOn() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data && data->GetVibrateSetting()) engine::Vibration::Vibrate(125);
}

}  // namespace

// Each listener is removed before it is added, so repeated Init calls leave one of each. The
// handlers check IsActiveQuest themselves, because these subscriptions last until OnDestroy.
void DestroyPCQuest::Listen() {
    auto* hub = EventBroker::Instance();
    if (!hub) return;
    // Heard from the first Init on (also on the frame the quest object first shows); the
    // quest is the level's quest until the next level load.
    hub->OnExtendQuestTime.RemoveListeners(this);
    hub->OnExtendQuestTime.AddListener(this, [this] { ExtendTimeLeft(); });
    hub->OnDestroyBreakable.RemoveListeners(this);
    hub->OnDestroyBreakable.AddListener(this,
                                        [this](engine::GameObject* broken) { OnBreakableDestroyed(broken); });
    hub->OnReviveLevel.RemoveListeners(this);
    hub->OnReviveLevel.AddListener(this, [this] { Revive(); });
}

void DestroyPCQuest::OnDestroy() {
    KillAllQuest::OnDestroy();
    if (auto* hub = EventBroker::Instance()) {
        hub->OnExtendQuestTime.RemoveListeners(this);
        hub->OnDestroyBreakable.RemoveListeners(this);
        hub->OnReviveLevel.RemoveListeners(this);
    }
}

// An assigned PC wins over the search; otherwise the first QuestTarget carrying this quest's name
// decides. Null when neither exists, in which case Init warns and carries on.
engine::GameObject* DestroyPCQuest::FindComputer() const {
    if (PC) return PC.get();
    for (QuestTarget* mark : engine::FindObjectsOfType<QuestTarget>())
        if (mark->quest == QuestName) return mark->gameObject();
    return nullptr;
}

void DestroyPCQuest::Init() {
    KillAllQuest::Init();
    wasBelowZero_ = false;

    IGame* gm = IGame::Instance();
    engine::GameObject* computer = FindComputer();
    if (!computer) engine::Log::Warning("computer quest: the level has no computer marked for it");
    // Display level 5 is the first to move the computer; up to level 4 it stays where the level
    // put it.
    if (computer && gm && gm->CurrentDataLevel().displayLevel > 4) {
        // Later levels hide the computer at a random quest point. The computer is moved there
        // rather than copied: a copy of a level's breakable loses its break point.
        auto* world = engine::FindObjectOfType<Dorvek::WorldAPI::WorldAPI>();
        if (world) computer->transform()->setPosition(world->GetRandomObjectSpawnPoint());
    }

    // A missing counter reads as 0, so a first play has no clock. After 2 wins the clock starts at
    // 210 - 60 = 150 s.
    const int wins = engine::PlayerPrefs::GetInt(WinCounterKey, 0);
    timeLeft = maxTime = CountdownRules::DestroyPCMaxTime(wins);
    if (missionCharacter) {
        missionCharacter->setText(InitText);
        missionCharacter->color = engine::Color::White();
    }
    IsCountDown = wins > 0;
    if (countdownTxt) countdownTxt->gameObject()->SetActive(IsCountDown);
    if (countdownImage) {
        countdownImage->gameObject()->SetActive(IsCountDown);
        // Without a clock the hidden image stays at 0; with one, PaintClock below fills it at
        // once, so no empty clock is seen before the first Update.
        countdownImage->setFillAmount(0);
    }
    if (IsCountDown) PaintClock();
    engine::Log::Debug("computer quest: ", IsCountDown
                                               ? "the clock shows " + CountdownRules::ClockText(timeLeft)
                                               : std::string("no clock"));
    Listen();
}

void DestroyPCQuest::PaintClock() {
    // The test keeps a zero maxTime out of the division. With 105 s left of 210 s the image is
    // half full.
    if (countdownImage) countdownImage->setFillAmount(maxTime > 0 ? timeLeft / maxTime : 0);
    if (countdownTxt) countdownTxt->setText(CountdownRules::ClockText(timeLeft));
}

// Paints the clock each frame, picks colours by the time bands and fires the time-out once per
// run-out. Does nothing while the clock is off, which covers a first play and the time after the
// computer is broken.
void DestroyPCQuest::Update() {
    if (!IsCountDown) return;
    timeLeft -= engine::Time::deltaTime();
    PaintClock();
    const engine::Color clock = CountdownRules::ClockColor(timeLeft);
    if (countdownImage) countdownImage->color = clock;
    if (timeLeft > CountdownRules::HurryTime + CountdownRules::BlendSpan) {
        if (missionCharacter) missionCharacter->color = engine::Color::White();
        if (countdownTxt) countdownTxt->color = clock;
    } else if (timeLeft > CountdownRules::HurryTime) {
        if (countdownTxt) countdownTxt->color = clock;
    } else if (!IsHurry) {
        IsHurry = true;
        if (countdownTxt) countdownTxt->color = engine::Color::Red();
        if (IScreens* screens = Screens()) {
            screens->SetAdlibColor(engine::Color::Red());
            screens->PlayAdlib("Hurry up!!!");
        }
    }
    // The clock keeps falling after it runs out, so only the step from not below to below zero
    // calls TimeOut. Exactly 0 s does not count yet. A revive lifts timeLeft above zero, the next
    // Update clears the flag, and a second run-out can fire again.
    const bool below = timeLeft < 0;
    if (below && !wasBelowZero_) TimeOut();
    wasBelowZero_ = below;
}

// The loss is reported to the level before the bomb kills anyone, so the result does not wait for
// the deaths. The fail sound follows half a second later and looks up the sound manager only then.
void DestroyPCQuest::TimeOut() {
    engine::Log::Debug("computer quest: the clock ran out; the bomb goes off");
    if (IScreens* screens = Screens()) screens->StopAdlib();
    if (ILevel* level = Level()) level->EndGame(LevelResult::Lose);
    engine::tween::DelayedCall(
        0.5f,
        [] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayMissionFailSound();
        },
        true);
    ExplodeBomb();
}

// Vibration and sound come first and need no level. The rest kills every character for whom Die
// succeeds, the player included, and adds ragdoll, effect and blood to each.
void DestroyPCQuest::ExplodeBomb() {
    VibrateIfOn();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundBombExlode();
    ILevel* level = Level();
    if (!level) return;
    PrefabStorage* storage = PrefabStorage::Instance();
    engine::GameObject* fx = storage ? storage->fxExplodeAll.get() : nullptr;
    // Static, so the warning is logged once per program run rather than at every explosion.
    static bool loggedNoFx = false;
    if (!fx && !loggedNoFx) {
        loggedNoFx = true;
        engine::Log::Warning(
            "computer quest: no explosion effect in the shared objects; the bomb shows none");
    }
    // Die may change the list (a dropped weapon, a body), so walk a copy.
    std::vector<engine::Ref<Character>> victims = level->Characters();
    int killed = 0;
    for (const auto& ref : victims) {
        Character* c = ref.get();
        // A character for whom Die returns false, such as an empty reference's neighbour that
        // refuses to die, gets no ragdoll, effect or blood and is not counted.
        if (!c || !c->Die(nullptr)) continue;
        ++killed;
        RagdollController* ragdoll = c->RagdollController();
        if (ragdoll) ragdoll->SetRagdollActive(true);
        if (fx) {
            // One shared effect object serves all victims: it is moved 1 m below each position,
            // and switching it off and on activates it afresh there.
            fx->transform()->setPosition(c->transform()->position() - engine::Vec3(0, 1, 0));
            fx->SetActive(false);
            fx->SetActive(true);
        }
        // The upward push goes to the first ragdoll body only and comes after the ragdoll is
        // switched on, since a body that is not yet simulated would not take it.
        if (ragdoll && !ragdoll->ragdollRigidbodies.empty() && ragdoll->ragdollRigidbodies[0])
            ragdoll->ragdollRigidbodies[0]->AddForce(engine::Vec3(0, 20, 0), engine::ForceMode::Impulse);
        HitSteps::Blood(HitSteps::FirstRagdollBodyPosition(c), engine::math::kIdentity);
    }
    int alive = 0;
    // Counts on the level's own list rather than the copy, because the deaths may have changed it.
    for (const auto& ref : level->Characters())
        if (ref && ref->IsAlive()) ++alive;
    engine::Log::Debug("computer quest: the bomb killed ", killed, " characters; ", alive, " still alive");
}

void DestroyPCQuest::OnBreakableDestroyed(engine::GameObject* broken) {
    // Once the kill-all phase has begun, breaking another marked object must not meet the goal
    // again.
    if (!IsActiveQuest() || IsCompleted() || isKillAllMode) return;
    if (!QuestTarget::Marks(broken, QuestName)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundBreakLaptop();
    VibrateIfOn();
    // Stopped here and not only in OnCompleted: if the kill-all follows, completion comes later,
    // and a running clock could set off the bomb in between.
    IsCountDown = false;
    if (countdownImage) {
        countdownImage->color = engine::Color::Green();
        countdownImage->setFillAmount(1);
    }
    if (missionCharacter) missionCharacter->color = engine::Color::White();
    if (auto* hub = EventBroker::Instance()) hub->EmitShowEnemy();
    if (missionCharacter) missionCharacter->setText(DestroyedText);
    // Comes last because GoalMet may start the kill-all or complete the quest, and the clock and
    // the text have to be settled by then.
    GoalMet(missionCharacter.get(), 1);
}

void DestroyPCQuest::OnCompleted() {
    IsCountDown = false;
    if (IScreens* screens = Screens()) screens->StopAdlib();
    // The first win takes the counter from 0 to 1, which switches the clock on for the next Init,
    // at 180 s.
    engine::PlayerPrefs::SetInt(WinCounterKey, engine::PlayerPrefs::GetInt(WinCounterKey, 0) + 1);
}

void DestroyPCQuest::ExtendTimeLeft() {
    // On a 210 s clock, 100 s left becomes 160 s, while 180 s left stops at 210 s.
    if (IsActiveQuest()) timeLeft = CountdownRules::Extended(timeLeft, maxTime);
}

void DestroyPCQuest::Revive() {
    // Gives back the full clock however much was left. IsCountDown is untouched, so a quest
    // without a clock stays without one.
    if (IsActiveQuest()) timeLeft = maxTime;
}

void DestroyPCQuest::Reflect(engine::Reflector& r) {
    SideQuest::Reflect(r);
    r.Field("missionCharacter", missionCharacter);
    r.Field("countdownTxt", countdownTxt);
    r.Field("countdownImage", countdownImage);
    r.Field("PC", PC);
    r.Field("mission", mission);
    // Init replaces this value with the one derived from the wins.
    r.Field("maxTime", maxTime);
}
