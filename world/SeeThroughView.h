#pragma once
// The see-through view (enemies drawn through walls) has two holders: the vision booster, for
// the rest of the match, and the eye bonus, for its countdown. The eye pipeline stays active
// while either holds it; the default pipeline returns only when neither does, so the bonus's
// end never switches off a vision the player paid for. A holder that is destroyed holds nothing.
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Component.h"

namespace SeeThroughView {

enum class Holder { VisionBooster = 0, EyeBonus = 1 };

// `holder` holds the view: the eye pipeline becomes the active one.
void Hold(Holder slot, engine::Component* holder, engine::RenderPipelineAsset* eyeAsset);
// `slot` lets go; the default pipeline returns when no live holder is left.
void Release(Holder slot, engine::RenderPipelineAsset* defaultAsset);
bool IsHeld(Holder slot);

}  // namespace SeeThroughView
