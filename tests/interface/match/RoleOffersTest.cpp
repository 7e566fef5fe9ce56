// The role bags of the two role popups: the exact offers of ten choose-role openings with a
// scripted random source, and the change bag that never gives the player's own role or Vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/helpers/EnumUti.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "interface/match/PopupChangeRole.h"
#include "interface/match/PopupChooseRole.h"
#include "interface/match/RoleChooserItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

class RoleOffersTest : public testsupport::WorldTest {
  protected:
    // A choose-role popup with three offers, outside any match.
    PopupChooseRole* MakeChoosePopup() {
        auto* root = engine::GameObject::CreateWith<engine::ui::RectTransform>("PopupChooseRole");
        auto* popup = root->AddComponent<PopupChooseRole>();
        for (int i = 0; i < 3; ++i) {
            auto* object =
                engine::GameObject::CreateWith<engine::ui::RectTransform>("Offer", root->transform());
            auto* item = object->AddComponent<RoleChooserItem>();
            item->button = object->AddComponent<engine::ui::Button>();
            popup->roleChooserItems.emplace_back(item);
        }
        root->SetActive(false);
        return popup;
    }
};

TEST_F(RoleOffersTest, TenChooseRoleOpeningsDrawTheExactOffersOfTheBags) {
    // Each draw takes the index value % bag size.
    auto source = std::make_unique<testsupport::QueueSource>();
    source->values = {5, 17, 30, 2,  9,  1,  4,  11, 23, 8,  3,  14, 6,  0,  19,
                      7, 12, 25, 10, 13, 21, 15, 16, 18, 20, 22, 24, 26, 27, 28};
    engine::Random::SetSource(std::move(source));
    PopupChooseRole* popup = MakeChoosePopup();
    const Role expected[10][3] = {
        {Role::Gatling, Role::Bambam, Role::Blue},  {Role::M16, Role::Vornbie, Role::ShotGun},
        {Role::Bat, Role::NextBot, Role::Evil},     {Role::Vector, Role::Fliin, Role::Sniper},
        {Role::Pistol, Role::Green, Role::Gatling}, {Role::Sword, Role::Jumbo, Role::Alphabet},
        {Role::SMG, Role::Opila, Role::Bambam},     {Role::Vector, Role::Fiddle, Role::Vorn},
        {Role::Sniper, Role::Vorn, Role::SMG},      {Role::M16, Role::Bambam, Role::NextBot},
    };
    std::set<Role> offeredFirst;
    for (int opening = 0; opening < 10; ++opening) {
        SCOPED_TRACE(opening);
        // The human bag refills when it is empty, at this opening's offer 0 or at the previous
        // opening's offer 2 (then it is full now).
        const auto& human = popup->choosableHumanRoles;
        if (!human || human->empty() || human->size() == PopupChooseRole::HumanRoles().size())
            offeredFirst.clear();
        popup->Show(true, true);
        ASSERT_TRUE(popup->IsShow());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(popup->roleChooserItems[i]->Role, expected[opening][i]) << "offer " << i;
        EXPECT_TRUE(EnumUti::IsHuman(popup->roleChooserItems[0]->Role));
        EXPECT_FALSE(EnumUti::IsHuman(popup->roleChooserItems[1]->Role));
        EXPECT_TRUE(offeredFirst.insert(popup->roleChooserItems[0]->Role).second)
            << "offer 0 repeats only after the human bag refilled";
        popup->Show(false, true);
    }
    // Offers 2 took ShotGun and Sniper out of the human bag: it ran out after seven openings,
    // and the eighth offer 0 (Vector) repeats the fourth.
}

TEST_F(RoleOffersTest, EachOfferButtonChoosesOnlyItsOwnOfferAfterEveryOpening) {
    PopupChooseRole* popup = MakeChoosePopup();
    for (int opening = 0; opening < 3; ++opening) {
        popup->Show(true, true);
        for (auto& item : popup->roleChooserItems)
            EXPECT_EQ(item->button->onClick.listenerCount(), 1) << "one run-time listener per opening";
        popup->roleChooserItems[2]->button->Press();
        EXPECT_EQ(popup->roleChosenItem.get(), popup->roleChooserItems[2].get());
        popup->Show(false, true);
    }
}

TEST_F(RoleOffersTest, TheChangeBagNeverGivesTheCurrentRoleNorVector) {
    struct Case {
        const char* name;
        std::vector<Role> bag;
        Role current;
        size_t leftAfter;  // roles left in the bag after the draw
    };
    const Case cases[] = {
        {"empty bag, Pistol player", {}, Role::Pistol, 6},
        {"only the player's role left", {Role::Pistol}, Role::Pistol, 6},
        {"the player's role and one other", {Role::Pistol, Role::Sword}, Role::Pistol, 0},
        {"a non-human player", {}, Role::Blue, 7},
        {"a Vector player", {}, Role::Vector, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seed = 0; seed < 20; ++seed) {
            engine::Random::Seed(seed);
            std::vector<Role> bag = c.bag;
            const Role drawn = PopupChangeRole::DrawFor(bag, c.current);
            EXPECT_NE(drawn, c.current);
            EXPECT_NE(drawn, Role::Vector);
            EXPECT_EQ(bag.size(), c.leftAfter);
            EXPECT_EQ(std::count(bag.begin(), bag.end(), c.current), 0);
        }
    }
    // A Pistol player is offered each of the other seven roles once before any comes again.
    std::vector<Role> bag;
    std::set<Role> seen;
    for (int i = 0; i < 7; ++i)
        seen.insert(PopupChangeRole::DrawFor(bag, Role::Pistol));
    EXPECT_EQ(seen, (std::set<Role>{Role::ShotGun, Role::M16, Role::SMG, Role::Sniper, Role::Gatling,
                                    Role::Bat, Role::Sword}));
}

}  // namespace
