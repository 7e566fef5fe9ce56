/*
 * Shows the star prompt, remembers the chosen count in star and, on a confirmed five, runs the
 * platform review as a coroutine. A star press swaps No thanks for Confirm, so nothing can be
 * confirmed by button before a choice. Confirm either hides the popup at once or leaves that to
 * RequestForReview. Each button listener is recorded in bindings_ with its button, and OnDestroy
 * detaches them from that list.
 */
#include "interface/lobby/PopupRateGame.h"
#include "core/ui/ScreenParts.h"

#include <memory>
#include <optional>

#include "core/sound/SoundManager.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/base/Log.h"
#include "engine/device/Registry.h"
#include "engine/device/ReviewPrompt.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"

namespace {
using screenparts::ButtonSound;
using screenparts::SetShown;
void CloseWaiting() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Hide();
}
}  // namespace

void PopupRateGame::OnAwake() {
    if (!IsDestroy()) Init();
    // Hide also plays the button sound, so it is heard here too.
    if (!isShow) Hide();
    engine::Ref<PopupRateGame> self = this;
    if (engine::ui::Button* b = btnConfirm.get())
        bindings_.push_back({btnConfirm, b->onClick.AddListener([self] {
                                 if (PopupRateGame* p = self.get()) p->Confirm();
                             })});
    if (engine::ui::Button* b = btnNoThanks.get())
        bindings_.push_back({btnNoThanks, b->onClick.AddListener([self] {
                                 if (PopupRateGame* p = self.get()) p->Hide();
                             })});
}

void PopupRateGame::Start() {
    engine::Ref<PopupRateGame> self = this;
    for (size_t i = 0; i < listBtnStar.size(); ++i) {
        engine::ui::Button* b = listBtnStar[i].get();
        if (!b) continue;
        // Stars count from 1 while the list counts from 0: the third button passes 3. The lambda
        // copies the number, so each button keeps its own.
        int index = static_cast<int>(i) + 1;
        bindings_.push_back({listBtnStar[i], b->onClick.AddListener([self, index] {
                                 if (PopupRateGame* p = self.get()) p->OnClickStar(index);
                             })});
    }
    SetStarImages(0);
    star = 0;
}

void PopupRateGame::OnDestroy() {
    // Set first, so a Hide that arrives during or after the teardown returns without touching the
    // game object.
    gone_ = true;
    for (Binding& b : bindings_)
        if (engine::ui::Button* button = b.button.get()) button->onClick.RemoveListener(b.id);
    bindings_.clear();
    Singleton::OnDestroy();
}

void PopupRateGame::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isShow", isShow);
    r.Field("btnConfirm", btnConfirm);
    r.Field("btnNoThanks", btnNoThanks);
    r.Field("listBtnStar", listBtnStar);
    r.Field("listImgStar", listImgStar);
    r.Field("listSprStar", listSprStar);
}

void PopupRateGame::RegisterMethods(engine::MethodTable& t) {
    t.Add("Show", &PopupRateGame::Show);
    t.Add("Hide", &PopupRateGame::Hide);
    t.Add("Confirm", &PopupRateGame::Confirm);
    t.Add("OnClickStar", &PopupRateGame::OnClickStar);
}

// Fills the stars whose position is below the count: with 3, positions 0 to 2 are full and the
// rest empty. If listSprStar lacks the picture, the star keeps its old one and only the dimming
// changes.
void PopupRateGame::SetStarImages(int filled) {
    for (size_t i = 0; i < listImgStar.size(); ++i) {
        engine::ui::Image* image = listImgStar[i].get();
        if (!image) continue;
        bool full = static_cast<int>(i) < filled;
        size_t sprite = full ? 1 : 0;
        if (sprite < listSprStar.size()) image->sprite = listSprStar[sprite];
        // Empty stars are dimmed too, so the choice shows whatever the pictures.
        image->color.a = full ? 1.f : 0.35f;
    }
}

void PopupRateGame::Show() {
    // Set before activation, because OnAwake, should it run on that activation, hides a popup not
    // marked shown.
    isShow = true;
    gameObject()->SetActive(true);
    SetShown(btnConfirm, false);
    SetShown(btnNoThanks, true);
}

void PopupRateGame::Hide() {
    if (gone_ || !gameObject()) return;
    gameObject()->SetActive(false);
    ButtonSound();
}

// Can be pressed again to change the choice; the last star pressed counts.
void PopupRateGame::OnClickStar(int index) {
    star = index;
    SetStarImages(index);
    ButtonSound();
    SetShown(btnConfirm, true);
    SetShown(btnNoThanks, false);
}

void PopupRateGame::Confirm() {
    // Written before the star count is looked at, so a low rating ends the offers just as five
    // stars do.
    engine::PlayerPrefs::SetInt(ShowRateKey, 1);
    if (star < 5) {
        Hide();
        return;
    }
    // No Hide on this path: the popup stays up during the review, and the coroutine closes it at
    // the end.
    StartCoroutine(RequestForReview());
    ButtonSound();
}

engine::Routine PopupRateGame::RequestForReview() {
    if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, ReviewTimeout);
    auto& review = engine::device::Registry::Get<engine::device::IReviewPrompt>();

    // The answers land here; a shared record, since they may come after this popup is gone.
    struct Answers {
        bool ticketAnswered = false;
        engine::device::ReviewError ticketError = engine::device::ReviewError::None;
        std::optional<engine::device::ReviewTicket> ticket;
        bool launchAnswered = false;
        engine::device::ReviewError launchError = engine::device::ReviewError::None;
    };
    auto answers = std::make_shared<Answers>();
    // The callback only records the answer, and the loop below checks for it once a frame. An
    // answer given during the call itself is found by the first check, without waiting a frame.
    review.RequestTicket(
        [answers](engine::device::ReviewError error, std::optional<engine::device::ReviewTicket> ticket) {
            answers->ticketAnswered = true;
            answers->ticketError = error;
            answers->ticket = ticket;
        });
    while (!answers->ticketAnswered)
        co_await engine::NextFrame;
    // A missing ticket counts as a failure even without an error, since Launch below dereferences
    // it.
    if (answers->ticketError != engine::device::ReviewError::None || !answers->ticket) {
        engine::Log::Info("PopupRateGame: no review ticket (", engine::device::ToString(answers->ticketError),
                          ")");
        CloseWaiting();
        // Deactivated directly and not through Hide, which would play the button sound with no
        // press.
        gameObject()->SetActive(false);
        co_return;
    }
    review.Launch(*answers->ticket, [answers](engine::device::ReviewError error) {
        answers->launchAnswered = true;
        answers->launchError = error;
    });
    while (!answers->launchAnswered)
        co_await engine::NextFrame;
    // The ticket is kept until Launch has answered, then dropped.
    answers->ticket.reset();
    // A failed review is only logged; the overlay and the popup close as after a good one.
    if (answers->launchError != engine::device::ReviewError::None)
        engine::Log::Info("PopupRateGame: the review flow failed (",
                          engine::device::ToString(answers->launchError), ")");
    CloseWaiting();
    gameObject()->SetActive(false);
}
