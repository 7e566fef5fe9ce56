/*
 * Checks two shared canvases that Instance() makes from their templates. Both must load without
 * content errors, and the dialog must start hidden, show each message passed to Show() and hide on
 * its close button. The error count is global, so it is cleared before the canvases are first
 * asked for. Once the dialog has been destroyed, Instance() has to make another.
 */
#include <gtest/gtest.h>

#include "core/ui/PopupDialogCanvas.h"
#include "core/ui/WaitingCanvas.h"
#include "engine/base/Errors.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/ui/ScreensTestSupport.h"

namespace {

class PopupDialogCanvasTest : public screenstest::ScreensTest {};

TEST_F(PopupDialogCanvasTest, BothTemplatesLoadWithoutContentErrors) {
    engine::Errors::Reset();
    ASSERT_NE(PopupDialogCanvas::Instance(), nullptr);
    ASSERT_NE(WaitingCanvas::Instance(), nullptr);
    EXPECT_EQ(engine::Errors::Count(), 0);
    EXPECT_NE(WaitingCanvas::Instance()->text.get(), nullptr);
}

TEST_F(PopupDialogCanvasTest, DialogIsMadeFromItsTemplateHiddenAndShowsTheGameTexts) {
    // Held through a Ref and not a raw pointer, because the test destroys the object further down
    // and then asks whether it is gone.
    engine::Ref<PopupDialogCanvas> dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_FALSE(dialog->isShow);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->gameObject()->scene(), engine::SceneManager::KeptScene());
    ASSERT_NE(dialog->text.get(), nullptr);
    ASSERT_NE(dialog->btnClose.get(), nullptr);

    for (std::string_view message :
         {PopupDialogCanvas::NoVideo, PopupDialogCanvas::NoInternet, PopupDialogCanvas::NotEnoughKey}) {
        dialog->Show(message);
        EXPECT_TRUE(dialog->isShow);
        EXPECT_TRUE(dialog->gameObject()->activeSelf());
        EXPECT_EQ(dialog->text->text(), message);
        // The close button hides it.
        dialog->btnClose->Press();
        EXPECT_FALSE(dialog->isShow);
        EXPECT_FALSE(dialog->gameObject()->activeSelf());
    }
    EXPECT_EQ(PopupDialogCanvas::NoVideo, "No Video!");
    EXPECT_EQ(PopupDialogCanvas::NoInternet, "No Internet!");
    EXPECT_EQ(PopupDialogCanvas::NotEnoughKey, "Not Enough Key");

    // Destroyed while shown: the next use makes a fresh, hidden one.
    dialog->Show("No Video!");
    engine::Object::Destroy(dialog->gameObject());
    Step();
    // The step lets the destruction finish. The Ref then reads null although the variable was
    // never reassigned.
    EXPECT_EQ(dialog.get(), nullptr);
    PopupDialogCanvas* fresh = PopupDialogCanvas::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isShow);
    EXPECT_FALSE(fresh->gameObject()->activeSelf());
}

}  // namespace
