/*
 * Runs the upgrade rows and decides which of them a lobby visit offers. A row derives its label,
 * price and visible button from the shared stats and the player's gold. Gold and video both end in
 * Upgrade, which raises the shared stat and then has the panel recompute every row. The panel
 * hands itself to the rows in Awake and chooses the visible ones in OnEnable, drawing from a bag
 * that carries over between visits.
 */
#include "interface/lobby/UIUpgrade.h"
#include "core/ui/ScreenParts.h"

#include <stdexcept>

#include "core/data/PlayerDataManager.h"
#include "core/data/Profile.h"
#include "core/hub/IGame.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PopupDialogCanvas.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/WallClock.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"

namespace {
using screenparts::ButtonSound;
using screenparts::SetShown;
using TovaskTeam::Sdk::Services::Ads::AdManager;
using TovaskTeam::Sdk::Services::Ads::AdPlacement;
using TovaskTeam::Sdk::Services::Ads::RewardAdStatus;

}  // namespace

// ---- a row ----

std::string_view UIUpgradeItem::TypeName(Stats::Type type) {
    // The name also becomes part of the placement passed along with a gold payment or a video
    // request; a value outside the enum yields "?".
    switch (type) {
        case Stats::Type::Speed:
            return "Speed";
        case Stats::Type::AtkSpeed:
            return "AtkSpeed";
        case Stats::Type::HP:
            return "HP";
        case Stats::Type::Damage:
            return "Damage";
        case Stats::Type::Armor:
            return "Armor";
    }
    return "?";
}

void UIUpgradeItem::Start() {
    // The game manager's prices replace those from the content; without a manager the row keeps
    // what it has.
    if (IGame* gm = IGame::Instance()) {
        coinInitial = gm->CoinInitial();
        coinIncrease = gm->CoinIncrease();
    }
    engine::Ref<UIUpgradeItem> self = this;
    if (engine::ui::Button* b = btnAction.get())
        actionListener_ = b->onClick.AddListener([self] {
            if (UIUpgradeItem* s = self.get()) s->UpgradeByGold();
            ButtonSound();
        });
    if (engine::ui::Button* b = btnWatchVideo.get())
        videoListener_ = b->onClick.AddListener([self] {
            if (UIUpgradeItem* s = self.get()) s->WatchVideo();
            ButtonSound();
        });
    isInit = true;
    Init();
}

void UIUpgradeItem::OnEnable() {
    // Before Start the prices and listeners are not in place, so the first setup is left to Start.
    if (isInit) Init();
}

void UIUpgradeItem::OnDestroy() {
    if (engine::ui::Button* b = btnAction.get()) b->onClick.RemoveListener(actionListener_);
    if (engine::ui::Button* b = btnWatchVideo.get()) b->onClick.RemoveListener(videoListener_);
}

void UIUpgradeItem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("statsType", statsType);
    r.Field("spriteEnable", spriteEnable);
    r.Field("spriteDisable", spriteDisable);
    r.Field("upgradeFX", upgradeFX);
    r.Field("imgIcon", imgIcon);
    r.Field("btnWatchVideo", btnWatchVideo);
    r.Field("btnAction", btnAction);
    r.Field("txtPrice", txtPrice);
    r.Field("txtLevel", txtLevel);
    r.Field("Outline", Outline);
    r.Field("hand", hand);
    r.Field("coinInitial", coinInitial);
    r.Field("coinIncrease", coinIncrease);
}

void UIUpgradeItem::RegisterMethods(engine::MethodTable& t) {
    t.Add("UpgradeByGold", &UIUpgradeItem::UpgradeByGold);
    t.Add("WatchVideo", &UIUpgradeItem::WatchVideo);
    t.Add("Init", &UIUpgradeItem::Init);
}

void UIUpgradeItem::Init() {
    // This is a copy, so it goes stale as soon as the shared stats change; Upgrade therefore leads
    // back here.
    stats = IGame::Stats;
    int level = 0;
    try {
        // An unknown stat type is logged and treated as level 0, so the row shows "LV1" at the
        // initial price.
        level = stats.GetStat(statsType);
    } catch (const std::out_of_range&) {
        engine::Log::Warning("UIUpgradeItem: stat type ", static_cast<int>(statsType), " is not a stat");
    }
    // Init can only take the hint away: one upgrade is enough to end it.
    if (level >= 1) EnableTuts(false);
    if (engine::ui::Text* t = txtLevel.get()) t->setText("LV" + std::to_string(level + 1));
    // With 50 and 50, level 3 costs 50 + 3 × 50 = 200 and is labelled "LV4". This must be set
    // before CanBuy, which compares the gold with it.
    currentPrice = coinInitial + level * coinIncrease;
    if (engine::ui::Text* t = txtPrice.get()) t->setText(std::to_string(currentPrice));
    const bool canBuy = CanBuy();
    SetShown(btnAction.get(), canBuy);
    SetShown(txtPrice.get(), canBuy);
    SetShown(btnWatchVideo.get(), !canBuy);
}

bool UIUpgradeItem::CanBuy() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Gold equal to the price is enough. Without player data the answer is no, which brings up the
    // video button.
    return data && data->GetGold() >= currentPrice;
}

void UIUpgradeItem::UpgradeByGold() {
    // Checked again at the click, as the gold may have changed since Init chose the button.
    if (!CanBuy()) return;
    IGame* gm = IGame::Instance();
    // Leaves before anything is spent or upgraded if there is no profile to charge.
    if (!gm || !gm->GetProfile()) return;
    gm->GetProfile()->AddGold(-currentPrice, AdPlacement::Upgrade(TypeName(statsType)));
    Upgrade();
}

