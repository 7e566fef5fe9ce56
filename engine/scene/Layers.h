#pragma once
// Layer names and numbers (0..31) and the tag list, from content/layers.json:
//   { "layers": {"0": "Default", "2": "Ignore Raycast", "9": "Enemy", ...}, "tags": ["Player", ...] }
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
  public:
    static constexpr int kIgnoreRaycast = 2;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);
    static const std::vector<std::string>& Tags();
    static bool IsTag(std::string_view tag);
    // Loads the table from the content folder; keeps the defaults when the file is missing.
    static void Load();
};

}  // namespace engine
