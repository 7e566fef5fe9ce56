// The installed-app question: the device's answer, and false when the device cannot answer.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/device/Registry.h"
#include "engine/device/TestAppQuery.h"
#include "services/PackageUtils.h"

namespace {

// Checks CheckInstalled through the registry's app query, first with a fake that knows one package
// and records the questions, then with this one, whose exception has to come back as false.
class BrokenAppQuery : public engine::device::IAppQuery {
  public:
    bool IsInstalled(std::string_view) override { throw std::runtime_error("no package manager"); }
};

TEST(PackageUtilsTest, AnswersWhatTheDeviceSaysAndFalseWhenItCannotSay) {
    auto query = std::make_unique<engine::device::TestAppQuery>();
    query->installed = {"com.other.game"};
    // Taken before the move, as the registry then owns the object; it is good until the next Set
    // replaces the service.
    engine::device::TestAppQuery* device = query.get();
    engine::device::Registry::Set<engine::device::IAppQuery>(std::move(query));
    EXPECT_TRUE(PackageUtils::CheckInstalled("com.other.game"));
    EXPECT_FALSE(PackageUtils::CheckInstalled("com.third.game"));
    EXPECT_EQ(device->asked, (std::vector<std::string>{"com.other.game", "com.third.game"}));

    engine::device::Registry::Set<engine::device::IAppQuery>(std::make_unique<BrokenAppQuery>());
    EXPECT_FALSE(PackageUtils::CheckInstalled("com.other.game"));
    // The registry is global, so the throwing query must not stay for later tests.
    engine::device::Registry::Reset();
}

}  // namespace
