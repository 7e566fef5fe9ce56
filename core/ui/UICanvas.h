#pragma once
// The base of every screen and popup: a UI object shown and hidden as a whole through Show,
// with optional callbacks after opening and before closing. There is no screen stack: going
// back is the screen's own OnBackPressed, which closes it.
//
// Opening moves the screen in front of its siblings (isAutoSetSortingLayer), activates it and
// runs ActionOpen. Closing runs ActionClose, then deactivates the object (isDisableWhenClosed),
// or destroys it (isDestroyWhenClosed), or deactivates it. Showing a screen in the state it
// is in already runs no callback; a shown screen is only brought to the front again.
//
// Popups carry a higher popupOrder than screens: brought to the front, a screen stays behind
// every sibling screen of a higher order, so a popup draws (and takes touches) above the
// lobby, the HUD and the controls whatever opens after it.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

class UICanvas : public engine::Component {
  public:
    bool isDestroyWhenClosed = false;
    bool isDisableWhenClosed = true;
    bool isAutoSetSortingLayer = true;
    // 0 for screens; popups above them (siblings that are not screens count as 0).
    int popupOrder = 0;
    // Run after opening and before closing.
    std::function<void()> ActionOpen;
    std::function<void()> ActionClose;

    bool IsShow() const { return isShow; }
    // The screen's rectangle, looked up on first use and kept.
    engine::ui::RectTransform* Rect();

    // The creation handler: empty in the base.
    void Awake() override {}
    // isHideMain is passed on by overrides; the base does not read it.
    virtual void Show(bool _isShown, bool isHideMain);
    // Closes the screen: Show(false, true).
    virtual void OnBackPressed();

    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

  protected:
    // Whether the screen counts as shown; content may mark a screen that starts shown.
    bool isShow = false;

  private:
    // In front of its siblings, behind those of a higher popupOrder.
    void BringToFront();
    engine::Ref<engine::ui::RectTransform> rect_;
};
