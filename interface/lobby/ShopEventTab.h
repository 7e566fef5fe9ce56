#pragma once
// A tab of the event shop: a horizontal strip of items, three in view, with arrows that move
// it by one item, snapped to item positions. The left arrow shows while the strip is not at
// its left end, the right arrow while it is not at its right end.
#include <vector>

#include "core/data/ShopEventData.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "interface/lobby/ShopEventItem.h"

class ShopEventTab : public engine::Component {
  public:
    static constexpr int ItemsInView = 3;
    static constexpr float ArrowScrollTime = 0.4f;

    std::vector<engine::Ref<ShopEventItem>> shopItems;
    engine::Ref<ShopEventData> data;
    engine::Ref<engine::ui::Scrollbar> scrollBar;
    engine::Ref<engine::ui::Button> arrowLeft;
    engine::Ref<engine::ui::Button> arrowRight;
    engine::tween::Tween currentTween;

    // Binds the scroll bar and the arrows.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Back to the left end.
    virtual void Init();
    void OnScrollBarChangeValue(float value);
    void OnClickBtnArrowRight();
    void OnClickBtnArrowLeft();

    // Where an arrow moves a bar at `value` with n items: the next item position to the
    // right or left (n − 3 positions), clamped to 0..1.
    static float ArrowTarget(float value, int itemCount, bool right);

  protected:
    // Init on every item with the record of its index; items without a record are hidden.
    void InitItems(const std::vector<ItemEventData>& records);

  private:
    void ScrollTo(float target);
    struct Binding {
        engine::Ref<engine::ui::Button> button;
        engine::ListenerId id;
    };
    std::vector<Binding> bindings_;
    engine::ListenerId scrollListener_;
};

class TabNextbot : public ShopEventTab {
  public:
    void Init() override;
};

class TabSkin : public ShopEventTab {
  public:
    void Init() override;
};
