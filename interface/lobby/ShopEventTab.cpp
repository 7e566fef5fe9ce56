/*
 * Moves a strip of shop items with a scroll bar and two arrows, and hands each item its record.
 * The bar's value, from 0 to 1, is the only scroll position kept: the arrow handlers turn it into
 * a target with ArrowTarget, ScrollTo slides the bar there, and the bar's listener shows or hides
 * the arrows. The derived tabs differ only in which list of ShopEventData they pass to InitItems.
 */
#include "interface/lobby/ShopEventTab.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

// The listeners hold a Ref to the tab, so a late event does nothing once it is gone. Their ids are
// kept for OnDestroy.
void ShopEventTab::Start() {
    engine::Ref<ShopEventTab> self = this;
    if (engine::ui::Scrollbar* bar = scrollBar.get())
        scrollListener_ = bar->onValueChanged.AddListener([self](float v) {
            if (ShopEventTab* s = self.get()) s->OnScrollBarChangeValue(v);
        });
    auto bind = [&](const engine::Ref<engine::ui::Button>& button, void (ShopEventTab::*fn)()) {
        engine::ui::Button* b = button.get();
        if (!b) return;
        bindings_.push_back({button, b->onClick.AddListener([self, fn] {
                                 if (ShopEventTab* s = self.get()) (s->*fn)();
                             })});
    };
    bind(arrowLeft, &ShopEventTab::OnClickBtnArrowLeft);
    bind(arrowRight, &ShopEventTab::OnClickBtnArrowRight);
    // The listener runs only on a change of value, so the arrows are set once here to match where
    // the bar already stands.
    if (engine::ui::Scrollbar* bar = scrollBar.get()) OnScrollBarChangeValue(bar->value());
}

void ShopEventTab::OnDestroy() {
    if (engine::ui::Scrollbar* bar = scrollBar.get()) bar->onValueChanged.RemoveListener(scrollListener_);
    for (Binding& b : bindings_)
        if (engine::ui::Button* button = b.button.get()) button->onClick.RemoveListener(b.id);
    bindings_.clear();
    // A slide still running is stopped with the tab, so it does not go on moving the bar.
    currentTween.Kill();
}

void ShopEventTab::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("shopItems", shopItems);
    r.Field("data", data);
    r.Field("scrollBar", scrollBar);
    r.Field("arrowLeft", arrowLeft);
    r.Field("arrowRight", arrowRight);
}

void ShopEventTab::RegisterMethods(engine::MethodTable& t) {
    // Init is virtual, so a call through this pointer reaches the version of the actual tab and
    // fills its items too.
    t.Add("Init", &ShopEventTab::Init);
    t.Add("OnClickBtnArrowRight", &ShopEventTab::OnClickBtnArrowRight);
    t.Add("OnClickBtnArrowLeft", &ShopEventTab::OnClickBtnArrowLeft);
}

void ShopEventTab::Init() {
    if (engine::ui::Scrollbar* bar = scrollBar.get()) bar->setValue(0);
}

// Items and records are paired by index. With 5 items and 4 records, items 0 to 3 are laid out and
// item 4 is hidden with a warning; records beyond the last item are not used.
void ShopEventTab::InitItems(const std::vector<ItemEventData>& records) {
    for (size_t i = 0; i < shopItems.size(); ++i) {
        ShopEventItem* item = shopItems[i].get();
        if (!item) continue;
        if (i >= records.size()) {
            engine::Log::Warning("ShopEventTab: ", name(), " has no record for item ", i, "; it is hidden");
            item->gameObject()->SetActive(false);
            continue;
        }
        item->Init(records[i]);
    }
}

// The ends have a margin of 0.01, since a bar seldom rests at exactly 0 or 1: 0.995 already hides
// the right arrow. Anywhere between the margins both arrows show.
void ShopEventTab::OnScrollBarChangeValue(float value) {
    if (engine::ui::Button* b = arrowLeft.get()) b->gameObject()->SetActive(value > 0.01f);
    if (engine::ui::Button* b = arrowRight.get()) b->gameObject()->SetActive(value < 0.99f);
}

// With 6 items there are 3 steps, so the bar rests at 0, 1/3, 2/3 and 1. From 1/3, at is 1.001:
// right gives floor(2.001) / 3 = 2/3, and left gives floor(0.001) / 3 = 0. From 1, right would
// give 4/3 and is clamped to 1.
float ShopEventTab::ArrowTarget(float value, int itemCount, bool right) {
    const int steps = itemCount - ItemsInView;
    // With three items or fewer everything is in view; returning here also keeps the divisions
    // below from dividing by zero.
    if (steps <= 0) return 0;
    // A bar left at an item position reads a hair off it (2/3 × 3 is not quite 2): without
    // the allowance the next press would land on the same position again.
    constexpr float kAllowance = 1e-3f;
    const float at = value * static_cast<float>(steps) + kAllowance;
    if (right) return std::min(std::floor(at + 1) / static_cast<float>(steps), 1.f);
    return std::max(std::floor(at - 1) / static_cast<float>(steps), 0.f);
}

void ShopEventTab::ScrollTo(float target) {
    engine::ui::Scrollbar* bar = scrollBar.get();
    if (!bar) return;
    // Only one slide may drive the bar. Without this, a quick second press would leave two tweens
    // setting different values in turn.
    if (currentTween.IsPlaying()) currentTween.Kill();
    engine::Ref<engine::ui::Scrollbar> ref = bar;
    currentTween = engine::tween::To<float>([ref] { return ref ? ref->value() : 0.f; },
                                            [ref](const float& v) {
                                                if (engine::ui::Scrollbar* b = ref.get()) b->setValue(v);
                                            },
                                            target, ArrowScrollTime, this);
}

// The target is worked out from where the bar is now, not from where a running slide was heading.
// With 6 items, a second press at 0.1 gives floor(1.301) / 3 = 1/3, the same target as the first.
void ShopEventTab::OnClickBtnArrowRight() {
    if (engine::ui::Scrollbar* bar = scrollBar.get())
        ScrollTo(ArrowTarget(bar->value(), static_cast<int>(shopItems.size()), true));
}

void ShopEventTab::OnClickBtnArrowLeft() {
    if (engine::ui::Scrollbar* bar = scrollBar.get())
        ScrollTo(ArrowTarget(bar->value(), static_cast<int>(shopItems.size()), false));
}

// The base call puts the strip back at its left end before the items are filled. Without shop data
// the items keep their earlier layout.
void TabNextbot::Init() {
    ShopEventTab::Init();
    if (ShopEventData* d = data.get()) InitItems(d->nextbotDatas);
}

void TabSkin::Init() {
    ShopEventTab::Init();
    if (ShopEventData* d = data.get()) InitItems(d->skinDatas);
}
