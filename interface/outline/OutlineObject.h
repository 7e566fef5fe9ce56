#pragma once
// One outlined object in a pass: the object, the renderers drawn for it and its settings.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "interface/outline/IOutlineSettings.h"

namespace Plugins::Outline {

class OutlineObject {
  public:
    OutlineObject(engine::GameObject* gameObject, std::vector<engine::Ref<engine::Renderer>> renderers,
                  IOutlineSettings* settings)
        : _gameObject(gameObject), _renderers(std::move(renderers)), _settings(settings) {}

    engine::GameObject* GameObject() const { return _gameObject.get(); }
    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _renderers; }
    std::vector<engine::Ref<engine::Renderer>>& Renderers() { return _renderers; }
    // Owned by the object's outline behaviour, which unregisters before it goes.
    IOutlineSettings* Settings() const { return _settings; }

  private:
    engine::Ref<engine::GameObject> _gameObject;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    IOutlineSettings* _settings;
};

}  // namespace Plugins::Outline
