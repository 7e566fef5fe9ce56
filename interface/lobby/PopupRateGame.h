#pragma once
// The rating prompt: five stars and a confirm button. Five stars start the platform's in-app
// review; fewer just close it. Made from its resource template on first use and kept across
// scene loads. Confirming (with any number of stars) stops it from being offered again
// ("showRate" = 1); "No thanks" leaves it to come back.
#include <string>
#include <string_view>
#include <vector>

#include "core/hub/Singleton.h"
#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class PopupRateGame : public Singleton<PopupRateGame> {
  public:
    static constexpr SingletonAttribute singletonAttribute{"Popup/PopupRateGame", true};
    // Saved: 1 once the prompt is not to be offered again.
    static constexpr std::string_view ShowRateKey = "showRate";
    // The waiting overlay's time-out while the review runs.
    static constexpr float ReviewTimeout = 15;

    bool isShow = false;
    engine::Ref<engine::ui::Button> btnConfirm;
    engine::Ref<engine::ui::Button> btnNoThanks;
    std::vector<engine::Ref<engine::ui::Button>> listBtnStar;
    std::vector<engine::Ref<engine::ui::Image>> listImgStar;
    // 0: the empty star; 1: the filled star.
    std::vector<std::string> listSprStar;
    // The stars chosen; 0 when none.
    int star = 0;

    // Singleton set-up; Hide unless marked shown; binds confirm and no-thanks.
    void OnAwake() override;
    // Binds the stars and empties them (first activation only).
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    void Show();
    void Hide();
    void Confirm();
    // index from 1.
    void OnClickStar(int index);
    // Waiting overlay, review ticket, review flow; the popup closes when it ends either way.
    engine::Routine RequestForReview();

  private:
    struct Binding {
        engine::Ref<engine::ui::Button> button;
        engine::ListenerId id;
    };
    void SetStarImages(int filled);
    std::vector<Binding> bindings_;
    bool gone_ = false;
};
