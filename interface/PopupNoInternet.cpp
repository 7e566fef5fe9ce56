/*
 * Polls for a network in one coroutine, launched by Start, and switches the first child and the
 * global time scale together. The child's active state doubles as the record of whether the game
 * is held, so comparing it with the network answer finds the moment of change.
 */
#include "interface/PopupNoInternet.h"

#include "engine/base/Log.h"
#include "engine/device/Reachability.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "services/TovaskRemoteConfig.h"

void PopupNoInternet::Start() {
    if (transform()->childCount() == 0)
        engine::Log::Warning(
            "PopupNoInternet: no notice (first child); the game would freeze with nothing shown");
    StartCoroutine(Watch());
}

void PopupNoInternet::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("interval", interval);
}

engine::Routine PopupNoInternet::Watch() {
    for (;;) {
        // Scaled time stands still behind the notice, so only a real-time wait lets the next check
        // arrive and lift the freeze.
        co_await engine::WaitForSecondsRealtime{interval};
        if (!TovaskRemoteConfig::GetBoolConfig("config_check_internet", true)) co_return;
        if (!engine::device::NetworkReachable()) {
            if (!NoticeShowing()) {
                // Saved only when the notice goes up; a later failed check would store the 0 set
                // below.
                timeScaleBeforeNotice_ = engine::Time::timeScale();
                SetNotice(true);
                engine::Log::Info("PopupNoInternet: no network; the game waits behind the notice");
            }
            engine::Time::setTimeScale(0);
        } else if (NoticeShowing()) {
            SetNotice(false);
            engine::Time::setTimeScale(timeScaleBeforeNotice_);
            engine::Log::Info("PopupNoInternet: the network is back; the game goes on");
        }
    }
}

bool PopupNoInternet::NoticeShowing() const {
    return transform()->childCount() > 0 && transform()->GetChild(0)->gameObject()->activeSelf();
}

void PopupNoInternet::SetNotice(bool show) {
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(show);
}
