#pragma once

#include "Engine/Core/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A simple emitter of camera-facing square particles, advanced once per
// rendered frame (animation phase) by the frame time times its simulation
// speed. Particles leave the emitter's shape (a point, a sphere, or a cone
// about the node's +z) at the start speed, fall by the gravity factor, and
// blend from the start to the end colour and size over their lifetime.
// The random draws come from the system's own seed, so every run is alike.
//
// Enabling it (and re-activating its node, as a pooled copy) starts it
// over: no particles, the template's simulation speed, and playing when it
// plays on awake. A start's burst leaves at the system's next step, from
// wherever its node stands then: a pooled copy is switched on before its
// user puts it in place, and the burst belongs there, not where the copy
// was waiting.
//
// Template fields: "duration" (5), "loop" (true), "playOnAwake" (true),
// "lifetime" (1), "speed" (5), "size" (0.2), "endSize", "color",
// "endColor" (the start values when absent), "rate" (particles per second,
// 10), "burst" (particles at each start, 0), "maxParticles" (200), "shape"
// ("Point", "Sphere", "Cone"), "radius" (0.5), "angle" (cone half angle,
// 25), "gravity" (0), "simulationSpeed" (1), "worldSpace" (false), "seed".
class ParticleSystem final : public Component {
public:
    enum class Shape { Point, Sphere, Cone };

    struct Particle {
        glm::vec3 position{0.0f}; // world space, or the node's when not worldSpace
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Starts emitting; the burst leaves at the next step.
    void Play();
    // Stops emitting; the particles out (and a burst due) live on unless `clear`.
    void Stop(bool clear = false);
    void Clear() {
        particles_.clear();
        burstDue_ = false;
    }
    bool IsPlaying() const { return playing_; }
    // Playing, or particles out or due.
    bool IsAlive() const { return playing_ || burstDue_ || !particles_.empty(); }

    float SimulationSpeed() const { return simulationSpeed_; }
    void SetSimulationSpeed(float speed) { simulationSpeed_ = speed; }
    // The speed the template gives (what re-activation restores).
    float TemplateSimulationSpeed() const { return templateSimulationSpeed_; }

    const std::vector<Particle>& Particles() const { return particles_; }
    std::size_t ParticleCount() const { return particles_.size(); }
    bool WorldSpace() const { return worldSpace_; }
    glm::vec4 ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    // The start values; setting them is for code-built effects.
    void SetEmission(float rate, int burst) {
        rate_ = rate;
        burst_ = burst;
    }
    void SetLifetime(float lifetime) { lifetime_ = lifetime; }
    void SetStartSpeed(float speed) { speed_ = speed; }
    void SetColors(glm::vec4 start, glm::vec4 end) {
        color_ = start;
        endColor_ = end;
    }
    void SetSizes(float start, float end) {
        size_ = start;
        endSize_ = end;
    }
    void SetMaxParticles(int count) { maxParticles_ = count; }
    void SetShape(Shape shape, float radius) {
        shape_ = shape;
        radius_ = radius;
    }

    // One step of `dt` seconds of frame time.
    void Simulate(float dt);
    static void UpdateAll(float dt);
    static const std::vector<ParticleSystem*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    float Random01();
    void Emit(int count);
    glm::vec3 StartDirection(glm::vec3& offset);

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float lifetime_ = 1.0f;
    float speed_ = 5.0f;
    float size_ = 0.2f;
    float endSize_ = 0.2f;
    glm::vec4 color_{1.0f};
    glm::vec4 endColor_{1.0f};
    float rate_ = 10.0f;
    int burst_ = 0;
    int maxParticles_ = 200;
    Shape shape_ = Shape::Cone;
    float radius_ = 0.5f;
    float angle_ = 25.0f;
    float gravity_ = 0.0f;
    float templateSimulationSpeed_ = 1.0f;
    float simulationSpeed_ = 1.0f;
    bool worldSpace_ = false;
    uint32_t seed_ = 1;

    uint32_t random_ = 1;
    bool playing_ = false;
    bool burstDue_ = false; // the start's burst, emitted at the next step
    float time_ = 0.0f;     // since the last start
    float emitDebt_ = 0.0f; // fractional particles owed by the rate
    std::vector<Particle> particles_;
};

} // namespace engine
