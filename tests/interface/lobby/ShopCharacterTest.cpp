// The character shop on the game's own master scene, opened and used by finger taps: buying
// with gold, using and wearing, the not-enough-gold notice, unlocking by videos and the
// video's failures, the page dots, and the spin button's way to the wheel.
#include <gtest/gtest.h>

#include <string>

#include "characters/Character.h"
#include "characters/SkinChanger.h"
#include "core/match/CharactersContainer.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "interface/lobby/ItemSkinShop.h"
#include "interface/lobby/ShopCharacter.h"
#include "tests/interface/lobby/LobbyScreensSupport.h"

namespace {

using engine::PlayerPrefs;

constexpr const char* kShop = "UiController/ShopCharacter/Panel/";
// Page and item both count from 0 and the path ends in a slash, ready for a button's name:
// Item("ContentSkin", 0, 1) + "BtnCoin" gives
// UiController/ShopCharacter/Panel/ContentSkin/Scroll/Content/Page0/Item1/BtnCoin.
std::string Item(const char* content, int page, int item) {
    return std::string(kShop) + content + "/Scroll/Content/Page" + std::to_string(page) + "/Item" +
           std::to_string(item) + "/";
}

class ShopCharacterTest : public lobbytest::LobbyScreensTest {
  protected:
    void OpenShop() {
        Tap("UiController/UiMainLobby/BtnSkin");
        ASSERT_TRUE(ui->ShopCharater && ui->ShopCharater->IsShow());
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* g = engine::ui::FindPath(path);
        engine::ui::Text* t = g ? g->GetComponentInChildren<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Also false when there is no main camera, so a true result proves that there is one.
    bool Orthographic() const { return engine::Camera::main() && engine::Camera::main()->orthographic; }
};

TEST_F(ShopCharacterTest, ASkinBoughtWithAllTheGoldIsUsedAndWornAfterClosing) {
    // Exactly the price of skin 1, which checks that gold equal to the price is enough. It is
    // stored before the lobby opens, so the screens start out with it.
    PlayerPrefs::SetInt("GOLD", 300);
    OpenLobby();
    // The projection is read before, during and after the shop, since opening it turns the main
    // camera orthographic and closing it has to turn it back.
    ASSERT_FALSE(Orthographic());
    OpenShop();
    EXPECT_TRUE(Orthographic());
    EXPECT_FALSE(ui->UiMainLobby->IsShow()) << "the lobby steps aside while the shop is open";
    ASSERT_TRUE(ui->ShopCharater->objPreview && ui->ShopCharater->objPreview->activeSelf());

    Tap(std::string(kShop) + "TabSkins");
    const std::string skin1 = Item("ContentSkin", 0, 1);
    EXPECT_EQ(TextAt(skin1 + "BtnCoin"), "300");
    EXPECT_TRUE(Shown(Item("ContentSkin", 0, 0) + "BtnRemove")) << "skin 0 is owned and worn";
    Tap(skin1 + "BtnCoin");
    // The fallback of -1 differs from the expected 0, so a key that was never written cannot pass
    // for gold that was spent.
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinSKIN1", 0), 1);
    EXPECT_FALSE(Shown(skin1 + "BtnCoin"));
    ASSERT_TRUE(Shown(skin1 + "BtnUse")) << "bought is not equipped";

    Tap(skin1 + "BtnUse");
    // The fallback of -5 is neither the id of a skin nor the -1 that the hat key holds once a hat
    // is taken off, so only a stored 1 passes.
    EXPECT_EQ(PlayerPrefs::GetInt("DataEquipSkinSKIN", -5), 1);
    EXPECT_TRUE(Shown(skin1 + "BtnRemove"));
    EXPECT_TRUE(Shown(Item("ContentSkin", 0, 0) + "BtnUse")) << "the whole tab refreshed";
    // The preview wears the skin while the shop is still open; the player in the match is looked
    // at only after closing, further down.
    EXPECT_EQ(ui->ShopCharater->skinChanger->GetSkin(), Skin::Leenk1);

    Tap(std::string(kShop) + "BtnClose");
    EXPECT_FALSE(ui->ShopCharater->IsShow());
    EXPECT_FALSE(Orthographic());
    EXPECT_TRUE(ui->UiMainLobby->IsShow());
    Character* player = gm->CharacterPool()->GetCharacter(true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<SkinChanger>()->GetSkin(), Skin::Leenk1);
}

TEST_F(ShopCharacterTest, UsingAHatDressesThePlayerAndThePreviewAndFreesTheHatBefore) {
    // Pays for hat 0 and hat 2 together, which is why the gold must be 0 after the second
    // purchase.
    PlayerPrefs::SetInt("GOLD", 800);
    OpenLobby();
    OpenShop();
    const std::string hat0 = Item("ContentHat", 0, 0), hat2 = Item("ContentHat", 0, 2);
    Tap(hat0 + "BtnCoin");
    // Hat 0 can be taken off right after it is bought, with no press on BtnUse before. Taking it
    // off stores -1 and not 0, since 0 is itself the id of a hat. The later press on BtnUse is
    // then a real change from nothing worn to hat 0.
    Tap(hat0 + "BtnRemove");
    EXPECT_EQ(PlayerPrefs::GetInt("DataEquipSkinHAT", 0), -1);
    ASSERT_TRUE(Shown(hat0 + "BtnUse"));
    Tap(hat0 + "BtnUse");
    Tap(hat2 + "BtnCoin");
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), 0);
    Tap(hat2 + "BtnUse");
    EXPECT_EQ(PlayerPrefs::GetInt("DataEquipSkinHAT", 0), 2);
    EXPECT_TRUE(Shown(hat2 + "BtnRemove"));
    EXPECT_TRUE(Shown(hat0 + "BtnUse")) << "the hat worn before is offered again";
    EXPECT_EQ(ui->ShopCharater->skinChanger->idHat, 2);
    Character* player = gm->CharacterPool()->GetCharacter(true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<SkinChanger>()->idHat, 2) << "the player is dressed at once";
}

