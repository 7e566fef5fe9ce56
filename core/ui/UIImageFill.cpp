/*
 * SetValue remembers the target and either sets the image's fill directly or starts a tween
 * towards it.
 */
#include "core/ui/UIImageFill.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiTweens.h"

void UIImageFill::SetValue(float percent, float valueChangeTime) {
    percent = std::clamp(percent, 0.f, 1.f);
    // Compares with the last target, not the visible fill, so repeating a value in mid-tween does
    // not restart it.
    if (std::fabs(percent - value) < 0.01f) return;
    value = percent;
    tween.Kill();
    engine::ui::Image* img = image.get();
    if (!img) return;
    if (valueChangeTime == 0) {
        img->setFillAmount(percent);
        return;
    }
    tween = engine::ui::FillAmount(img, percent, valueChangeTime).SetEase(engine::tween::Ease::InOutCubic);
    // A NaN fill is replaced by the target.
    if (std::isnan(img->fillAmount())) img->setFillAmount(percent);
}

void UIImageFill::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r.Field("image", image);
}
