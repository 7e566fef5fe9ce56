#pragma once
// A simple particle system: emission over time and in bursts from a point, sphere or cone;
// lifetime, speed, size and colour at birth, size and colour over life, gravity. Particles
// are drawn as camera-facing quads with the renderer's material (additive by default).
//
// It simulates in Update on scaled time, headless too, with its own random sequence so effects
// never disturb the game's random draws. Stopped means: not emitting and no particle left; that
// moment raises onStopped and runs the stop action.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Event.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2 };
enum class ParticleShape { Point = 0, Sphere = 1, Cone = 2 };

struct ParticleBurst {
    float time = 0;
    int count = 10;
    void Reflect(Reflector& r) {
        r.Field("time", time);
        r.Field("count", count);
    }
};

class ParticleSystem : public Renderer {
  public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        float startLifetime = 5.f;
        float startSpeed = 5.f;
        float startSize = 1.f;
        Color startColor = Color::White();
        float gravityModifier = 0.f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool worldSpace = true;  // particles stay where they were born when the object moves
        ParticleStopAction stopAction = ParticleStopAction::None;
        void Reflect(Reflector& r);
    } main;
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;
        std::vector<ParticleBurst> bursts;
        void Reflect(Reflector& r);
    } emission;
    struct ShapeModule {
        ParticleShape shape = ParticleShape::Cone;
        float radius = 1.f;
        float angle = 25.f;  // cone half-angle in degrees, around +z
        void Reflect(Reflector& r);
    } shape;
    struct OverLifetime {
        bool enabled = false;
        float startSize = 1.f, endSize = 0.f;                          // multipliers of the start size
        Color startColor = Color::White(), endColor = Color::Clear();  // multipliers of the start colour
        void Reflect(Reflector& r);
    } sizeOverLifetime, colorOverLifetime;
    uint32_t randomSeed = 1;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Runs the simulation forward by t seconds at once (from the start when restart) and leaves it paused.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    Event<> onStopped;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    Aabb bounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
    void Reflect(Reflector& r) override;

  private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void Step(float dt);
    void Spawn(int count);
    float Random01();
    void Finish();

    std::vector<Particle> particles_;
    Mesh mesh_;
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    uint32_t rng_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
};

}  // namespace engine
