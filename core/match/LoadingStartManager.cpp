/*
 * Takes the start-up scene from consent to the master scene. Init runs either straight from Start
 * or when the consent popup closes; it starts the advertisement services and the asynchronous
 * load, then the bar. The bar's tween and the load may end in either order, and with a bar image
 * FinishLoadingBar waits for both.
 */
#include "core/match/LoadingStartManager.h"

#include "core/ui/PopupGDPR.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "services/AdManager.h"
#include "services/AppOpenAdManager.h"

namespace Brismel {

void LoadingStartManager::Awake() {
    instance_ = this;
}

void LoadingStartManager::Start() {
    if (popupGDPR) {
        engine::Ref<LoadingStartManager> self = this;
        popupGDPR->ActionClose = [self] {
            if (self) self->Init();
        };
        // Until IsChecked is true, Init is left to ActionClose.
        if (!popupGDPR->IsChecked()) return;
    }
    Init();
}

void LoadingStartManager::Init() {
    engine::Log::Info("Init Splash");
    if (auto* ads = TovaskTeam::Sdk::Services::Ads::AdManager::Instance()) ads->Init();
    // The mobile advertisement service reports its start at once on this platform.
    AppOpenAdManager::Instance().LoadAd();
    // Single mode replaces the current scene; without this the manager would go with it, and the
    // callbacks that test self would do nothing.
    engine::Object::DontDestroyOnLoad(gameObject());
    loadSceneAsync = engine::SceneManager::LoadSceneAsync(MasterSceneIndex, engine::LoadSceneMode::Single);
    RunLoadingBar();
}

void LoadingStartManager::RunLoadingBar() {
    if (!imgLoading) {
        FinishLoadingBar();
        return;
    }
    engine::Ref<LoadingStartManager> self = this;
    engine::ui::FillAmount(imgLoading.get(), LoadingFill, timeLoading)
        .SetEase(engine::tween::Ease::OutCubic)
        .OnComplete([self] {
            if (!self) return;
            if (!self->loadSceneAsync || self->loadSceneAsync->isDone()) {
                self->FinishLoadingBar();
                return;
            }
            // The tween ended first, so the finish hangs on the load: with timeLoading 5 and a
            // load of 7 s, the bar stands at 90 % for about 2 s.
            self->loadSceneAsync->OnCompleted([self](engine::AsyncOperation&) {
                if (self) self->FinishLoadingBar();
            });
        });
}

void LoadingStartManager::FinishLoadingBar() {
    if (imgLoading) engine::ui::FillAmount(imgLoading.get(), 1, 0.1f);
    if (!group) return;
    // The callback holds its own reference to the group, so it does not depend on the manager and
    // does nothing if the group is already gone.
    engine::Ref<engine::ui::CanvasGroup> fading = group;
    engine::ui::Fade(group.get(), 0, 0.2f).OnComplete([fading] {
        if (fading) engine::Object::Destroy(fading->gameObject());
    });
}

void LoadingStartManager::OnApplicationPause(bool paused) {
    engine::Log::Info(std::string("App State is ") + (paused ? "Background" : "Foreground"));
}

void LoadingStartManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("group", group);
    r.Field("imgLoading", imgLoading);
    r.Field("timeLoading", timeLoading);
    r.Field("popupGDPR", popupGDPR);
}

}  // namespace Brismel
