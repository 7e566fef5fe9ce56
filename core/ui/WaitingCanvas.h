#pragma once
// The waiting overlay, shown while the game waits for a rewarded video or the review prompt,
// made from its resource template on first use and kept across scene changes. Each showing
// has a time-out: when it passes, the overlay hides and the caller's time-out callback runs.
#include <functional>
#include <string_view>

#include "core/hub/Singleton.h"
#include "engine/time/Timers.h"
#include "engine/ui/Text.h"

class WaitingCanvas : public Singleton<WaitingCanvas> {
  public:
    static constexpr SingletonAttribute singletonAttribute{"Popup/WaitingCanvas", true};

    bool isShow = false;
    engine::Ref<engine::ui::Text> text;
    // The pending time-out, or none.
    engine::TimerHandle timeOutDisposable;

    // Singleton set-up, then Init unless a duplicate and Hide unless marked shown.
    void OnAwake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    // Shows the text; a pending time-out is dropped and a new one of `timeout` seconds set:
    // when it fires the overlay hides, then timeoutAction runs (when given).
    void Show(std::string_view txt, std::function<void()> timeoutAction, float timeout);
    // Hides it and drops the pending time-out; nothing once its object is going.
    void Hide();

  private:
    void CancelTimeOut();
    bool gone_ = false;
};
