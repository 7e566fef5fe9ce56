/*
 * Registers the libraries UI drawing builds on, then installs the renderer and touch hooks; the
 * installs guard themselves with a static flag.
 */
#include "engine/uirender/UiRenderTypes.h"

#include "engine/input/InputTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/uirender/UiRenderer.h"
#include "engine/uirender/UiTouches.h"

namespace engine {

void RegisterUiRenderTypes() {
    // RegisterUiTypes calls this as well, so it runs twice in one pass and relies on repeats being
    // harmless.
    RegisterInputTypes();
    RegisterUiTypes();
    RegisterRenderTypes();
    uirender::UiRenderer::Install();
    uirender::UiTouches::Install();
}

}  // namespace engine
