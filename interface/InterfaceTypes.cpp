/*
 * Registers the game's interface classes by name: popups, lobby and shop screens, match displays,
 * tutorials and the outline classes. The character and world libraries register first, then the
 * classes here follow in one flat list. Each line gives the registry a class as template argument
 * and a string to know it by, and nothing links the two but that line. A new interface class
 * therefore needs both an include that declares it and an entry below.
 */
#include "interface/InterfaceTypes.h"

#include "characters/CharactersTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "interface/PopupNoInternet.h"
#include "interface/UiController.h"
#include "interface/endgame/PopupRewardEndGame.h"
#include "interface/endgame/PopupShowRewards.h"
#include "interface/endgame/UiLose.h"
#include "interface/endgame/UiWin.h"
#include "interface/lobby/DailyGiftUI.h"
#include "interface/lobby/ItemSkinShop.h"
#include "interface/lobby/LoadImages.h"
#include "interface/lobby/LuckyWheel.h"
#include "interface/lobby/PopupChestKey.h"
#include "interface/lobby/PopupRateGame.h"
#include "interface/lobby/ShopCharacter.h"
#include "interface/lobby/ShopEventItem.h"
#include "interface/lobby/ShopEventTab.h"
#include "interface/lobby/ShopTabs.h"
#include "interface/lobby/SkinCharacter.h"
#include "interface/lobby/UISetting.h"
#include "interface/lobby/UIUpgrade.h"
#include "interface/lobby/UiMainLobby.h"
#include "interface/lobby/UiShopEvent.h"
#include "interface/lobby/UiTop.h"
#include "interface/match/BonusText.h"
#include "interface/match/EyeBonus.h"
#include "interface/match/ForceBar.h"
#include "interface/match/InvisibleBonusUI.h"
#include "interface/match/PlayerHUD.h"
#include "interface/match/PopupChangeRole.h"
#include "interface/match/PopupChooseRole.h"
#include "interface/match/ReloadGun.h"
#include "interface/match/RoleChooserItem.h"
#include "interface/match/StealthUI.h"
#include "interface/match/UILevelInfo.h"
#include "interface/match/UIPauseGame.h"
#include "interface/match/UITracker.h"
#include "interface/match/UiLeaderBoardIngame.h"
#include "interface/match/UiShowRole.h"
#include "interface/match/UiTimeCountdown.h"
#include "interface/match/WeaponBonusUI.h"
#include "interface/outline/IgnoreOutline.h"
#include "interface/outline/OutlineBehaviour.h"
#include "interface/outline/OutlineFeature.h"
#include "interface/outline/OutlineResources.h"
#include "interface/outline/OutlineSettingsObject.h"
#include "interface/tutorials/BabyTuts.h"
#include "interface/tutorials/JumpTuts.h"
#include "interface/tutorials/MoveTuts.h"
#include "interface/tutorials/StartTuts.h"
#include "interface/tutorials/TutHand.h"
#include "interface/tutorials/Tutorial_HowToKill.h"
#include "interface/tutorials/UITutorials.h"
#include "world/WorldTypes.h"

