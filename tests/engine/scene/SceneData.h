#pragma once
// The scene and time tests' world: the content of this test folder's data/ with its build list.
#include <string>

#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/WorldTest.h"

namespace testing_support {

class SceneDataTest : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        UseTestContent();
    }
};

}  // namespace testing_support
