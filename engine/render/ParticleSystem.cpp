/*
 * Simulates particles on the CPU and turns the live ones into a single quad mesh, rebuilt for each
 * camera that collects draws. Update feeds Step, which emits through Spawn, ages and moves
 * particles, and ends a run that has run dry. Play, Stop and Pause work through the flags Step
 * reads: playing_ for a run in progress, emitting_ for births, paused_ to freeze everything.
 * Random draws come from rng_, so the number and order of Random01 calls decide how an effect
 * looks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/base/Sort.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

// The quoted names are the keys the values are stored under, so renaming one cuts off content that
// already uses it.
void ParticleSystem::MainModule::Reflect(Reflector& r) {
    r.Field("duration", duration);
    r.Field("loop", loop);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startColor", startColor);
    r.Field("gravityModifier", gravityModifier);
    r.Field("maxParticles", maxParticles);
    r.Field("playOnAwake", playOnAwake);
    r.Field("worldSpace", worldSpace);
    r.Field("stopAction", stopAction);
}
void ParticleSystem::EmissionModule::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
}
void ParticleSystem::ShapeModule::Reflect(Reflector& r) {
    r.Field("shape", shape);
    r.Field("radius", radius);
    r.Field("angle", angle);
}
void ParticleSystem::OverLifetime::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("startSize", startSize);
    r.Field("endSize", endSize);
    r.Field("startColor", startColor);
    r.Field("endColor", endColor);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // f is not called on this system separately: the query has to return it along with the
    // children.
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
        f(*p);
}

void ParticleSystem::Awake() {
    mesh_.setName("Particles");
    mesh_.dynamic = true;
    // Zero is replaced because xorshift never leaves a zero state: each draw would be 0.
    rng_ = randomSeed ? randomSeed : 1;
    if (materials_.empty()) materials_.emplace_back(Material::DefaultParticle());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Only this system starts here, since child systems have their own OnEnable. The playing_ test
    // also keeps a paused system paused when it is enabled again, as Play would resume it.
    if (main.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Resuming returns early so that time, emission debt and burst position carry on where
        // they stood.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.time_ = 0;
        p.emitDebt_ = 0;
        p.nextBurst_ = 0;
        // Step walks the bursts with one index and halts at the first that is still to come, so
        // they must be in time order. The stable sort keeps bursts of equal time in their listed
        // order.
        SmallStableSort(p.emission.bursts.begin(), p.emission.bursts.end(),
                        [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        // Counts particles made by Emit without a run too. Stopping an idle system therefore
        // raises no event and runs no stop action.
        bool wasRunning = p.playing_ || !p.particles_.empty();
        p.playing_ = false;
        // Clearing the pause lets Step go on moving the particles that are left.
        p.paused_ = false;
        p.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
        if (wasRunning && p.particles_.empty()) p.Finish();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForSelfAndChildren(withChildren, [t, restart](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.playing_ = false;
            p.paused_ = false;
            // Reseeding makes a restarted simulation repeat the same random draws; Play does not
            // reseed.
            p.rng_ = p.randomSeed ? p.randomSeed : 1;
        }
        if (!p.playing_) {
            p.playing_ = true;
            p.emitting_ = true;
            p.time_ = 0;
            p.emitDebt_ = 0;
            p.nextBurst_ = 0;
        }
        p.paused_ = false;
        const float step = 1.f / 60.f;
        // Fixed steps keep the result independent of frame rate: t = 0.04 runs as two steps of
        // 1/60 and one of about 0.0067. The small threshold drops remainders that are only
        // rounding error.
        for (float left = t; left > 1e-6f; left -= step)
            p.Step(std::min(step, left));
        // A run that finished inside the loop has cleared playing_ and stays stopped instead of
        // paused.
        if (p.playing_) p.paused_ = true;
    });
}

// Needs no run in progress: Step ages and moves particles whenever the system is not paused.
void ParticleSystem::Emit(int count) {
    Spawn(count);
}

// The result lies in 0 to 1 with both ends possible, taken from the low 24 bits. From state 1 the
// three shifts give 270369, which is returned as about 0.016.
float ParticleSystem::Random01() {
    // xorshift32: cheap and separate from the game's random draws.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Spawn(int count) {
    Transform* t = transform();
    // Particles over the cap are dropped, not postponed, because Step has already taken them off
    // its debt.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        Vec3 dir{0, 0, 1}, offset{0};
        switch (shape.shape) {
            case ParticleShape::Point: {
                // An even height z and an even angle a give directions spread evenly over the
                // sphere. As z stays within -1 to 1, the square root never gets a negative
                // argument.
                float z = Random01() * 2.f - 1.f, a = Random01() * 2.f * math::kPi,
                      s = std::sqrt(1.f - z * z);
                dir = {s * std::cos(a), s * std::sin(a), z};
                break;
            }
            case ParticleShape::Sphere: {
                float z = Random01() * 2.f - 1.f, a = Random01() * 2.f * math::kPi,
                      s = std::sqrt(1.f - z * z);
                dir = {s * std::cos(a), s * std::sin(a), z};
                // The cube root spreads births evenly through the volume; a plain random radius
                // would crowd the centre.
                offset = dir * (shape.radius * std::cbrt(Random01()));
                break;
            }
            case ParticleShape::Cone: {
                // The base disc and the direction share one random point, so particles fan
                // outwards. At the rim with angle 25 the direction is (0.466, 1) sideways and
                // forward, exactly 25 degrees off the axis.
                float spread = std::tan(shape.angle * math::kDeg2Rad);
                float a = Random01() * 2.f * math::kPi, rr = std::sqrt(Random01());
                Vec2 disc{std::cos(a) * rr, std::sin(a) * rr};
                offset = Vec3(disc * shape.radius, 0);
                dir = math::Normalized(Vec3(disc * spread, 1.f));
                break;
            }
        }
        Particle p;
        p.position = main.worldSpace ? t->TransformPoint(offset) : offset;
        Vec3 v = dir * main.startSpeed;
        p.velocity = main.worldSpace ? t->TransformDirection(v) : v;
        p.age = 0;
        // CollectDraws divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(main.startLifetime, 1e-3f);
        p.size = main.startSize;
        p.color = main.startColor;
        particles_.push_back(p);
    }
}

// Listeners run before the stop action, while the object has not yet been disabled or destroyed by
// it.
void ParticleSystem::Finish() {
    onStopped.Invoke();
    switch (main.stopAction) {
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
        case ParticleStopAction::None:
            break;
    }
}

void ParticleSystem::Step(float dt) {
    if (paused_) return;
    if (playing_ && emitting_) {
        time_ += dt;
        if (time_ >= main.duration && main.loop) {
            // Keeps the overshoot so loops do not drift: with duration 5, a time of 5.01 becomes
            // 0.01. The lower limit avoids fmod by zero.
            time_ = std::fmod(time_, std::max(main.duration, 1e-3f));
            nextBurst_ = 0;
        }
        if (emission.enabled) {
            // Carries fractions of a particle between steps. At rate 10 and 60 steps a second each
            // step adds about 0.167, so a particle appears roughly every sixth step.
            emitDebt_ += emission.rateOverTime * dt;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Spawn(n);
            // Bursts are kept in time order; each fires once per loop.
            for (; nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= time_;
                 ++nextBurst_)
                Spawn(emission.bursts[nextBurst_].count);
        }
        // Tested after emission, so the last step of a run still gives birth and fires the bursts
        // that are due.
        if (time_ >= main.duration && !main.loop) emitting_ = false;
    }
    const Vec3 gravity = Vec3(0, -9.81f, 0) * main.gravityModifier;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which is cheap but does not keep order. The index
            // stays put because the moved particle has not been stepped yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        // Cleared before Finish so that listeners see isStopped() as true and a Play from a
        // listener is not undone.
        playing_ = false;
        Finish();
    }
}

void ParticleSystem::Update() {
    Step(Time::deltaTime());
}

Aabb ParticleSystem::bounds() const {
    // Without particles the infinite limits below would give an inside-out box, so a tiny one at
    // the object stands in.
    if (particles_.empty()) return Aabb(transform()->position(), Vec3(0.01f));
    Vec3 lo(math::kInfinity), hi(-math::kInfinity);
    float size = 0;
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        size = std::max(size, p.size);
    }
    Aabb b = Aabb::FromMinMax(lo, hi);
    b.Expand(size);
    return main.worldSpace ? b : b.Transformed(transform()->localToWorldMatrix());
}

void ParticleSystem::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    // Quads facing the camera, rebuilt for the camera that draws them.
    Mat4 toWorld = main.worldSpace ? Mat4(1) : transform()->localToWorldMatrix();
    Vec3 right = camera.transform()->right(), up = camera.transform()->up();
    if (!main.worldSpace) {
        // Vertices are in local space here and toWorld is applied when drawing. Taking the camera
        // axes through the inverse first makes the quads face the camera after that; w = 0 leaves
        // out the translation.
        Mat4 inv = glm::inverse(toWorld);
        right = Vec3(inv * Vec4(right, 0));
        up = Vec3(inv * Vec4(up, 0));
    }
    auto& v = mesh_.editVertices();
    auto& n = mesh_.editNormals();
    auto& uv = mesh_.editUVs();
    auto& c = mesh_.editColors();
    auto& idx = mesh_.editIndices();
    v.clear(), n.clear(), uv.clear(), c.clear(), idx.clear();
    Vec3 facing = -camera.transform()->forward();
    for (const Particle& p : particles_) {
        // Step removes particles that reach their lifetime, so life stays below 1. With size 1
        // shrinking to 0, a particle at half its life is drawn at 0.5.
        float life = p.age / p.lifetime;
        float size = p.size;
        Color col = p.color;
        if (sizeOverLifetime.enabled)
            size *= math::Lerp(sizeOverLifetime.startSize, sizeOverLifetime.endSize, life);
        if (colorOverLifetime.enabled) {
            Color k = math::Lerp(colorOverLifetime.startColor, colorOverLifetime.endColor, life);
            col = {col.r * k.r, col.g * k.g, col.b * k.b, col.a * k.a};
        }
        Vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u});
        n.insert(n.end(), 4, facing);
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        c.insert(c.end(), 4, col);
        // Two triangles share the diagonal from the first to the third corner. The second quad has
        // base 4 and gets 4, 7, 6 and 4, 6, 5.
        idx.insert(idx.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    mesh_.MarkChanged(false);
    AddMeshDraws(&mesh_, toWorld, camera, out);
}

void ParticleSystem::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("main", main);
    r.Field("emission", emission);
    r.Field("shape", shape);
    r.Field("sizeOverLifetime", sizeOverLifetime);
    r.Field("colorOverLifetime", colorOverLifetime);
    r.Field("randomSeed", randomSeed);
}

}  // namespace engine
