#pragma once
// The stat upgrades of the lobby: one row per stat, each raising the stat's level for gold,
// or for a rewarded video when the gold is short. Which rows show depends on the displayed
// level: none on levels 1 and 2, two drawn from a bag of rows 0-3 on levels 3 to 6 (every
// visit takes the next two of the bag, so rows come round before any repeats), all from 7 on.
// The bag draws from a sequence of its own (seeded from the wall clock when the panel is
// made), so lobby visits never shift the match's random draws.
#include <cstdint>
#include <vector>

#include "core/data/Stats.h"
#include "core/ui/UICanvas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIUpgrade;

class UIUpgradeItem : public engine::Component {
  public:
    Stats::Type statsType = Stats::Type::Speed;
    std::string spriteEnable;
    std::string spriteDisable;
    engine::Ref<engine::ParticleSystem> upgradeFX;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Button> btnWatchVideo;
    engine::Ref<engine::ui::Button> btnAction;
    engine::Ref<engine::ui::Text> txtPrice;
    engine::Ref<engine::ui::Text> txtLevel;
    // The first-upgrade hint.
    engine::Ref<engine::GameObject> Outline;
    engine::Ref<engine::GameObject> hand;
    // The shared stats (IGame::Stats), read again by every Init.
    Stats stats;
    int coinInitial = 50;
    int coinIncrease = 50;
    int currentPrice = 0;
    bool isInit = false;
    engine::Ref<::UIUpgrade> UIUpgrade;

    // Takes the prices from the game manager, binds the buttons, Init.
    void Start() override;
    // Init again on each later activation.
    void OnEnable() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // The level label ("LV{level + 1}"), the price (coinInitial + level × coinIncrease) and
    // which button shows: gold when it is enough, else the video.
    void Init();
    bool CanBuy() const;
    // Nothing without the gold; else spends the price and upgrades.
    void UpgradeByGold();
    // A rewarded video that upgrades when it pays (while the row still shows).
    void WatchVideo();
    void Upgrade();
    void EnableTuts(bool enable);

    // The stat's name in placements and labels ("HP").
    static std::string_view TypeName(Stats::Type type);

  private:
    engine::ListenerId actionListener_;
    engine::ListenerId videoListener_;
};

class UIUpgrade : public UICanvas {
  public:
    // One row per stat; the first four take part in the early-level draw.
    std::vector<engine::Ref<UIUpgradeItem>> items;
    // The rows still to be offered at levels 3 to 6.
    std::vector<int> excludeTypes;

    // Levels below this offer nothing; up to LastDrawLevel two rows are drawn.
    static constexpr int FirstUpgradeLevel = 3;
    static constexpr int LastDrawLevel = 6;
    static constexpr int DrawnRows = 2;

    // Gives every row its panel; fills the bag.
    void Awake() override;
    // Picks the rows to show.
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    void HideAllItems();
    void InitAll();
    // The rows shown for a displayed level (what OnEnable does).
    void ShowRowsFor(int displayLevel);

  private:
    void RefillBag();
    int DrawSlot(int count);
    uint64_t bagState_ = 0x9E3779B97F4A7C15ull;
};