void UIUpgradeItem::WatchVideo() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    engine::Ref<UIUpgradeItem> self = this;
    // The reward arrives through the callback, by which time the row may be gone or hidden, hence
    // the Ref and the activity check. The returned status serves only to choose a dialog.
    RewardAdStatus status = ads->ShowAdsReward(
        [self](int amount) {
            UIUpgradeItem* row = self.get();
            if (amount > 0 && row && row->gameObject()->activeInHierarchy()) row->Upgrade();
        },
        AdPlacement::Upgrade(TypeName(statsType)), true);
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) {
        if (status == RewardAdStatus::NoInternet) dialog->Show(PopupDialogCanvas::NoInternet);
        if (status == RewardAdStatus::NoVideoNoInterstitialReward) dialog->Show(PopupDialogCanvas::NoVideo);
    }
}

void UIUpgradeItem::Upgrade() {
    try {
        // Raises the shared stats, not this row's copy. An unknown type returns before the effect
        // and the refresh.
        IGame::Stats.Upgrade(statsType);
    } catch (const std::out_of_range&) {
        engine::Log::Warning("UIUpgradeItem: stat type ", static_cast<int>(statsType), " is not a stat");
        return;
    }
    if (engine::ParticleSystem* fx = upgradeFX.get()) {
        // Particles of an earlier upgrade are cleared so that quick upgrades each start the effect
        // anew.
        fx->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        fx->Clear();
        fx->Play();
    }
    // All rows are refreshed because spent gold can turn another row's gold button into a video
    // button. The leading :: is needed since the member UIUpgrade hides the class name.
    if (::UIUpgrade* panel = UIUpgrade.get())
        panel->InitAll();
    else
        Init();
}

void UIUpgradeItem::EnableTuts(bool enable) {
    if (engine::GameObject* o = Outline.get()) o->SetActive(enable);
    if (engine::GameObject* o = hand.get()) o->SetActive(enable);
}

// ---- the panel ----

void UIUpgrade::Awake() {
    for (auto& item : items)
        if (UIUpgradeItem* row = item.get()) row->UIUpgrade = this;
    RefillBag();
    bagState_ ^= static_cast<uint64_t>(engine::WallClock::NowLocalSeconds()) * 0xBF58476D1CE4E5B9ull;
    // Zero is a fixed point of the xorshift steps: the state would stay 0 and every draw would
    // give slot 0.
    if (bagState_ == 0) bagState_ = 1;
}

int UIUpgrade::DrawSlot(int count) {
    // xorshift64*
    bagState_ ^= bagState_ >> 12;
    bagState_ ^= bagState_ << 25;
    bagState_ ^= bagState_ >> 27;
    // The product is only the output; the state kept for the next draw is the value before it.
    const uint64_t r = bagState_ * 0x2545F4914F6CDD1Dull;
    // The shift leaves 31 bits, so the number fits a non-negative int before the remainder. For
    // example, 7 with count 3 gives slot 1.
    return count <= 0 ? 0 : static_cast<int>((r >> 33) % static_cast<uint64_t>(count));
}

void UIUpgrade::RefillBag() {
    // Despite its name, the list holds the rows still available, not the excluded ones.
    excludeTypes = {0, 1, 2, 3};
}

void UIUpgrade::OnEnable() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    ShowRowsFor(data ? data->GetDataLevel().displayLevel : 1);
}

void UIUpgrade::ShowRowsFor(int displayLevel) {
    // Clears what the last visit showed, so the rows chosen below are the only ones visible.
    HideAllItems();
    if (displayLevel < FirstUpgradeLevel) return;
    if (displayLevel <= LastDrawLevel) {
        std::string offered;
        for (int draw = 0; draw < DrawnRows; ++draw) {
            // A full bag of four lasts two visits of two draws, so a refill falls between visits
            // and one visit does not offer a row twice.
            if (excludeTypes.empty()) RefillBag();
            const int slot = DrawSlot(static_cast<int>(excludeTypes.size()));
            const int index = excludeTypes[static_cast<size_t>(slot)];
            // From {0, 1, 2, 3}, slot 2 offers row 2 and leaves {0, 1, 3}; slot 0 then offers row
            // 0 and leaves {1, 3} for the next visit.
            excludeTypes.erase(excludeTypes.begin() + slot);
            offered += " " + std::to_string(index);
            // A drawn index without a row is used up but shows nothing.
            if (index < static_cast<int>(items.size()))
                if (UIUpgradeItem* row = items[static_cast<size_t>(index)].get())
                    row->gameObject()->SetActive(true);
        }
        engine::Log::Info("UIUpgrade: rows offered at level ", displayLevel, ":", offered);
        return;
    }
    for (auto& item : items) {
        UIUpgradeItem* row = item.get();
        if (!row) continue;
        row->gameObject()->SetActive(true);
        // The hint is switched off here for every row; the draw above leaves it as it was.
        row->EnableTuts(false);
    }
}

void UIUpgrade::HideAllItems() {
    for (auto& item : items)
        if (UIUpgradeItem* row = item.get()) row->gameObject()->SetActive(false);
}

void UIUpgrade::InitAll() {
    for (auto& item : items)
        if (UIUpgradeItem* row = item.get()) row->Init();
}

void UIUpgrade::Reflect(engine::Reflector& r) {
    UICanvas::Reflect(r);
    r.Field("items", items);
    r.Field("excludeTypes", excludeTypes);
}

void UIUpgrade::RegisterMethods(engine::MethodTable& t) {
    UICanvas::RegisterMethods(t);
    t.Add("HideAllItems", &UIUpgrade::HideAllItems);
    t.Add("InitAll", &UIUpgrade::InitAll);
}
