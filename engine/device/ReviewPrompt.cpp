/*
 * Imitates a phone's review flow with tickets, a dialog and delayed answers. RequestTicket and
 * Launch decide their outcome at once but put the callback in a queue, which Tick empties once a
 * frame. A launch uses up an issued ticket, records the flow and shows the dialog; a button press
 * or the deadline checked in Tick then leads to Finish, which closes the dialog and queues the
 * success answer. One flow can run at a time.
 */
#include "engine/device/ReviewPrompt.h"

#include "engine/base/Log.h"
#include "engine/device/FrameHook.h"
#include "engine/device/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::device {

const char* ToString(ReviewError error) {
    switch (error) {
        case ReviewError::None:
            return "ok";
        case ReviewError::NoNetwork:
            return "no network";
        case ReviewError::InvalidTicket:
            return "invalid ticket";
        case ReviewError::FlowBusy:
            return "a review flow is already showing";
    }
    // Reached by a value outside the enumeration, such as a number cast to ReviewError.
    return "unknown error";
}

// Launch runs inside the ticket callback, so the dialog appears on the frame that delivers the
// ticket, not during this call.
void IReviewPrompt::Request() {
    RequestTicket([this](ReviewError error, std::optional<ReviewTicket> ticket) {
        if (error == ReviewError::None && ticket) Launch(*ticket, [](ReviewError) {});
    });
}

std::unique_ptr<IReviewPrompt> IReviewPrompt::CreateDefault() {
    return std::make_unique<DesktopReviewPrompt>();
}

// self_ holds a pointer to this object that the destructor sets to null; the dialog's buttons
// reach the prompt only through weak copies of it.
DesktopReviewPrompt::DesktopReviewPrompt() : self_(std::make_shared<DesktopReviewPrompt*>(this)) {
    hook_ = std::make_unique<FrameHook>("desktop review prompt", [this] { Tick(); });
}

DesktopReviewPrompt::~DesktopReviewPrompt() {
    *self_ = nullptr;
    // The world may be gone already when the registry drops its services at exit.
    if (GameObject* dialog = dialog_.get()) Object::Destroy(dialog);
}

void DesktopReviewPrompt::RequestTicket(TicketCallback onTicket) {
    // Refused requests count too.
    ++requests_;
    bool reachable = NetworkReachable();
    // The network is checked now, not when the answer is delivered. A refused request uses up no
    // number: its id stays 0, which is never issued because numbering starts at 1.
    int id = reachable ? nextTicket_++ : 0;
    if (reachable) issued_.insert(id);
    Log::Info("DesktopReviewPrompt: review prompt requested (", requests_, " this run)");
    queued_.push_back([id, reachable, cb = std::move(onTicket)] {
        if (!reachable) {
            Log::Info("DesktopReviewPrompt: no review ticket: ", ToString(ReviewError::NoNetwork));
            if (cb) cb(ReviewError::NoNetwork, std::nullopt);
            return;
        }
        Log::Info("DesktopReviewPrompt: review ticket ", id, " handed out");
        if (cb) cb(ReviewError::None, ReviewTicket{id});
    });
}

void DesktopReviewPrompt::Launch(const ReviewTicket& ticket, LaunchCallback onDone) {
    ReviewError error = ReviewError::None;
    // The busy check comes before the erase, so a launch refused with FlowBusy keeps its ticket
    // valid for a later try. Otherwise erase both checks and spends the ticket: launching ticket 1
    // a second time finds nothing to erase and gives InvalidTicket.
    if (flow_)
        error = ReviewError::FlowBusy;
    else if (issued_.erase(ticket.id) == 0)
        error = ReviewError::InvalidTicket;
    if (error != ReviewError::None) {
        queued_.push_back([error, cb = std::move(onDone)] {
            Log::Info("DesktopReviewPrompt: review flow not launched: ", ToString(error));
            if (cb) cb(error);
        });
        return;
    }
    // The deadline is fixed here, so changing dialogSeconds later doesn't affect a running flow.
    // Launched at 100 s with the default 8, it closes on the first Tick at or after 108 s.
    flow_ = Flow{std::move(onDone), Time::realtimeSinceStartupAsDouble() + dialogSeconds};
    Log::Info("DesktopReviewPrompt: review flow launched with ticket ", ticket.id);
    ShowDialog();
}

