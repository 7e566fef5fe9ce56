#pragma once
// The see-through bonus: enemies drawn through walls for 10 s of game time, with the seconds
// left on the button. It stays in view while it runs and can be used again (with a video)
// once it ends; the end of the match cancels it at once.
#include <string_view>

#include "engine/render/RenderPipeline.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/match/Bonus.h"

class EyeBonus : public Bonus {
  public:
    static constexpr float Duration = 10;

    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> txtTime;
    engine::Ref<engine::RenderPipelineAsset> defaultAsset;
    engine::Ref<engine::RenderPipelineAsset> eyeAsset;
    bool isActive = false;
    float time = 0;  // seconds left

    void Show() override;
    void OnStart() override { Show(); }
    void OnEnd() override;
    void Apply() override;
    std::string_view GetId() const override { return "Eye"; }
    // Switches the view only on a change.
    void SetActive(bool active);

    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    bool counting = false;
    int shownSeconds = -1;  // what the timer text shows
};
