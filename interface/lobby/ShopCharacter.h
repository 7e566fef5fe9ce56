#pragma once
// The character shop: a lobby screen with tabs of hats, skins and pets (the skill content is
// laid out only by a skill item's own use). A live preview figure shows hats and skins, and
// a preview pet stands beside it; page dots under the tab follow its snapping scroll view.
// Opening switches the main camera to orthographic projection; closing dresses the player's
// character in what is equipped and goes back to perspective.
#include <map>
#include <vector>

#include "core/data/DataShopSkin.h"
#include "core/ui/UICanvas.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "interface/lobby/ShopTabs.h"

class SkinChanger;

class ShopCharacter : public UICanvas {
  public:
    // The shop of the screen controller; null when there is none.
    static ShopCharacter* Current();

    // Seconds before a preview pet's first action, and between the next ones.
    static constexpr float PetActionDelay = 10.f;
    static constexpr float PetActionPeriod = 5.f;

    // The four tab contents, in TypeTabShopCharacter order.
    std::vector<engine::Ref<TabEquipmentCharacter>> listContents;
    std::vector<engine::Ref<TabTopShopCharacter>> listTabsTop;
    engine::Ref<DataShopSkin> dataShopSkin;
    // The preview figure's look.
    engine::Ref<SkinChanger> skinChanger;
    // The preview figure, shown while the shop is.
    engine::Ref<engine::GameObject> objPreview;
    // Parent of the preview pets.
    engine::Ref<engine::Transform> transPets;
    // The preview pet made for each pet id, made on first use and kept.
    std::map<int, engine::Ref<engine::GameObject>> dictObjPets;
    engine::Ref<engine::GameObject> currentPet;
    // Page dots.
    std::vector<engine::Ref<ElementTabBottom>> listObjTabBottom;
    engine::Ref<engine::GameObject> objNotEnoughtGold;
    engine::Ref<engine::ui::Button> btnClose;

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& t);

    void Show(bool _isShown, bool isHideMain) override;
    // Closes, hides the preview's weapon model, plays the button sound.
    void OnBackPressed() override;

    void Init();
    void ActiveContentTab(int idTab);
    void InitPet();
    void ChangePet(int id);
    void ReloadLayoutShopHat();
    void ReloadLayoutShopSkin();
    void ReloadLayoutShopPet();
    void ReloadLayoutShopSkill();
    void SetupTabBottom(int currentTab, int countTab);
    // Puts the notice on the item and shows it.
    void ActiveNotiNotEnoughtGold(engine::Transform* item);
    void DisableNotiNotEnoughtGold();
    void MakePetDoAction();
    void MakePetDoActionRepeating();

    // The content shown, or -1.
    int ActiveTab() const { return activeTab_; }

  private:
    void Reload(TypeTabShopCharacter tab, const std::vector<DataShop>& list);
    void SetCameraOrthographic(bool on);
    int activeTab_ = -1;
    engine::ListenerId closeListener_;
};