void DesktopReviewPrompt::Answer(bool submitted) {
    // An answer with no flow running, such as a second press after the first ended it, does
    // nothing.
    if (!flow_) return;
    Finish(submitted ? "the player submitted a rating" : "the player closed the review");
}

// Needs a running flow, which both callers check. The outcome text goes only to the log; the
// callback gets None for a submit, a close and a timeout alike.
void DesktopReviewPrompt::Finish(const char* outcome) {
    // The callback is taken out first because the reset destroys the flow that holds it.
    LaunchCallback cb = std::move(flow_->onDone);
    flow_.reset();
    HideDialog();
    Log::Info("DesktopReviewPrompt: review flow ended: ", outcome);
    queued_.push_back([cb = std::move(cb)] {
        if (cb) cb(ReviewError::None);
    });
}

void DesktopReviewPrompt::Tick() {
    // Checked before the queue is taken, so a timed-out flow gets its answer in this same Tick.
    if (flow_ && Time::realtimeSinceStartupAsDouble() >= flow_->closesAt) Finish("the dialog timed out");
    std::vector<std::function<void()>> now;
    // Callbacks may queue more answers, for instance by calling Launch. Swapping the queue out
    // keeps the loop's vector unchanged and leaves those answers for the next Tick.
    now.swap(queued_);
    for (auto& fn : now)
        fn();
}

namespace {
// The cast is unchecked: pass only objects created with a RectTransform, as Child does.
ui::RectTransform* Rect(GameObject* g) {
    return static_cast<ui::RectTransform*>(g->transform());
}
GameObject* Child(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::CreateWith<ui::RectTransform>(name, parent->transform());
    ui::RectTransform* rt = Rect(g);
    rt->setAnchorMin(anchorMin);
    rt->setAnchorMax(anchorMax);
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(size);
    return g;
}
void Label(GameObject* parent, const char* text, float size) {
    GameObject* g = Child("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = g->AddComponent<ui::Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setAlignment(ui::TextAnchor::MiddleCenter);
    // The label covers its whole parent, so it must not take the pointer from the button beneath
    // it.
    t->raycastTarget = false;
}
}  // namespace

void DesktopReviewPrompt::ShowDialog() {
    HideDialog();
    GameObject* root = GameObject::CreateWith<ui::RectTransform>("DesktopReviewDialog");
    // Keeps the dialog through a scene change while the flow is still running.
    Object::DontDestroyOnLoad(root);
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<ui::Canvas>()->sortingOrder = 1000;
    GameObject* dim = Child("Dim", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    dim->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0.55f);
    GameObject* panel = Child("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 420});
    panel->AddComponent<ui::Image>()->color = Color(0.95f, 0.95f, 0.97f, 1);
    GameObject* title = Child("Title", panel, {0, 0.45f}, {1, 1}, {0, 0}, {-40, -20});
    auto* text = title->AddComponent<ui::Text>();
    text->setText("Enjoying the game?\nRate it in the store (desktop review)");
    text->setFontSize(44);
    text->setAlignment(ui::TextAnchor::MiddleCenter);
    text->color = Color(0.1f, 0.1f, 0.12f, 1);
    text->raycastTarget = false;
    // The dialog's buttons can outlive the prompt. A failed lock or a null target both mean that
    // it is gone, and the press is ignored.
    std::weak_ptr<DesktopReviewPrompt*> weak = self_;
    auto button = [&](const char* name, const char* label, float x, Color color, bool submitted) {
        GameObject* b = Child(name, panel, {0.5f, 0}, {0.5f, 0}, {x, 90}, {340, 110});
        b->AddComponent<ui::Image>()->color = color;
        b->AddComponent<ui::Button>()->onClick.AddListener([weak, submitted] {
            if (auto s = weak.lock(); s && *s) (*s)->Answer(submitted);
        });
        Label(b, label, 48);
    };
    // The centres are 380 apart and each button is 340 wide, which leaves a gap of 40 between
    // them.
    button("BtnNotNow", "Not now", -190, Color(0.55f, 0.57f, 0.62f, 1), false);
    button("BtnSubmit", "Submit", 190, Color(0.25f, 0.64f, 0.3f, 1), true);
    dialog_ = root;
}

// Does nothing when no dialog is up, so ShowDialog can call it first to make sure that only one
// exists.
void DesktopReviewPrompt::HideDialog() {
    if (GameObject* dialog = dialog_.get()) Object::Destroy(dialog);
    dialog_ = nullptr;
}

}  // namespace engine::device
