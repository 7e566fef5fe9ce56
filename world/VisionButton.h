#pragma once
// The vision booster on the control canvas: a watched video on "video_vision" switches the
// renderer to the eye pipeline (enemies drawn through walls) and raises the show-enemies event
// until the level ends, when the default pipeline returns and the hide-enemies event is raised.
// A press while the vision is on asks for nothing. Until the first boost (saved under
// "VisionSuggestion") a pointing hand shows now and then.
#include <string_view>

#include "engine/render/RenderPipeline.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

class VisionButton : public engine::Component {
  public:
    static constexpr std::string_view SuggestionKey = "VisionSuggestion";
    static constexpr float HandInterval = 45;
    static constexpr float FirstHandStart = -15;  // the first hand 60 s after the button shows

    engine::Ref<engine::RenderPipelineAsset> defaultAsset;
    engine::Ref<engine::RenderPipelineAsset> eyeAsset;
    engine::Ref<engine::GameObject> suggestHand;  // may be absent
    bool resetShowAd = false;
    bool showSuggestion = true;
    float current_time = 0;
    bool IsVisionActive = false;

    // Bound to the button's click: asks for the video unless the vision is already on.
    void Apply();
    void OnRewarded();
    void ShowEnemies();
    void HideEnemies();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);
};
