#pragma once
// Does nothing; kept so that scenes naming it still load.
#include "engine/scene/Component.h"

class TestCompression : public engine::Component {};
