#pragma once
// The more-games panel: fetches the maker's list of other apps once per run, keeps the last
// good answer in the preference store for offline runs, and fills its tiles at random with
// apps the device does not have, again every timeToLoadPromo seconds of real time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UICanvas.h"
#include "services/promotion/AppInfoItem.h"
#include "services/promotion/PromotionConfig.h"

class MoreGamePanel : public UICanvas {
  public:
    static constexpr const char* kCacheKey = "TovaskPromoJsonCache";

    // The parsed answer, shared by every panel for the run.
    static std::optional<AppPromotion> data;

    std::vector<engine::Ref<AppInfoItem>> listGames;
    std::string PromoteDefault;  // used when nothing is stored
    TypeMoreGamePanel type = TypeMoreGamePanel::EndGame_SceneLevel;
    float timeToLoadPromo = 10.f;

    // The promotion service's address ("http://host:port"), a setting; empty: none, and the
    // stored text is used.
    static void SetServerAddress(std::string address);
    static const std::string& ServerAddress();
    // Forgets the answer of the run and the downloads under way (tests).
    static void ResetData();

    // The stored answer text (PromoteDefault when none); setting it saves at once.
    std::string TovaskPromoJsonCache() const;
    void SetTovaskPromoJsonCache(const std::string& text);
    bool IntenetAvaiable() const;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    void OnClickBack() {}
    // Parses the text into data and fills the tiles; an empty text does nothing, a text that
    // does not parse is logged and changes nothing. Answers whether it loaded.
    bool LoadText(const std::string& text);
    // Loads the stored text, or PromoteDefault when there is none that parses.
    void LoadStored();
    void FillTheTiles();

  private:
    void Request();
    float sinceFill_ = 0.f;
};
