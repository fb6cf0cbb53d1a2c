#pragma once

#include "Engine/Render/GlShader.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class CanvasPainter;
class GlMeshes;
class LineRenderer;
class MeshRenderer;
class Node;
class ParticleSystem;
class QuadBatch;
class SpriteTextures;
class TextTextures;
class WorldLabel;
class WorldSprite;

// The 3D picture through the main camera: the sky (or the camera's
// background colour), then the opaque shapes, then everything
// see-through from far to near: shapes with alpha, particles, lines,
// world sprites and labels, and world canvases (the unit bars).
//
// Lighting: each shape's colour times the environment colour plus the sun
// by the angle it meets the surface (shader "Lit"); "Unlit" shapes keep
// their colour.
class WorldPass {
public:
    WorldPass(GlMeshes& meshes, QuadBatch& batch, SpriteTextures& sprites, TextTextures& texts, CanvasPainter& painter);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Draws into the bound framebuffer's `viewport`; without a main camera
    // only clears it.
    void Draw(glm::ivec2 viewport);

private:
    struct Late {
        float depth;
        std::function<void()> draw;
    };
    void DrawSky(const glm::mat4& viewProjection);
    void DrawMesh(const MeshRenderer& renderer, const glm::mat4& viewProjection);
    void CollectLate(const Camera& camera, const glm::mat4& viewProjection, std::vector<Late>& late);
    // Camera-facing squares.
    void DrawParticles(const ParticleSystem& system, const Node& eye);
    void DrawLine(const LineRenderer& line, glm::vec3 eyeAt);
    void DrawSprite(const WorldSprite& sprite);
    void DrawLabel(const WorldLabel& label);
    void DrawWorldCanvas(const Canvas& canvas);

    GlMeshes& meshes_;
    QuadBatch& batch_;
    SpriteTextures& sprites_;
    TextTextures& texts_;
    CanvasPainter& painter_;
    std::unique_ptr<GlShader> meshShader_;
    std::unique_ptr<GlShader> skyShader_;
    unsigned emptyVao_ = 0;
};

} // namespace engine
