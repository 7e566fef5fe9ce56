#pragma once
// The event shop: a tab of NextBot faces and a tab of skins, and the custom face panel.
// Opened by UiController::OpenShopEvent (Init, then Show) from the lobby's Shop button; it
// opens on the second tab. Each tab button has its selection overlay as its second child,
// shown on the buttons of the tabs not selected.
#include <vector>

#include "core/ui/UICanvas.h"
#include "engine/ui/Button.h"
#include "interface/lobby/LoadImages.h"
#include "interface/lobby/ShopEventTab.h"

class UiShopEvent : public UICanvas {
  public:
    std::vector<engine::Ref<ShopEventTab>> tabs;
    std::vector<engine::Ref<engine::ui::Button>> btnTabs;
    engine::Ref<engine::ui::Button> btnBack;
    engine::Ref<::LoadImages> loadImages;

    // Binds the back and tab buttons.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    // Fills the shop before it opens: every tab, the face panel, then tab 1.
    void Init();
    void OnClickBtnTab(int index);
    // Closes the shop and shows the lobby again.
    void OnClickBtnBack();

  private:
    struct Binding {
        engine::Ref<engine::ui::Button> button;
        engine::ListenerId id;
    };
    std::vector<Binding> bindings_;
};
