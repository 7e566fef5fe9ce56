// The in-app review's two asynchronous steps and the link opener's safety rules, on the
// desktop stand-ins and the test doubles.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/device/Reachability.h"
#include "engine/device/Registry.h"
#include "engine/device/ReviewPrompt.h"
#include "engine/device/TestReachability.h"
#include "engine/device/TestReviewPrompt.h"
#include "engine/device/TestUrlOpener.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPath.h"
#include "tests/engine/device/DeviceTest.h"
#include "tests/support/LogCapture.h"

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::LogCapture;
using testsupport::LoggedAtLeast;

namespace engine::device {
namespace {

using testing::DeviceTest;

// Both helpers hand the service a lambda that writes into an Outcome by reference, so the Outcome
// must outlive any answer still on its way.
class ReviewAndLinksTest : public DeviceTest {
  protected:
    // What one review attempt heard.
    struct Outcome {
        // The optionals start empty, so a test can tell "not answered yet" apart from an answer of
        // ReviewError::None.
        std::optional<ReviewError> ticketError;
        std::optional<ReviewTicket> ticket;
        std::optional<ReviewError> launchError;
    };
    // Error and ticket arrive in the same callback; a failed request leaves an error and an empty
    // ticket.
    void AskTicket(IReviewPrompt& review, Outcome& out) {
        review.RequestTicket([&out](ReviewError e, std::optional<ReviewTicket> t) {
            out.ticketError = e;
            out.ticket = t;
        });
    }
    // A later launch with the same Outcome overwrites launchError, so only its latest answer can
    // be checked.
    void LaunchWith(IReviewPrompt& review, const ReviewTicket& ticket, Outcome& out) {
        review.Launch(ticket, [&out](ReviewError e) { out.launchError = e; });
    }
};

// Each link goes through both Open and IsOpenableUrl, which must agree, and leaves its trace in
// the log. Only opened links reach the listener and the counter.
TEST_F(ReviewAndLinksTest, OnlyWebAndStoreLinksOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://botchase.example/privacy", true},
        {"http://botchase.example", true},
        {"HTTPS://botchase.example", true},
        {"market://details?id=com.botchase.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://botchase.example", false},
        {"https:botchase.example", false},
        {"https://", false},
        {"https://botchase.example/a b", false},
        {"https://botchase.example/\n", false},
        {"", false},
        {"no scheme here", false},
    };
    // The cast to a reference throws if the registry holds another implementation, so the test
    // cannot go on against the wrong object.
    auto& desktop = dynamic_cast<DesktopUrlOpener&>(Registry::Get<IUrlOpener>());
    std::vector<std::string> heard;
    int id = desktop.AddListener([&](const std::string& url) { heard.push_back(url); });
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // A new capture for each case keeps a line logged for an earlier link from satisfying this
        // one.
        LogCapture log;
        EXPECT_EQ(desktop.Open(c.url), c.opens) << c.url;
        EXPECT_EQ(IsOpenableUrl(c.url), c.opens) << c.url;
        if (c.opens) {
            expected.emplace_back(c.url);
            EXPECT_THAT(log.lines(),
                        Contains(LoggedAtLeast(LogLevel::Info, HasSubstr(std::string("open ") + c.url))))
                << c.url;
        } else {
            EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Warning, HasSubstr("refused link"))))
                << c.url;
        }
    }
    // Four of the cases open, so the listener must have heard exactly those four, in table order,
    // and nothing of the refused ones.
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(desktop.opened(), static_cast<int>(expected.size()));
    // The link after this is a good one, so the unchanged size of the list can only come from the
    // listener being gone.
    desktop.RemoveListener(id);
    desktop.Open("https://botchase.example/after");
    EXPECT_EQ(heard.size(), expected.size());

    // The double applies the same rule as the desktop opener but sorts the links into two lists,
    // so other tests can read what was refused.
    TestUrlOpener doubled;
    EXPECT_FALSE(doubled.Open("file:///tmp/x"));
    EXPECT_TRUE(doubled.Open("https://botchase.example"));
    EXPECT_EQ(doubled.refused, std::vector<std::string>{"file:///tmp/x"});
    EXPECT_EQ(doubled.urls, std::vector<std::string>{"https://botchase.example"});
}

