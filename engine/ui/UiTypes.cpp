/*
 * Puts the UI components into the type registry under their short class names, once the scene and
 * input libraries have registered theirs. Each line pairs a C++ class, given as the template
 * argument, with the string it goes by, so a new component needs its header included above and a
 * line of its own here.
 */
#include "engine/ui/UiTypes.h"

#include "engine/input/InputTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAnimation.h"

namespace engine {

void RegisterUiTypes() {
    RegisterSceneTypes();
    RegisterInputTypes();
    // The string drops the namespace: ui::Button goes in as "Button", so a class elsewhere with
    // that short name would ask for the same entry.
    TypeRegistry::Register<ui::Button>("Button");
    TypeRegistry::Register<ui::Canvas>("Canvas");
    TypeRegistry::Register<ui::CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<ui::CanvasScaler>("CanvasScaler");
    TypeRegistry::Register<ui::Image>("Image");
    TypeRegistry::Register<ui::Mask>("Mask");
    TypeRegistry::Register<ui::RawImage>("RawImage");
    TypeRegistry::Register<ui::RectTransform>("RectTransform");
    TypeRegistry::Register<ui::ScrollRect>("ScrollRect");
    TypeRegistry::Register<ui::Scrollbar>("Scrollbar");
    TypeRegistry::Register<ui::Slider>("Slider");
    TypeRegistry::Register<ui::Text>("Text");
    TypeRegistry::Register<ui::Toggle>("Toggle");
    TypeRegistry::Register<ui::TweenAnimation>("TweenAnimation");
}

}  // namespace engine
