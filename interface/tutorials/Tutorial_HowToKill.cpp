/*
 * Adds an action to the game's IN_GAME state that plays a looping swipe of the hand and shows a
 * text. Entering the state builds a paused sequence, and a coroutine on the component plays it
 * again and again; leaving the state stops both and resets the hand. The component owns the
 * action, while the state is handed only a raw pointer.
 */
#include "interface/tutorials/Tutorial_HowToKill.h"

#include "core/fsm/FSMState.h"
#include "core/hub/IGame.h"
#include "core/hub/Yielders.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "interface/UiController.h"

namespace {
// Where the hand starts and ends its swipe (anchored x), and its size when it is away.
constexpr float kHandLeft = -200.f;
constexpr float kHandRight = 200.f;
constexpr float kHandAwayScale = 3.f;
// The pause between two plays of the hand.
constexpr float kReplayPause = 2.f;
}  // namespace

Tutorial_HowToKill::ShowHowToKillAction::ShowHowToKillAction(Common::FSM::FSMState* owner,
                                                             Tutorial_HowToKill* tutorialHowToKill)
    : FSMAction(owner), tutorialHowToKill(tutorialHowToKill) {}

Tutorial_HowToKill::ShowHowToKillAction::~ShowHowToKillAction() {
    // The action can be destroyed without OnExit having run, and the sequence would otherwise go
    // on driving the hand.
    if (sequence) sequence.Kill();
}

void Tutorial_HowToKill::ShowHowToKillAction::OnEnter() {
    Tutorial_HowToKill* owner = tutorialHowToKill.get();
    if (!owner) return;
    // Puts the hand in its starting pose first: the steps below name only their end values, so
    // they rely on it being left, enlarged and transparent.
    ResetHand();
    if (UiController* ui = UiController::Current()) ui->ActiveTutHand(false);
    if (owner->text) owner->text->gameObject()->SetActive(true);
    engine::Log::Info("Tutorial_HowToKill: the hand shows how to kill");
    engine::ui::RectTransform* hand = owner->handRectTransform.get();
    engine::ui::Image* image = owner->handImg.get();
    // Auto-kill is off, so a sequence from an earlier entry has to be killed by hand before it is
    // replaced.
    if (sequence) sequence.Kill();
    sequence = engine::tween::Sequence::Create();
    if (hand) {
        // Append puts a step after the previous one, Join runs it alongside. One play is 0.7 s
        // growing in, 0.3 s rest, 1 s swipe, 0.7 s fading out and a step of no length: 2.7 s.
        sequence.Append(engine::tween::Scale(hand, 1.f, 0.7f).SetEase(engine::tween::Ease::InCubic));
        if (image) sequence.Join(engine::ui::Fade(image, 1.f, 0.7f).SetEase(engine::tween::Ease::InCubic));
        sequence.AppendInterval(0.3f);
        sequence.Append(
            engine::ui::AnchorPosX(hand, kHandRight, 1.f).SetEase(engine::tween::Ease::InOutQuad));
        sequence.Append(
            engine::tween::Scale(hand, kHandAwayScale, 0.7f).SetEase(engine::tween::Ease::OutCubic));
        if (image) sequence.Join(engine::ui::Fade(image, 0.f, 0.7f).SetEase(engine::tween::Ease::OutCubic));
        // The jump back to the left happens when the hand is already transparent, so it is not
        // seen.
        sequence.Append(engine::ui::AnchorPosX(hand, kHandLeft, 0.f));
    }
    sequence.SetAutoKill(false);
    sequence.Pause();
    // The sequence stays paused until Replay restarts it; with a disabled owner no coroutine
    // starts and the hand stays hidden for this entry.
    if (owner->isActiveAndEnabled()) replay = owner->StartCoroutine(Replay());
}

engine::Routine Tutorial_HowToKill::ShowHowToKillAction::Replay() {
    // The release is tested before each play, the first included, and not during the wait: a
    // release between two plays goes unnoticed.
    while (true) {
        // Only a release in this very frame ends the replays.
        if (engine::Input::GetMouseButtonUp(0)) {
            engine::Log::Info("Tutorial_HowToKill: a release ends the replays");
            co_return;
        }
        sequence.Restart();
        // The wait covers the play and the pause, 2.7 + 2 = 4.7 s. With no hand set the sequence
        // is empty and only the pause counts.
        co_await Yielders::Get(sequence.Duration() + kReplayPause);
    }
}

void Tutorial_HowToKill::ShowHowToKillAction::OnExit() {
    Tutorial_HowToKill* owner = tutorialHowToKill.get();
    // The coroutine stops before the sequence is killed, since its next pass would restart a
    // killed sequence.
    if (owner && replay) owner->StopCoroutine(replay);
    replay = {};
    if (sequence) sequence.Kill();
    if (owner && owner->text) owner->text->gameObject()->SetActive(false);
    engine::Log::Info("Tutorial_HowToKill: the text hides");
    ResetHand();
}

void Tutorial_HowToKill::ShowHowToKillAction::ResetHand() {
    Tutorial_HowToKill* owner = tutorialHowToKill.get();
    if (!owner) return;
    if (engine::ui::RectTransform* hand = owner->handRectTransform.get()) {
        // Only x is reset; the height set in the scene is kept.
        hand->setAnchoredPosition({kHandLeft, hand->anchoredPosition().y});
        hand->setLocalScale(engine::Vec3(kHandAwayScale));
    }
    if (engine::ui::Image* image = owner->handImg.get()) image->color = engine::Color(1, 1, 1, 0);
}

void Tutorial_HowToKill::Awake() {
    IGame* game = IGame::Instance();
    Common::FSM::FSMState* ingame = game ? game->MatchState(GameState::IN_GAME) : nullptr;
    if (!ingame) return;
    action = std::make_unique<ShowHowToKillAction>(ingame, this);
    // The state keeps using this pointer, so the action must live until OnDestroy resets it.
    ingame->AddAction(action.get());
}

void Tutorial_HowToKill::OnDestroy() {
    // Destroying the action takes it out of the state.
    action.reset();
}

void Tutorial_HowToKill::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("handRectTransform", handRectTransform);
    r.Field("handImg", handImg);
    r.Field("text", text);
}