TEST_F(ShopCharacterTest, TooLittleGoldShowsTheNoticeOnTheItemAndSpendsNothing) {
    // One below the price of 300, the closest amount that must be refused.
    PlayerPrefs::SetInt("GOLD", 299);
    OpenLobby();
    OpenShop();
    Tap(std::string(kShop) + "TabSkins");
    const std::string skin1 = Item("ContentSkin", 0, 1);
    Tap(skin1 + "BtnCoin");
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), 299);
    EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinSKIN1", 0), 0);
    EXPECT_TRUE(Shown(skin1 + "BtnCoin"));
    ASSERT_TRUE(Shown(skin1 + "NotEnoughGold")) << "the notice sits on the item pressed";
    Tap(skin1 + "NotEnoughGold");
    EXPECT_FALSE(Shown(skin1 + "NotEnoughGold"));
    // Gold that went below the price after the buttons were laid out counts at the press.
    PlayerPrefs::SetInt("GOLD", 300);
    // The 300 above was written straight to the store, not earned through the shop. The purchase
    // goes through all the same, so the press works from the stored gold and not from the refusal
    // before it.
    Tap(skin1 + "BtnCoin");
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), 0);
    PlayerPrefs::SetInt("GOLD", 100);
    Tap(std::string(kShop) + "TabHats");
    Tap(Item("ContentHat", 0, 0) + "BtnCoin");
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", -1), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinHAT0", 0), 0);
}