void RegisterInterfaceTypes() {
    RegisterCharactersTypes();
    RegisterWorldTypes();
    // The string is typed by hand and the compiler does not compare it with the class, so a slip
    // such as "PopupNoInternt" would still build and register the class under the wrong name. When
    // a class is renamed, its string stays as it was until it is edited too.
    engine::TypeRegistry::Register<PopupNoInternet>("PopupNoInternet");
    engine::TypeRegistry::Register<EyeBonus>("EyeBonus");
    engine::TypeRegistry::Register<InvisibleBonusUI>("InvisibleBonusUI");
    engine::TypeRegistry::Register<StealthUI>("StealthUI");
    engine::TypeRegistry::Register<WeaponBonusUI>("WeaponBonusUI");
    engine::TypeRegistry::Register<UiController>("UiController");
    engine::TypeRegistry::Register<PopupRewardEndGame>("PopupRewardEndGame");
    engine::TypeRegistry::Register<PopupShowRewards>("PopupShowRewards");
    engine::TypeRegistry::Register<UiLose>("UiLose");
    engine::TypeRegistry::Register<UiWin>("UiWin");
    engine::TypeRegistry::Register<LuckyWheel>("LuckyWheel");
    // This class and the two after it have no header of their own name above; they are declared by
    // one of the other includes. Before removing an include that looks unused, check which of the
    // classes below it brings in.
    engine::TypeRegistry::Register<RewardLuckyWheel>("RewardLuckyWheel");
    engine::TypeRegistry::Register<ItemFreeReward>("ItemFreeReward");
    engine::TypeRegistry::Register<ItemChest>("ItemChest");
    engine::TypeRegistry::Register<PopupChestKey>("PopupChestKey");
    engine::TypeRegistry::Register<PopupRateGame>("PopupRateGame");
    engine::TypeRegistry::Register<ShopCharacter>("ShopCharacter");
    // From here to ItemSkill the entries are the character shop's parts, registered one by one
    // beside ShopCharacter. Registering a screen does not register the classes it works with, so a
    // new tab or item class needs its own line.
    engine::TypeRegistry::Register<TabTopShopCharacter>("TabTopShopCharacter");
    engine::TypeRegistry::Register<ElementTabBottom>("ElementTabBottom");
    engine::TypeRegistry::Register<TabHat>("TabHat");
    engine::TypeRegistry::Register<TabContentSkin>("TabContentSkin");
    engine::TypeRegistry::Register<TabContentPet>("TabContentPet");
    engine::TypeRegistry::Register<TabContentSkill>("TabContentSkill");
    engine::TypeRegistry::Register<ItemHat>("ItemHat");
    engine::TypeRegistry::Register<ItemSkin>("ItemSkin");
    engine::TypeRegistry::Register<ItemPet>("ItemPet");
    engine::TypeRegistry::Register<ItemSkill>("ItemSkill");
    engine::TypeRegistry::Register<SkinCharacter>("SkinCharacter");
    // The names mix "UI" and "Ui", as in UISetting here and UiMainLobby two lines on. Each string
    // repeats the spelling of its class exactly, so copy the case from the class and do not even
    // it out.
    engine::TypeRegistry::Register<UISetting>("UISetting");
    engine::TypeRegistry::Register<UIUpgrade>("UIUpgrade");
    engine::TypeRegistry::Register<UiMainLobby>("UiMainLobby");
    engine::TypeRegistry::Register<UiShopEvent>("UiShopEvent");
    engine::TypeRegistry::Register<UIUpgradeItem>("UIUpgradeItem");
    engine::TypeRegistry::Register<DailyGiftUI>("DailyGiftUI");
    engine::TypeRegistry::Register<ShopEventTab>("ShopEventTab");
    // TabNextbot and TabSkin are separate types from the TabContent classes above, and
    // ShopEventSkinItem is separate from ItemSkin. The names are close enough to swap by accident,
    // and a swapped pair would still compile, with each class registered under the other's name.
    engine::TypeRegistry::Register<TabNextbot>("TabNextbot");
    engine::TypeRegistry::Register<TabSkin>("TabSkin");
    engine::TypeRegistry::Register<ShopEventItem>("ShopEventItem");
    engine::TypeRegistry::Register<ShopEventNextbotItem>("ShopEventNextbotItem");
    engine::TypeRegistry::Register<ShopEventSkinItem>("ShopEventSkinItem");
    engine::TypeRegistry::Register<LoadImages>("LoadImages");
    engine::TypeRegistry::Register<UiTop>("UiTop");
    engine::TypeRegistry::Register<ForceBar>("ForceBar");
    engine::TypeRegistry::Register<PlayerHUD>("PlayerHUD");
    engine::TypeRegistry::Register<PopupChangeRole>("PopupChangeRole");
    engine::TypeRegistry::Register<PopupChooseRole>("PopupChooseRole");
    engine::TypeRegistry::Register<RoleChooserItem>("RoleChooserItem");
    engine::TypeRegistry::Register<ReloadGun>("ReloadGun");
    engine::TypeRegistry::Register<UILevelInfo>("UILevelInfo");
    engine::TypeRegistry::Register<UIPauseGame>("UIPauseGame");
    engine::TypeRegistry::Register<UITracker>("UITracker");
    engine::TypeRegistry::Register<UiLeaderBoardIngame>("UiLeaderBoardIngame");
    engine::TypeRegistry::Register<UiShowRole>("UiShowRole");
    engine::TypeRegistry::Register<UITutorials>("UITutorials");
    engine::TypeRegistry::Register<StartTuts>("StartTuts");
    engine::TypeRegistry::Register<MoveTuts>("MoveTuts");
    engine::TypeRegistry::Register<JumpTuts>("JumpTuts");
    engine::TypeRegistry::Register<BabyTuts>("BabyTuts");
    // The underscore belongs to the class name, and the string keeps it.
    engine::TypeRegistry::Register<Tutorial_HowToKill>("Tutorial_HowToKill");
    engine::TypeRegistry::Register<TutHand>("TutHand");
    engine::TypeRegistry::Register<BonusText>("BonusText");
    engine::TypeRegistry::Register<UiTimeCountdown>("UiTimeCountdown");
    // The outline classes live in Plugins::Outline but are registered without that prefix, so
    // Plugins::Outline::IgnoreOutline is plain "IgnoreOutline". They share one set of names with
    // the global classes above, and a new class must not reuse one of these short names even if
    // its namespace differs.
    engine::TypeRegistry::Register<Plugins::Outline::IgnoreOutline>("IgnoreOutline");
    engine::TypeRegistry::Register<Plugins::Outline::OutlineBehaviour>("OutlineBehaviour");
    engine::TypeRegistry::Register<Plugins::Outline::OutlineFeature>("OutlineFeature");
    engine::TypeRegistry::Register<Plugins::Outline::OutlineResources>("OutlineResources");
    engine::TypeRegistry::Register<Plugins::Outline::OutlineSettingsObject>("OutlineSettingsObject");
}
