/*
 * Loads a notification asset from JSON through the reflector and checks that a known kind arrives
 * with its texts, while an unknown one is dropped with a log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataNotification.h"
#include "engine/base/Reflect.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using testsupport::LogCapture;
using testsupport::LoggedText;

namespace {

class DataNotificationTest : public testsupport::WorldTest {};

TEST_F(DataNotificationTest, NotificationKindsAreReadByNameAndUnknownOnesAreLeftOut) {
    LogCapture log;
    DataNotification asset;
    engine::Json j =
        engine::Json::parse(R"({"DictDataNoti": {"Spin": {"ListTitles": ["a"], "ListContents": ["b"]},
                                            "Weekly": {"ListTitles": ["x"]}}})");
    engine::Reflector r(engine::Reflector::Mode::Load, &j);
    asset.Reflect(r);
    // An unknown kind is not a load error: the reflector stays ok, and only the missing entry and
    // the single log line tell of it.
    EXPECT_TRUE(r.ok());
    ASSERT_NE(asset.Get(TypeNoti::Spin), nullptr);
    EXPECT_EQ(asset.Get(TypeNoti::Spin)->ListContents, std::vector<std::string>{"b"});
    EXPECT_EQ(asset.DictDataNoti.size(), 1u);
    EXPECT_THAT(log.lines(), Contains(LoggedText(HasSubstr("'Weekly' is no reminder kind"))).Times(1));
}

}  // namespace
