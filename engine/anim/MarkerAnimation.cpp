/*
 * Moves per-track clocks through sorted keys and turns the result into a scale and an alpha.
 * SetAnimation points a track at a clip. One world system, shared by the players, then calls
 * Advance on the enabled ones each animation phase; Advance moves the clocks, reports finished
 * clips and has Sample pick the value shown. Tracks hold raw pointers into the asset's clip list,
 * so that list must not change or go away while a track still uses it.
 */
#include "engine/anim/MarkerAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr int kMaxTracks = 8;

// Holds raw pointers to the enabled players, so a player must leave the list before its memory
// goes.
std::vector<MarkerAnimation*>& Playing() {
    static std::vector<MarkerAnimation*> list;
    return list;
}

void EnsureSystem() {
    // The static initializer runs once per process, so many players still share one system and one
    // reset hook.
    static bool registered = [] {
        World::Get().AddSystem(
            FramePhase::Animation, "marker animations",
            [] {
                static std::vector<Ref<MarkerAnimation>> batch;
                // Works on a copy because Advance runs listeners, which may enable, disable or
                // destroy players and so change the list. Each entry is checked again just before
                // use, and a player enabled during the pass first advances on the next one.
                batch.assign(Playing().begin(), Playing().end());
                float dt = Time::deltaTime();
                for (auto& ref : batch)
                    if (MarkerAnimation* m = ref.get())
                        if (m->isActiveAndEnabled()) m->Advance(dt);
                batch.clear();
            },
            10);
        World::Get().AddResetHook([] { Playing().clear(); });
        return true;
    }();
    (void)registered;
}
}  // namespace

void MarkerKey::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("scale", scale);
    r.Field("alpha", alpha);
}
void MarkerClip::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("duration", duration);
    r.Field("keys", keys);
}
void MarkerAnimationSet::Reflect(Reflector& r) {
    DataAsset::Reflect(r);
    r.Field("animations", animations);
}
void MarkerAnimationSet::OnLoaded() {
    for (auto& a : animations) {
        // Sample's binary search needs keys in time order. The stable sort keeps file order for
        // equal times, so two keys at 0.5 make a jump: the first ends the ramp before 0.5, the
        // second holds from 0.5 on.
        std::stable_sort(a.keys.begin(), a.keys.end(),
                         [](const MarkerKey& x, const MarkerKey& y) { return x.time < y.time; });
        if (a.duration <= 0) {
            Log::Error("marker animations '", path(), "': '", a.name, "' has duration ", a.duration,
                       "; using 1 s");
            // A positive duration is needed by the fmod in Advance, which would give NaN for zero.
            a.duration = 1;
        }
    }
}
const MarkerClip* MarkerAnimationSet::Find(const std::string& name) const {
    for (auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

MarkerAnimation::MarkerAnimation() {
    EnsureSystem();
}
MarkerAnimation::~MarkerAnimation() {
    auto& list = Playing();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void MarkerAnimation::OnEnable() {
    auto& list = Playing();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void MarkerAnimation::OnDisable() {
    auto& list = Playing();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void MarkerAnimation::setAnimations(MarkerAnimationSet* set) {
    set_ = set;
    // The tracks point into the old set's clips, so they go with it. Nothing plays until
    // SetAnimation is called again; the last sampled scale and alpha stay.
    tracks_.clear();
    initialized_ = false;
}

void MarkerAnimation::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    tracks_.assign(1, Track{});
}

bool MarkerAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    Initialize();
    MarkerAnimationSet* set = set_.get();
    const MarkerClip* clip = set ? set->Find(name) : nullptr;
    if (!clip || track < 0 || track >= kMaxTracks) {
        Log::Error("MarkerAnimation on '", gameObject()->name(), "': no animation '", name, "' for track ",
                   track);
        return false;
    }
    // Grows the list on demand; tracks skipped over have no clip and are ignored.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    tracks_[track] = Track{clip, 0, loop, false};
    // Samples at time 0 now, so the first key shows without waiting for the next animation phase.
    Sample();
    return true;
}

void MarkerAnimation::ClearTrack(int track) {
    // Does not resample: the next Advance with a positive step lets a lower track show, and if
    // none has keys the last values remain.
    if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[track] = Track{};
}

std::string MarkerAnimation::currentAnimation(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track].clip) return {};
    return tracks_[track].clip->name;
}

void MarkerAnimation::AddCompleteListener(std::function<void(int, const std::string&)> listener) {
    completeListeners_.push_back(std::move(listener));
}

void MarkerAnimation::Advance(float seconds) {
    float dt = seconds * timeScale;
    // A zero or negative timeScale freezes the player; clips do not run backwards.
    if (dt <= 0) return;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.clip || t.done) continue;
        t.time += dt;
        if (t.time < t.clip->duration) continue;
        if (t.loop) {
            // Carries the excess into the next round: with duration 1.2, a time of 1.5 becomes
            // 0.3. Looping tracks never reach the listeners.
            t.time = std::fmod(t.time, t.clip->duration);
            continue;
        }
        t.time = t.clip->duration;
        t.done = true;
        // The name is copied and the end pose applied before the listeners run, because a listener
        // may start another clip and resize tracks_, which leaves t dangling. The listener list is
        // copied too, so one may add another.
        std::string name = t.clip->name;
        Sample();
        auto listeners = completeListeners_;
        for (auto& fn : listeners)
            Errors::Guard("MarkerAnimation complete listener", [&] { fn(static_cast<int>(i), name); });
    }
    Sample();
}

void MarkerAnimation::Sample() {
    // The highest track with keys decides both values; tracks are not blended. A finished clip
    // still counts, so it holds its end pose over lower tracks until cleared or replaced.
    for (auto it = tracks_.rbegin(); it != tracks_.rend(); ++it) {
        if (!it->clip || it->clip->keys.empty()) continue;
        const auto& keys = it->clip->keys;
        float t = it->time;
        // Finds the first key strictly later than t. With keys at 0 (scale 0) and 0.3 (scale 1.2),
        // t = 0.15 gives f = 0.5 and scale 0.6. Before the first key or after the last, that key's
        // values hold.
        auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const MarkerKey& k) { return v < k.time; });
        if (next == keys.begin()) {
            scale_ = next->scale, alpha_ = next->alpha;
        } else if (next == keys.end()) {
            scale_ = keys.back().scale, alpha_ = keys.back().alpha;
        } else {
            const MarkerKey& a = *(next - 1);
            const MarkerKey& b = *next;
            float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.f;
            scale_ = a.scale + (b.scale - a.scale) * f;
            alpha_ = a.alpha + (b.alpha - a.alpha) * f;
        }
        Vec3 s = transform()->localScale();
        transform()->setLocalScale({scale_.x, scale_.y, s.z});
        return;
    }
}

void MarkerAnimation::Reflect(Reflector& r) {
    Component::Reflect(r);
    r.Field("animations", set_);
    r.Field("timeScale", timeScale);
}

}  // namespace engine
