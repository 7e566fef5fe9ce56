#pragma once
// The lens overlay's own copy of its material: the float parameters the lens effects set
// ("_Transparency", "_Blood"), by parameter key. The renderer's materials replace it; until
// then it only keeps the values, for the effects and for tests to read.
#include <string>
#include <unordered_map>

class ScreenLensMaterial {
  public:
    explicit ScreenLensMaterial(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetFloat(int id, float value) { floats_[id] = value; }
    // 0 for a parameter never set.
    float GetFloat(int id) const {
        auto it = floats_.find(id);
        return it == floats_.end() ? 0.f : it->second;
    }

  private:
    std::string name_;
    std::unordered_map<int, float> floats_;
};