// OpenStorePage builds the market link from the id, so a bad id must be stopped before it becomes
// part of a link.
TEST_F(ReviewAndLinksTest, StorePagesOpenByPackageIdOnly) {
    struct Case {
        const char* id;
        bool valid;
    };
    // An id needs at least two parts joined by dots, none of them empty or starting with a digit:
    // "a.b" passes, "com..game" and "com.1game" do not. Characters such as "&" and "/" would
    // change the meaning of the link around the id.
    const Case cases[] = {
        {"com.botchase.game", true},
        {"com.botchase.game_2", true},
        {"a.b", true},
        {"botchase", false},
        {"com..game", false},
        {".com.game", false},
        {"com.game.", false},
        {"com.1game", false},
        {"com.game&x=1", false},
        {"com.game/../x", false},
        {"", false},
        {"com.bot chase", false},
    };
    TestUrlOpener opener;
    for (const Case& c : cases) {
        // The size is taken before the call so both outcomes are checked: one more link for a
        // valid id, none for a refused one.
        size_t before = opener.urls.size();
        EXPECT_EQ(IsPackageId(c.id), c.valid) << c.id;
        EXPECT_EQ(opener.OpenStorePage(c.id), c.valid) << c.id;
        EXPECT_EQ(opener.urls.size(), before + (c.valid ? 1 : 0)) << c.id;
    }
    // The first case is a valid one, so the front entry shows the exact form of the link made from
    // an id.
    EXPECT_EQ(opener.urls.front(), "market://details?id=com.botchase.game");
}

// Follows one flow from ticket to launch to dialog to answer. Both callbacks come from a later
// Step, never from inside the call or the tap that caused them.
TEST_F(ReviewAndLinksTest, DesktopReviewAnswersOnLaterFramesAndTheDialogEndsTheFlow) {
    LogCapture log;
    auto& review = dynamic_cast<DesktopReviewPrompt&>(Registry::Get<IReviewPrompt>());
    Outcome out;
    AskTicket(review, out);
    EXPECT_FALSE(out.ticketError) << "answered inside the call";
    Step();
    ASSERT_EQ(out.ticketError, ReviewError::None);
    // This has to be an ASSERT, because the ticket is dereferenced right after it.
    ASSERT_TRUE(out.ticket);

    LaunchWith(review, *out.ticket, out);
    EXPECT_TRUE(review.DialogShown());
    // The dialog is a real UI: a script or a player taps its buttons.
    ASSERT_NE(ui::FindPath("DesktopReviewDialog/Panel/BtnSubmit"), nullptr);
    // Three frames without a tap show that the launch is not answered by the mere passing of
    // frames while the dialog is up.
    Step(3);
    EXPECT_FALSE(out.launchError) << "the flow waits for the player";
    // The tap closes the dialog at once, but the launch callback waits for the next Step.
    ASSERT_TRUE(ui::TapPath("DesktopReviewDialog/Panel/BtnSubmit"));
    EXPECT_FALSE(review.DialogShown());
    EXPECT_FALSE(out.launchError) << "answered inside the tap";
    Step();
    EXPECT_EQ(out.launchError, ReviewError::None);
    EXPECT_THAT(log.lines(),
                Contains(LoggedAtLeast(LogLevel::Info,
                                       HasSubstr("review flow ended: the player submitted a rating"))));
    // One more frame passes before the lookup, which then must no longer find the dialog in the
    // scene.
    Step();
    EXPECT_EQ(ui::FindPath("DesktopReviewDialog"), nullptr);

    // A used ticket does not launch again, and an unknown one not at all.
    Outcome again;
    // The first launch spent this ticket. The second call reuses out, whose launchError is still
    // None from the finished flow, so reading InvalidTicket there proves that a new answer came.
    LaunchWith(review, *out.ticket, again);
    LaunchWith(review, ReviewTicket{999}, out);
    Step();
    EXPECT_EQ(again.launchError, ReviewError::InvalidTicket);
    EXPECT_EQ(out.launchError, ReviewError::InvalidTicket);
    EXPECT_FALSE(review.DialogShown());
}

