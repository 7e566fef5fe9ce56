// Every kind of field a component can declare, loaded from content: defaults kept for absent
// fields and members, shapes checked, and the error naming the nested field.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/scene/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/scene/SceneData.h"
#include "tests/support/LogCapture.h"

using engine::LogLevel;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace {

// Loads one component from JSON text and checks how each kind of field is filled: colour, vector,
// rotation, enum, nested struct, list, map and optional. Styled and Wave name their fields in
// Reflect and hand over references, so the loader writes straight into the members and whatever
// the JSON omits keeps its initial value. The fixture's Load wraps the given fields in a
// one-object tree, builds it and resumes it. Errors go to the shared count and the log, which the
// tests read after Load returns.
enum class Side { Left = 0, Right = 1 };

// Not a component: it is reached through the field that holds it, and its own Reflect runs for
// that field, which is how names such as 'first.count' come about.
struct Wave {
    int count = 3;
    float delay = 0.5f;
    void Reflect(engine::Reflector& r) {
        r.Field("count", count);
        r.Field("delay", delay);
    }
};

struct Styled : engine::Component {
    engine::Color tint = engine::Color::White();
    engine::Vec3 offset{1, 1, 1};
    engine::Quat turn = engine::math::kIdentity;
    Side side = Side::Left;
    Wave first;
    std::vector<Wave> waves;
    std::map<std::string, int> prices;
    std::optional<int> limit;
    void Reflect(engine::Reflector& r) override {
        r.Field("tint", tint);
        r.Field("offset", offset);
        r.Field("turn", turn);
        r.Field("side", side);
        r.Field("first", first);
        r.Field("waves", waves);
        r.Field("prices", prices);
        r.Field("limit", limit);
    }
};

class FieldKinds : public testing_support::SceneDataTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The JSON built in Load refers to the component by this string, so it must be registered
        // before any test body runs.
        engine::TypeRegistry::Register<Styled>("Styled");
    }
    // Builds one object with a Styled whose fields are the given JSON.
    Styled* Load(const std::string& fields) {
        engine::Json node = engine::Json::parse(R"({"name": "S", "components": [{"type": "Styled"}]})");
        engine::Json f = engine::Json::parse(fields);
        // The fields go beside "type" in the component's node, not under a key of their own. A
        // field called "type" would overwrite the component type.
        for (auto it = f.begin(); it != f.end(); ++it)
            node["components"][0][it.key()] = it.value();
        engine::GameObject* g = nullptr;
        {
            // The inner block ends the suspension before Resume is called. The object pointer is
            // declared outside it so that it is still there afterwards.
            engine::World::SuspendScope suspend;
            // This name stands in for a file path and is what the error messages are expected to
            // mention.
            engine::ContentLoader loader("Test/Fields");
            g = loader.BuildOne(node, nullptr);
            // Hands on the errors gathered while building, so that Errors and the log have them
            // when the test looks.
            loader.ReportErrors();
        }
        engine::World::Get().Resume(g);
        return g->GetComponent<Styled>();
    }
};

TEST_F(FieldKinds, EveryKindLoadsAndAbsentOnesKeepTheirDefaults) {
    LogCapture log;
    Styled* s = Load(R"({"tint": "#FF800080", "offset": {"y": 5}, "turn": [0, 90, 0], "side": 1,
                        "first": {"count": 7}, "waves": [{"delay": 2}, {}], "prices": {"sword": 30},
                        "limit": 4})");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(engine::Errors::Count(), 0) << log.All();
    // The eight digits are red, green, blue, alpha: FF, 80, 00, 80. Hex 80 is 128, so green and
    // alpha are both 128/255, about 0.502.
    EXPECT_NEAR(s->tint.g, 128 / 255.f, 1e-6f);
    EXPECT_NEAR(s->tint.a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(s->offset, engine::Vec3(1, 5, 1)) << "members of a vector given by name keep the rest";
    // Three numbers are read as Euler angles in degrees. A quaternion and its negative are the
    // same rotation, so the dot product may be 1 or -1 and its absolute value is compared.
    EXPECT_NEAR(std::fabs(glm::dot(s->turn, engine::math::Euler(0, 90, 0))), 1.f, 1e-5f);
    EXPECT_EQ(s->side, Side::Right);
    EXPECT_EQ(s->first.count, 7);
    EXPECT_EQ(s->first.delay, 0.5f);
    // The empty object in the list still makes an entry, a Wave with its defaults.
    ASSERT_EQ(s->waves.size(), 2u);
    EXPECT_EQ(s->waves[0].delay, 2.f);
    EXPECT_EQ(s->waves[0].count, 3);
    EXPECT_EQ(s->waves[1].count, 3);
    EXPECT_EQ(s->prices.at("sword"), 30);
    EXPECT_EQ(s->limit, 4);

    Styled* d = Load("{}");
    EXPECT_EQ(d->tint, engine::Color::White());
    EXPECT_FALSE(d->limit.has_value());
    EXPECT_TRUE(d->waves.empty());
}

TEST_F(FieldKinds, BadShapesAreErrorsNamingTheNestedField) {
    struct Case {
        const char* fields;
        const char* mentions;
    };
    // A fault in a nested struct is named by its dotted path, while a fault inside a list or a map
    // is named by the outer field alone.
    const Case cases[] = {
        {R"({"tint": "red"})", "field 'tint'"},
        {R"({"tint": "#12345"})", "field 'tint'"},
        {R"({"offset": [1, 2]})", "field 'offset'"},
        {R"({"side": "Right"})", "field 'side'"},
        {R"({"first": {"count": "many"}})", "field 'first.count'"},
        {R"({"first": {"colour": 1}})", "field 'first.colour'"},
        {R"({"waves": [{"count": 1}, 5]})", "field 'waves'"},
        {R"({"prices": {"sword": "cheap"}})", "field 'prices'"},
        {R"({"limit": "none"})", "field 'limit'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The count is expected to be exactly 1 for each case, so it has to start from zero.
        engine::Errors::Reset();
        LogCapture log;
        Styled* s = Load(c.fields);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(engine::Errors::Count(), 1);
        EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, AllOf(HasSubstr("Test/Fields"),
                                                                                 HasSubstr(c.mentions)))));
    }
}

}  // namespace
