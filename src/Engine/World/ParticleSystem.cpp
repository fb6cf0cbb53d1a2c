/*
 * Emits, moves and ages particles for the live systems through one shared frame hook, which
 * OnEnable puts in place. OnEnable resets a system and may call Play, which just sets state;
 * Simulate then does the work in a fixed order: due burst, motion, removal, timed emission. Emit
 * takes each start from StartDirection, whose draws advance random_, so changing the number or
 * order of draws changes how a seeded effect looks.
 */
#include "Engine/World/ParticleSystem.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/FieldChoice.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGravity = 9.81f;

// Asks the frame loop whether the hook still exists instead of keeping a flag, so a hook that is
// gone is added again at the next enable.
void EnsureInstalled() {
    static int hook = 0;
    if (!FrameLoop::HasHook(hook)) {
        hook = FrameLoop::AddHook(FramePhase::Animation, [] { ParticleSystem::UpdateAll(Time::DeltaTime()); });
    }
}

} // namespace

void ParticleSystem::Play() {
    if (playing_) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    burstDue_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        Clear();
    }
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
    // A lifetime of zero or less counts as fully aged, which avoids the division; age 0.5 of
    // lifetime 2 gives t = 0.25.
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return color_ + (endColor_ - color_) * t;
}

float ParticleSystem::SizeAt(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return size_ + (endSize_ - size_) * t;
}

// xorshift32: small, fast and the same on every machine.
float ParticleSystem::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The upper 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

glm::vec3 ParticleSystem::StartDirection(glm::vec3& offset) {
    offset = glm::vec3(0.0f);
    if (shape_ == Shape::Point) {
        return {0.0f, 0.0f, 1.0f};
    }
    if (shape_ == Shape::Sphere) {
        // An even draw of z with an even angle spreads directions evenly over the sphere; z = 0.6
        // gives r = 0.8.
        const float z = Random01() * 2.0f - 1.0f;
        const float a = Random01() * 2.0f * kPi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 direction(r * std::cos(a), r * std::sin(a), z);
        offset = direction * radius_ * Random01();
        return direction;
    }
    // Cone: from a disc of the radius, spreading up to the half angle.
    const float a = Random01() * 2.0f * kPi;
    // The square root spreads points evenly over the disc's area; without it they would crowd the
    // centre. A draw of 0.25 lands at half the radius.
    const float spread = std::sqrt(Random01());
    const glm::vec2 onDisc(std::cos(a) * spread, std::sin(a) * spread);
    offset = glm::vec3(onDisc * radius_, 0.0f);
    // The same disc point sets offset and tilt, so a particle at the centre goes straight along +z
    // and one at the rim leans by the full angle.
    const float tilt = std::tan(angle_ * kPi / 180.0f);
    return glm::normalize(glm::vec3(onDisc * tilt, 1.0f));
}

void ParticleSystem::Emit(int count) {
    const glm::mat4 world = GetNode().WorldMatrix();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        glm::vec3 offset;
        const glm::vec3 direction = StartDirection(offset);
        Particle p;
        p.position = offset;
        p.velocity = direction * speed_;
        p.lifetime = lifetime_;
        // The matrix is applied once, at birth, so these particles don't follow the node later.
        // With w = 0 the velocity takes the node's rotation and scale but not its position.
        if (worldSpace_) {
            p.position = glm::vec3(world * glm::vec4(offset, 1.0f));
            p.velocity = glm::vec3(world * glm::vec4(p.velocity, 0.0f));
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // This comes before the zero-step return, so a due burst appears even while the simulation
    // speed is 0.
    if (burstDue_) {
        burstDue_ = false;
        Emit(burst_);
    }
    const float step = dt * simulationSpeed_;
    if (step <= 0.0f) {
        return;
    }
    glm::vec3 fall(0.0f, -kGravity * gravity_ * step, 0.0f);
    if (!worldSpace_) {
        // Node-space particles need gravity in node space; the inverse cancels the node's rotation
        // and scale, so they still fall along the world's -y.
        fall = glm::vec3(glm::inverse(GetNode().WorldMatrix()) * glm::vec4(fall, 0.0f));
    }
    for (Particle& p : particles_) {
        p.age += step;
        p.velocity += fall;
        p.position += p.velocity * step;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    // Motion and removal are already done here, so a stopped system's particles live out their
    // time.
    if (!playing_) {
        return;
    }
    time_ += step;
    emitDebt_ += rate_ * step;
    // Whole particles leave and the fraction carries over: at rate 10 and step 0.25, 2 leave and
    // 0.5 stays, then 3 leave. What maxParticles_ holds back is dropped, not owed.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (time_ >= duration_) {
        if (loop_) {
            time_ -= duration_;
            Emit(burst_);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::UpdateAll(float dt) {
    for (ParticleSystem* system : LiveList<ParticleSystem>::Snapshot()) {
        if (system->IsActiveAndEnabled()) {
            Guarded("particle system", [&] { system->Simulate(dt); });
        }
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::Active() {
    return LiveList<ParticleSystem>::All();
}

void ParticleSystem::OnEnable() {
    LiveList<ParticleSystem>::Add(this);
    EnsureInstalled();
    Clear();
    playing_ = false;
    // Xorshift never leaves a zero state, so seed 0 becomes 1.
    random_ = seed_ != 0 ? seed_ : 1;
    simulationSpeed_ = templateSimulationSpeed_;
    if (playOnAwake_) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    LiveList<ParticleSystem>::Remove(this);
}

void ParticleSystem::Read(const TemplateFields& fields) {
    static constexpr std::pair<std::string_view, Shape> kShapes[] = {
        {"Point", Shape::Point}, {"Sphere", Shape::Sphere}, {"Cone", Shape::Cone}};
    duration_ = std::max(0.01f, fields.Float("duration", duration_));
    loop_ = fields.Bool("loop", loop_);
    playOnAwake_ = fields.Bool("playOnAwake", playOnAwake_);
    lifetime_ = fields.Float("lifetime", lifetime_);
    speed_ = fields.Float("speed", speed_);
    size_ = fields.Float("size", size_);
    // The end size and colour default to the start values, which must therefore be read first.
    endSize_ = fields.Float("endSize", size_);
    color_ = fields.Vec4("color", color_);
    endColor_ = fields.Vec4("endColor", color_);
    rate_ = fields.Float("rate", rate_);
    burst_ = fields.Int("burst", burst_);
    maxParticles_ = fields.Int("maxParticles", maxParticles_);
    shape_ = ReadChoice(fields, "shape", kShapes, shape_);
    radius_ = fields.Float("radius", radius_);
    angle_ = fields.Float("angle", angle_);
    gravity_ = fields.Float("gravity", gravity_);
    templateSimulationSpeed_ = fields.Float("simulationSpeed", templateSimulationSpeed_);
    simulationSpeed_ = templateSimulationSpeed_;
    worldSpace_ = fields.Bool("worldSpace", worldSpace_);
    seed_ = static_cast<uint32_t>(fields.Int64("seed", seed_));
}

} // namespace engine