// Covers the ways a flow ends without a tap: no network, a flow already running, and a dialog
// nobody answers.
TEST_F(ReviewAndLinksTest, DesktopReviewFailsOfflineRefusesASecondFlowAndTimesOut) {
    LogCapture log;
    auto reach = std::make_unique<TestReachability>(false);
    // The registry takes ownership of the double below, so this raw pointer is the test's only
    // handle on it and is valid only while the registry keeps it.
    TestReachability* reachability = reach.get();
    Registry::Set<IReachability>(std::move(reach));
    auto& review = dynamic_cast<DesktopReviewPrompt&>(Registry::Get<IReviewPrompt>());
    Outcome offline;
    AskTicket(review, offline);
    Step();
    EXPECT_EQ(offline.ticketError, ReviewError::NoNetwork);
    EXPECT_FALSE(offline.ticket);
    EXPECT_THAT(log.lines(),
                Contains(LoggedAtLeast(LogLevel::Info, HasSubstr("no review ticket: no network"))));

    // The same prompt object now succeeds, so it asks for the network state at each request
    // instead of remembering it.
    reachability->reachable = true;
    Outcome first, second;
    // Two requests may wait at the same time; each gets a ticket with its own id.
    AskTicket(review, first);
    AskTicket(review, second);
    Step();
    ASSERT_TRUE(first.ticket && second.ticket);
    EXPECT_NE(first.ticket->id, second.ticket->id);
    LaunchWith(review, *first.ticket, first);
    // The first dialog is still up, so this launch is refused with FlowBusy, and the first flow
    // goes on undisturbed.
    LaunchWith(review, *second.ticket, second);
    Step();
    EXPECT_EQ(second.launchError, ReviewError::FlowBusy);
    EXPECT_FALSE(first.launchError);
    // Nobody answers: the dialog closes by itself and the flow ends as a success.
    StepSeconds(review.dialogSeconds + 0.1);
    EXPECT_EQ(first.launchError, ReviewError::None);
    EXPECT_FALSE(review.DialogShown());
    EXPECT_THAT(log.lines(), Contains(LoggedAtLeast(LogLevel::Info,
                                                    HasSubstr("review flow ended: the dialog timed out"))));
    // The count is of ticket requests, including the failed offline one: 1 + 2 = 3. The launches
    // do not add to it.
    EXPECT_EQ(review.requests(), 3);
}

// This double answers only when AnswerTicket or AnswerLaunch is called, and it does so inside that
// call, so no Step is needed.
TEST_F(ReviewAndLinksTest, TestReviewPromptAnswersWhenTheTestSays) {
    TestReviewPrompt review;
    Outcome out;
    AskTicket(review, out);
    EXPECT_EQ(review.requests, 1);
    EXPECT_FALSE(out.ticketError);
    // Without an argument the answer is a success with a ticket. The true result says a request
    // was waiting.
    ASSERT_TRUE(review.AnswerTicket());
    ASSERT_TRUE(out.ticket);
    LaunchWith(review, *out.ticket, out);
    EXPECT_EQ(review.launchedTickets, std::vector<int>{out.ticket->id});
    ASSERT_TRUE(review.AnswerLaunch(ReviewError::FlowBusy));
    EXPECT_EQ(out.launchError, ReviewError::FlowBusy);
    // The launch was already answered, so there is no callback left to call and the result is
    // false.
    EXPECT_FALSE(review.AnswerLaunch());

    Outcome failed;
    AskTicket(review, failed);
    // Given an error, the double hands over no ticket, just as the desktop prompt does when
    // offline.
    review.AnswerTicket(ReviewError::NoNetwork);
    EXPECT_EQ(failed.ticketError, ReviewError::NoNetwork);
    EXPECT_FALSE(failed.ticket);
}

}  // namespace
}  // namespace engine::device
