/*
 * Checks a component that, when it starts, fills a grid of cells with copies of template objects.
 * The fixture makes three inactive templates, Make builds an element from a name, a density and
 * template indices, and Grow puts elements on a new object and steps once, so the plants exist
 * when it returns. The tests then look at the children of the field's transform: their number,
 * names, scale and position.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/scene/RandomGrassBG.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RandomSources.h"
#include "tests/support/WorldTest.h"

namespace {

class RandomGrassBGTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"Tuft", "Fern", "Rock"}) {
            engine::GameObject* t = engine::GameObject::Create(name);
            t->SetActive(false);
            templates.push_back(t);
        }
    }
    RandomGrassBG::Element Make(const char* name, int density, std::vector<int> which) {
        RandomGrassBG::Element e;
        e.name = name;
        e.density = density;
        // The indices follow the order of SetUp: 0 is Tuft, 1 is Fern, 2 is Rock. They are not
        // range-checked.
        for (int i : which)
            e.prefabs.push_back(templates[i]);
        return e;
    }
    // A field at `where`, grown at its start.
    RandomGrassBG* Grow(std::vector<RandomGrassBG::Element> elements, engine::Vec3 where = engine::Vec3(0)) {
        engine::GameObject* g = engine::GameObject::Create("Grass");
        g->transform()->setPosition(where);
        auto* field = g->AddComponent<RandomGrassBG>();
        field->elements = std::move(elements);
        // Position and elements must be in place before this step, because the field grows in it.
        Step();
        return field;
    }
    std::vector<engine::GameObject*> templates;
};

TEST_F(RandomGrassBGTest, AFullDensityElementFillsEveryCellOfTheGrid) {
    RandomGrassBG* field = Grow({Make("grass", 10, {0, 1})});
    engine::Transform* t = field->transform();
    // 81 is nine cells by nine, with one plant in each.
    ASSERT_EQ(t->childCount(), 81);
    std::set<std::string> names;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        EXPECT_FLOAT_EQ(c->localPosition().y, -35);
        float s = c->localScale().x;
        EXPECT_GE(s, 1.5f);
        EXPECT_LE(s, 3.f);
        // Exact equality holds because one size serves all three axes.
        EXPECT_EQ(c->localScale().y, s);
        EXPECT_EQ(c->localScale().z, s);
        names.insert(c->gameObject()->name());
    }
    // The set keeps one entry per distinct name, so 2 also means that copies of the same template
    // share a name.
    EXPECT_EQ(names.size(), 2u) << "both templates of the element are drawn";
}

TEST_F(RandomGrassBGTest, DensityDecidesAndTheFirstPassingElementWins) {
    EXPECT_EQ(Grow({Make("none", 0, {0})})->transform()->childCount(), 0);

    RandomGrassBG* both = Grow({Make("first", 10, {1}), Make("second", 10, {2})});
    // Both elements would pass in every cell, so 81 instead of 162 shows that a cell takes one
    // plant at most.
    ASSERT_EQ(both->transform()->childCount(), 81);
    // rfind with position 0 is a starts-with test, so a copy may carry a suffix after its
    // template's name.
    for (int i = 0; i < both->transform()->childCount(); ++i)
        EXPECT_EQ(both->transform()->GetChild(i)->gameObject()->name().rfind("Fern", 0), 0u);
}

TEST_F(RandomGrassBGTest, AFieldAwayFromTheOriginKeepsItsPlantsWithinItsOwnExtent) {
    RandomGrassBG* field = Grow({Make("grass", 10, {0})}, engine::Vec3(100, 0, 100));
    engine::Transform* t = field->transform();
    ASSERT_EQ(t->childCount(), 81);
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Vec3 local = t->GetChild(i)->localPosition();
        engine::Vec3 world = t->GetChild(i)->position();
        // The cells span 0 to 24 on each axis, and a plant may lie up to 11.25 outside that span.
        EXPECT_GE(local.x, -11.25f);
        EXPECT_LE(local.x, 24 + 11.25f);
        EXPECT_GE(local.z, -11.25f);
        EXPECT_LE(local.z, 24 + 11.25f);
        // Adding 100 is enough to get from local to world, as the field is moved but neither
        // turned nor scaled.
        EXPECT_NEAR(world.x, 100 + local.x, 1e-3f);
    }
}

}  // namespace
