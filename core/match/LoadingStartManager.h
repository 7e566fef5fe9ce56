#pragma once
// The start-up scene's manager: waits for the consent popup on the first start, starts the
// advertisement layer, keeps itself across scene changes, loads the master scene and runs the
// loading bar (to 90 % over timeLoading, then full and faded out once the load is done).
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"

class PopupGDPR;
namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace Brismel {

class LoadingStartManager : public engine::Component {
  public:
    static LoadingStartManager* Instance() { return instance_.get(); }

    // The loading screen's group, faded out at the end.
    engine::Ref<engine::ui::CanvasGroup> group;
    // The bar, a fill image.
    engine::Ref<engine::ui::Image> imgLoading;
    float timeLoading = 5;
    engine::Ref<PopupGDPR> popupGDPR;
    // The running load of the master scene.
    std::shared_ptr<engine::AsyncOperation> loadSceneAsync;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void Reflect(engine::Reflector& r) override;

    // The build index of the master scene.
    static constexpr int MasterSceneIndex = 1;
    // Where the bar stands while the master scene loads.
    static constexpr float LoadingFill = 0.9f;

  private:
    void Init();
    void RunLoadingBar();
    void FinishLoadingBar();
    static inline engine::Ref<LoadingStartManager> instance_;
};

}  // namespace Brismel