TEST_F(ShopCharacterTest, AGoldOrVideoSkinOffersBothAndUnlocksOnTheThirdPaidVideo) {
    OpenLobby();
    OpenShop();
    Tap(std::string(kShop) + "TabSkins");
    const std::string skin5 = Item("ContentSkin", 0, 5);
    EXPECT_TRUE(Shown(skin5 + "BtnCoin"));
    ASSERT_TRUE(Shown(skin5 + "BtnVideo"));
    EXPECT_EQ(TextAt(skin5 + "BtnVideo"), "Get 0/3");
    for (int i = 1; i <= 3; ++i) {
        // The rewarded unit is made ready again before each press, so each round has a video to
        // show and no round ends in the dialog of a failed request.
        network->SetReady(AdUnit::Rewarded, true);
        Tap(skin5 + "BtnVideo");
        WatchVideo();
        EXPECT_EQ(PlayerPrefs::GetInt("DataNumberWatchVideoSKIN5", 0), i);
        // The label counts Get 1/3 and Get 2/3. At the third video the skin is unlocked and its
        // video button is hidden, so there is no label left to compare.
        if (i < 3) {
            EXPECT_EQ(TextAt(skin5 + "BtnVideo"), "Get " + std::to_string(i) + "/3");
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinSKIN5", 0), 1);
    EXPECT_TRUE(Shown(skin5 + "BtnUse"));
    EXPECT_FALSE(Shown(skin5 + "BtnVideo"));
    EXPECT_EQ(PlayerPrefs::GetInt("DataEquipSkinSKIN", 0), 0) << "unlocking never equips";
}

TEST_F(ShopCharacterTest, AVideoThatCannotBeShownTellsWhyAndChangesNothing) {
    struct Case {
        const char* name;
        bool online;
        double silentFor;  // seconds with no dialog yet
        const char* dialog;
    };
    // The request keeps trying for two seconds when there is nothing to show, so no dialog may
    // appear by 1.9 s. Being offline is answered at once, so that row has no silent time.
    const Case cases[] = {{"no fill", true, 1.9, "No Video!"}, {"offline", false, 0, "No Internet!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        OpenLobby(c.online);
        // A fatal failure inside OpenLobby ends only that helper. Without this return the row
        // would go on with screens that never opened.
        if (HasFatalFailure()) return;
        network->SetReady(AdUnit::Rewarded, false);
        // The interstitial is empty as well, so nothing else can be shown in place of the video.
        network->SetReady(AdUnit::Interstitial, false);
        OpenShop();
        Tap(std::string(kShop) + "TabSkins");
        const std::string skin5 = Item("ContentSkin", 0, 5);
        engine::ui::ScreenPointOf(skin5 + "BtnVideo");
        engine::Vec2 at;
        std::string problem;
        ASSERT_TRUE(engine::ui::CheckPointerTap(skin5 + "BtnVideo", at, problem)) << problem;
        // The finger is driven by hand here so that the test itself counts the frames after the
        // touch, on which the timing below rests. Down and up are injected together, before the
        // next step.
        const int finger = engine::Input::AcquireFingerId();
        engine::Input::InjectTouchDown(finger, at);
        engine::Input::InjectTouchUp(finger, at);
        Step(2);
        if (c.silentFor > 0) {
            // The two frames stepped after the touch have already used 2/60 s, so 1.9 - 0.033 =
            // 1.867 s remain to reach 1.9 s. The next 0.2 s go to 2.1 s, just past the two seconds
            // of retrying.
            StepSeconds(c.silentFor - 2.0 / 60);
            EXPECT_EQ(Dialog(), "");
            StepSeconds(0.2);
        }
        EXPECT_EQ(Dialog(), c.dialog);
        EXPECT_EQ(PlayerPrefs::GetInt("DataNumberWatchVideoSKIN5", 0), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinSKIN5", 0), 0);
        EXPECT_TRUE(Shown(skin5 + "BtnVideo"));
    }
}

TEST_F(ShopCharacterTest, TheWornPetStandsBesideThePreviewAndActsFromTenSecondsOnEveryFive) {
    // The pet is stored as worn before the lobby opens, so the shop has to bring it out by itself,
    // with no press on a pet item.
    PlayerPrefs::SetInt("DataEquipSkinPET", 3);
    OpenLobby();
    OpenShop();
    ShopCharacter* shop = ui->ShopCharater.get();
    ASSERT_TRUE(shop->currentPet && shop->currentPet->activeInHierarchy());
    ASSERT_EQ(shop->dictObjPets.count(3), 1u);
    engine::Animator* animator = shop->currentPet->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    auto acting = [&] { return animator->GetCurrentAnimatorStateInfo().IsName("Action"); };
    // Steps frame by frame, at most seconds x 60 times, and stops as soon as the condition holds:
    // 0.5 s allows 30 frames. The condition is read once more at the end, so one met by the last
    // frame still counts.
    auto until = [&](auto done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
            Step();
        return done();
    };
    const engine::Vec3 at = shop->currentPet->transform()->position();
    // 9.8 s pass without an action, then up to 0.5 s more are allowed, so the first one has to
    // fall between 9.8 and 10.3 s from here.
    StepSeconds(9.8);
    EXPECT_FALSE(acting());
    EXPECT_TRUE(until(acting, 0.5)) << "the first action at 10 s";
    // The running action must end before the next is waited for, or the same action would be taken
    // for the second one.
    EXPECT_TRUE(until([&] { return !acting(); }, 4.4));
    EXPECT_TRUE(until(acting, 5.0)) << "then every 5 s";
    EXPECT_LT(glm::distance(shop->currentPet->transform()->position(), at), 0.01f) << "it follows nobody";
}

TEST_F(ShopCharacterTest, PageDotsFollowTheScrolledPage) {
    OpenLobby();
    OpenShop();
    ShopCharacter* shop = ui->ShopCharater.get();
    auto dot = [&](int i) { return shop->listObjTabBottom[static_cast<size_t>(i)].get(); };
    // A dot shows the current page by its picture: the first sprite of its list stands for the
    // current page, whatever other sprite it has for the rest.
    auto active = [&](int i) { return dot(i)->imgIcon->sprite == dot(i)->listSprTab[0]; };
    ASSERT_EQ(shop->listObjTabBottom.size(), 4u);
    // Hats: two pages.
    EXPECT_TRUE(dot(0)->gameObject()->activeSelf() && dot(1)->gameObject()->activeSelf());
    // The screen has four dots for all its tabs, and those beyond the page count of the open tab
    // are switched off.
    EXPECT_FALSE(dot(2)->gameObject()->activeSelf() || dot(3)->gameObject()->activeSelf());
    EXPECT_TRUE(active(0));
    EXPECT_FALSE(active(1));
    TabEquipmentCharacter* hats = shop->listContents[0].get();
    hats->scrollViewController->GoToPage(1);
    // Gives the scroll time to arrive, as the index and the dots are expected to follow the page
    // reached.
    StepSeconds(0.5);
    EXPECT_EQ(hats->currentIndex, 1);
    EXPECT_TRUE(active(1));
    EXPECT_FALSE(active(0));
    // The page already current changes nothing.
    dot(1)->Setup(false);
    // Dot 1 was switched to the wrong picture on purpose just above. Page 1 is already current, so
    // ChangeTab(1) must leave that picture alone; if it redrew the dots, dot 1 would look active
    // again.
    hats->ChangeTab(1);
    EXPECT_FALSE(active(1));
    // Pets: one page; a tab opens on its first page.
    Tap(std::string(kShop) + "TabPets");
    EXPECT_EQ(shop->ActiveTab(), 2);
    EXPECT_TRUE(dot(0)->gameObject()->activeSelf());
    EXPECT_FALSE(dot(1)->gameObject()->activeSelf());
    Tap(std::string(kShop) + "TabHats");
    // The hats were left on page 1, so a 0 here shows that reopening the tab went back to the
    // first page.
    EXPECT_EQ(hats->currentIndex, 0);
    EXPECT_TRUE(active(0));
}

TEST_F(ShopCharacterTest, PetsShowBesideThePreviewAndTheSpinButtonGoesToTheWheel) {
    OpenLobby();
    OpenShop();
    ShopCharacter* shop = ui->ShopCharater.get();
    Tap(std::string(kShop) + "TabPets");
    Tap(Item("ContentPet", 0, 1) + "BtnView");
    ASSERT_TRUE(shop->currentPet);
    EXPECT_EQ(shop->currentPet->transform()->parent(), shop->transPets.get());
    EXPECT_TRUE(shop->currentPet->activeSelf());
    // Kept to compare with the pet shown later: the same address proves that the first object was
    // shown again and not a second copy.
    engine::GameObject* pet1 = shop->currentPet.get();
    Tap(Item("ContentPet", 0, 0) + "BtnView");
    EXPECT_FALSE(pet1->activeSelf()) << "one preview pet at a time";
    Tap(Item("ContentPet", 0, 1) + "BtnView");
    EXPECT_EQ(shop->currentPet.get(), pet1) << "made once per id and kept";
    EXPECT_EQ(shop->dictObjPets.size(), 2u);

    Tap(Item("ContentPet", 0, 2) + "BtnSpin");
    EXPECT_FALSE(shop->IsShow());
    // Asked through the whole hierarchy, because a pet can be out of sight through a hidden parent
    // while its own flag is still on.
    EXPECT_FALSE(pet1->activeInHierarchy()) << "the preview pets go with the shop";
    EXPECT_FALSE(shop->objPreview->activeSelf());
    EXPECT_FALSE(Orthographic());
    EXPECT_TRUE(ui->LuckeyWheel && ui->LuckeyWheel->IsShow());
}

}  // namespace
