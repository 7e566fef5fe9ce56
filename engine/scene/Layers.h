#pragma once
// Layer names and numbers (0..31) and the tag list, from content/layers.json:
//   { "layers": {"0": "Default", "2": "Ignore Raycast", "9": "Enemy", ...}, "tags": ["Player", ...] }
#include <cstdint>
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
    // Changes whenever a layer name changes (a load, SetName): cached masks look again then.
    static uint32_t version();
};

// A mask of layers by name, looked up once and again only after the layer table changed: for
// code that needs the same mask every frame. The names must outlive it (string literals).
class NamedLayerMask {
  public:
    NamedLayerMask(std::initializer_list<std::string_view> names);
    int get() const;
    operator int() const { return get(); }

  private:
    std::vector<std::string_view> names_;
    mutable uint32_t version_ = ~0u;
    mutable int mask_ = 0;
};

// One layer number by name, cached the same way (-1 for an unknown name).
class NamedLayer {
  public:
    explicit NamedLayer(std::string_view name) : name_(name) {}
    int get() const;
    operator int() const { return get(); }

  private:
    std::string_view name_;
    mutable uint32_t version_ = ~0u;
    mutable int layer_ = -1;
};

}  // namespace engine
