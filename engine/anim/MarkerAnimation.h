#pragma once
// MarkerAnimation: a small keyframe player for flat markers (the indicator over a target).
// Named animations come from a MarkerAnimationSet asset:
//   { "type": "MarkerAnimationSet",
//     "animations": [ {"name": "appear", "duration": 1.167,
//                      "keys": [ {"time": 0, "scale": [0, 0], "alpha": 0},
//                                {"time": 0.3, "scale": [1.2, 1.2], "alpha": 1},
//                                {"time": 1.167, "scale": [1, 1], "alpha": 1} ]} ] }
// Keys are in seconds, sorted by time; values between keys are linear. A track plays one
// animation, once or looping; a higher track overrides a lower one. The sampled scale goes
// to the object's local x and y scale; alpha is read by whatever draws the marker. Runs on
// scaled time times `timeScale`, in the frame's animation phase.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Content.h"

namespace engine {

struct MarkerKey {
    float time = 0;
    Vec2 scale{1, 1};
    float alpha = 1;
    void Reflect(Reflector& r);
};

struct MarkerClip {
    std::string name;
    float duration = 1;
    std::vector<MarkerKey> keys;
    void Reflect(Reflector& r);
};

class MarkerAnimationSet final : public DataAsset {
  public:
    std::vector<MarkerClip> animations;
    void Reflect(Reflector& r) override;
    void OnLoaded() override;
    const MarkerClip* Find(const std::string& name) const;
};

class MarkerAnimation final : public Component {
  public:
    MarkerAnimation();
    ~MarkerAnimation() override;

    MarkerAnimationSet* animations() const { return set_.get(); }
    void setAnimations(MarkerAnimationSet* set);
    // Makes the player ready; safe to call again.
    void Initialize();
    bool initialized() const { return initialized_; }
    float timeScale = 1;

    // Starts `name` on a track from its beginning. False (logged) for an unknown name.
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track);
    // Name of what plays on the track, empty when nothing does.
    std::string currentAnimation(int track) const;
    // Called when an animation that does not loop reaches its end (track, name).
    void AddCompleteListener(std::function<void(int, const std::string&)> listener);

    const Vec2& scale() const { return scale_; }
    float alpha() const { return alpha_; }

    // Advances by `seconds` of scaled time (the animation phase calls it).
    void Advance(float seconds);

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Track {
        const MarkerClip* clip = nullptr;
        float time = 0;
        bool loop = false;
        bool done = false;
    };
    void Sample();

    Ref<MarkerAnimationSet> set_;
    bool initialized_ = false;
    std::vector<Track> tracks_;
    std::vector<std::function<void(int, const std::string&)>> completeListeners_;
    Vec2 scale_{1, 1};
    float alpha_ = 1;
};

}  // namespace engine
