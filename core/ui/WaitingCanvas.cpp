/*
 * Show starts a timer along with the overlay, and whichever comes first, Hide or the time-out,
 * ends both.
 */
#include "core/ui/WaitingCanvas.h"

void WaitingCanvas::OnAwake() {
    if (!IsDestroy()) Init();
    if (!isShow) Hide();
}

void WaitingCanvas::OnDestroy() {
    gone_ = true;
    CancelTimeOut();
    Singleton::OnDestroy();
}

void WaitingCanvas::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("isShow", isShow);
    r.Field("text", text);
}

void WaitingCanvas::Show(std::string_view txt, std::function<void()> timeoutAction, float timeout) {
    isShow = true;
    // Otherwise the timer of an earlier showing could hide this one too soon.
    CancelTimeOut();
    if (engine::ui::Text* label = text.get()) label->setText(std::string(txt));
    gameObject()->SetActive(true);
    engine::Ref<WaitingCanvas> self = this;
    engine::Timers::Options options;
    options.delay = timeout;
    options.owner = this;
    options.alive = [self] { return self.get() != nullptr; };
    timeOutDisposable = engine::Timers::Instance().Add(
        [self, action = std::move(timeoutAction)] {
            if (WaitingCanvas* canvas = self.get()) {
                // The timer is already firing, so its handle is cleared first and Hide finds
                // nothing to cancel.
                canvas->timeOutDisposable = {};
                canvas->Hide();
            }
            // Runs after hiding, so an action that calls Show again leaves the overlay visible.
            if (action) action();
        },
        options);
}

void WaitingCanvas::Hide() {
    if (gone_ || !gameObject()) return;
    gameObject()->SetActive(false);
    isShow = false;
    CancelTimeOut();
}

void WaitingCanvas::CancelTimeOut() {
    if (timeOutDisposable) engine::Timers::Instance().Cancel(timeOutDisposable);
    // Emptying the handle makes a repeated call harmless.
    timeOutDisposable = {};
}
