#pragma once

namespace Plugins::Outline {

// When an outlined object's renderer list is built.
enum class EOutlineUpdateMode {
    None = 0,      // once, at registration
    Self = 1,      // every frame, from the object's own renderer
    Children = 2,  // every frame, from the renderers of the object and all its children
};

}  // namespace Plugins::Outline
