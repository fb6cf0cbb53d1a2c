/*
 * Draws the 3D scene in three steps that depend on each other's GL state. Opaque meshes go first
 * with depth writes on, so they settle what is visible. Everything see-through is then gathered as
 * a depth and a closure, sorted far to near and run with blending on and depth writes off. Most
 * closures add quads to the shared batch, while see-through meshes draw directly and so flush the
 * batch first.
 */
#include "Engine/Render/WorldPass.h"

#include "Engine/Core/Node.h"
#include "Engine/Render/CanvasPainter.h"
#include "Engine/Render/GlMeshes.h"
#include "Engine/Render/QuadBatch.h"
#include "Engine/Render/SpriteTextures.h"
#include "Engine/Render/TextTextures.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/World/Camera.h"
#include "Engine/World/LineRenderer.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/ParticleSystem.h"
#include "Engine/World/RenderSettings.h"
#include "Engine/World/WorldLabel.h"
#include "Engine/World/WorldSprite.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace engine {
namespace {

// The gradient runs from the bottom colour at 0 to the top colour at 1.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aGradient;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTopColor;
uniform vec4 uBottomColor;
out vec3 vNormal;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vColor = mix(uBottomColor, uTopColor, aGradient);
}
)";

// The sun direction is the way the light travels, hence the minus sign. Surfaces turned away get a
// facing of 0 and keep only the environment's light. The normal is normalised again because
// blending across a triangle shortens it.
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uEnvironment;
out vec4 fragColor;
void main() {
    vec3 c = vColor.rgb;
    if (uLit == 1) {
        float facing = max(dot(normalize(vNormal), -uSunDirection), 0.0);
        c *= uEnvironment + uSunColor * facing;
    }
    fragColor = vec4(c, vColor.a);
}
)";

// Needs no vertex data: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers
// the whole viewport.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Each pixel's near and far points are taken back to world space, and the line between them is the
// view direction. The root makes the colour change fastest near the horizon: a height of 0.25 is
// already halfway to the top colour.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float t = dir.y;
    vec4 c = t >= 0.0 ? mix(uHorizonColor, uTopColor, sqrt(t)) : mix(uHorizonColor, uBottomColor, sqrt(-t));
    fragColor = vec4(c.rgb, 1.0);
}
)";

using Vertex = QuadBatch::Vertex;

// A quad in a node's x-y plane from `lo` to `hi`, uv (0,0) at the top left.
std::array<Vertex, 4> PlaneQuad(const glm::mat4& world, glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
    auto at = [&](float x, float y) { return glm::vec3(world * glm::vec4(x, y, 0.0f, 1.0f)); };
    // The lower edge takes v = 1, because v = 0 is the image's top while y grows upward.
    return {Vertex{at(lo.x, lo.y), {0, 1}, color}, Vertex{at(lo.x, hi.y), {0, 0}, color},
            Vertex{at(hi.x, hi.y), {1, 0}, color}, Vertex{at(hi.x, lo.y), {1, 1}, color}};
}

} // namespace

WorldPass::WorldPass(GlMeshes& meshes, QuadBatch& batch, SpriteTextures& sprites, TextTextures& texts,
                     CanvasPainter& painter)
    : meshes_(meshes), batch_(batch), sprites_(sprites), texts_(texts), painter_(painter),
      meshShader_(std::make_unique<GlShader>(kMeshVertex, kMeshFragment)),
      skyShader_(std::make_unique<GlShader>(kSkyVertex, kSkyFragment)) {
    // A core profile context draws nothing without a bound vertex array, even when the shader
    // reads no attributes.
    glGenVertexArrays(1, &emptyVao_);
}

WorldPass::~WorldPass() {
    glDeleteVertexArrays(1, &emptyVao_);
}

void WorldPass::Draw(glm::ivec2 viewport) {
    const Camera* camera = Camera::Main();
    glDisable(GL_CULL_FACE);
    // glClear respects the depth mask, so writing must be on before the depth buffer is cleared.
    glDepthMask(GL_TRUE);
    if (camera == nullptr) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The max keeps a viewport of zero height from dividing by zero.
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
    const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    const glm::vec4 background = camera->BackgroundColor();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera->GetClear() == Camera::Clear::Sky) {
        DrawSky(viewProjection);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    std::vector<Late> late;
    for (const MeshRenderer* renderer : MeshRenderer::Active()) {
        // CollectLate tests the exact opposite. Change both together, or a shape is drawn twice or
        // not at all.
        if (renderer->Color().a >= 0.999f && renderer->BottomColor().a >= 0.999f) {
            DrawMesh(*renderer, viewProjection);
        }
    }
    CollectLate(*camera, viewProjection, late);
    // At equal depth the order of collection stands: meshes, particles, lines, sprites, labels,
    // canvases.
    std::stable_sort(late.begin(), late.end(), [](const Late& a, const Late& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque shapes hide these items, but the items do not cut each
    // other out.
    glDepthMask(GL_FALSE);
    batch_.Begin(viewProjection);
    for (const Late& item : late) {
        item.draw();
    }
    // Quads still waiting in the batch need the blend and depth state set above, so they go out
    // before it is restored.
    batch_.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void WorldPass::DrawSky(const glm::mat4& viewProjection) {
    // With the test off no depth is written either, so the meshes that follow draw over the sky.
    glDisable(GL_DEPTH_TEST);
    skyShader_->Use();
    skyShader_->Set("uInverseViewProjection", glm::inverse(viewProjection));
    skyShader_->Set("uTopColor", RenderSettings::SkyColor("_TopColor"));
    skyShader_->Set("uHorizonColor", RenderSettings::SkyColor("_HorizonColor"));
    skyShader_->Set("uBottomColor", RenderSettings::SkyColor("_BottomColor"));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void WorldPass::DrawMesh(const MeshRenderer& renderer, const glm::mat4& viewProjection) {
    const glm::mat4 model = renderer.GetNode().WorldMatrix();
    meshShader_->Use();
    meshShader_->Set("uModel", model);
    meshShader_->Set("uViewProjection", viewProjection);
    // The inverse transpose keeps normals upright on unevenly scaled shapes: under a scale of
    // (2,1,1) the normal (1,1,0) becomes (0.5,1,0).
    meshShader_->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    meshShader_->Set("uTopColor", renderer.Color());
    meshShader_->Set("uBottomColor", renderer.BottomColor());
    meshShader_->Set("uLit", renderer.IsLit() ? 1 : 0);
    meshShader_->Set("uSunDirection", RenderSettings::SunDirection());
    meshShader_->Set("uSunColor", RenderSettings::SunColor());
    meshShader_->Set("uEnvironment", RenderSettings::EnvironmentColor());
    meshes_.Draw(renderer.Mesh());
}

// The closures keep pointers to live components and a reference to the camera's node, so they must
// run within the same Draw and not be stored.
void WorldPass::CollectLate(const Camera& camera, const glm::mat4& viewProjection, std::vector<Late>& late) {
    const Node& eye = camera.GetNode();
    const glm::vec3 eyeAt = eye.Position();
    const glm::vec3 forward = eye.Forward();
    // Distance along the view direction, not straight-line distance, and measured at the node's
    // origin. A large or long item is therefore sorted by that one point.
    auto depthOf = [&](const Node& node) { return glm::dot(node.Position() - eyeAt, forward); };

    for (const MeshRenderer* renderer : MeshRenderer::Active()) {
        if (renderer->Color().a < 0.999f || renderer->BottomColor().a < 0.999f) {
            late.push_back({depthOf(renderer->GetNode()), [this, renderer, viewProjection] {
                                // Farther quads may still be waiting in the batch; without this
                                // flush they would land on top of the mesh.
                                batch_.Flush();
                                DrawMesh(*renderer, viewProjection);
                            }});
        }
    }
    for (const ParticleSystem* system : ParticleSystem::Active()) {
        late.push_back({depthOf(system->GetNode()), [this, system, &eye] { DrawParticles(*system, eye); }});
    }
    for (const LineRenderer* line : LineRenderer::Active()) {
        late.push_back({depthOf(line->GetNode()), [this, line, eyeAt] { DrawLine(*line, eyeAt); }});
    }
    for (const WorldSprite* sprite : WorldSprite::Active()) {
        late.push_back({depthOf(sprite->GetNode()), [this, sprite] { DrawSprite(*sprite); }});
    }
    for (const WorldLabel* label : WorldLabel::Active()) {
        late.push_back({depthOf(label->GetNode()), [this, label] { DrawLabel(*label); }});
    }
    for (const Canvas* canvas : Canvas::Live()) {
        // Camera canvases are left to Renderer::DrawCanvases.
        if (canvas->GetMode() == Canvas::Mode::World && canvas->IsRoot()) {
            late.push_back({depthOf(canvas->GetNode()), [this, canvas] { DrawWorldCanvas(*canvas); }});
        }
    }
}

void WorldPass::DrawParticles(const ParticleSystem& system, const Node& eye) {
    const glm::vec3 right = eye.Right();
    const glm::vec3 up = eye.Up();
    // World-space particles already hold world positions, so the node's matrix must not move them
    // again.
    const glm::mat4 world = system.WorldSpace() ? glm::mat4(1.0f) : system.GetNode().WorldMatrix();
    const unsigned dot = sprites_.Dot().Id();
    for (const ParticleSystem::Particle& p : system.Particles()) {
        const glm::vec3 c(world * glm::vec4(p.position, 1.0f));
        // Half the size goes to each side along the camera's axes. The node's scale moves the
        // centres but does not change the size.
        const float h = system.SizeAt(p) * 0.5f;
        const glm::vec4 color = system.ColorAt(p);
        batch_.Quad(dot, {},
                    {Vertex{c - right * h - up * h, {0, 1}, color}, Vertex{c - right * h + up * h, {0, 0}, color},
                     Vertex{c + right * h + up * h, {1, 0}, color}, Vertex{c + right * h - up * h, {1, 1}, color}});
    }
}

// Each segment is a band across the line of sight, its width and colour
// blending from the first point to the last.
void WorldPass::DrawLine(const LineRenderer& line, glm::vec3 eyeAt) {
    const std::vector<glm::vec3> points = line.WorldPositions();
    const unsigned white = sprites_.White().Id();
    // At least 1, so a line of no or one point neither wraps around nor divides by zero. With five
    // points it is 4, and the second segment blends from 0.25 to 0.5, by point index and not by
    // length.
    const float last = static_cast<float>(std::max<std::size_t>(points.size(), 2) - 1);
    auto width = [&](float t) { return line.StartWidth() + (line.EndWidth() - line.StartWidth()) * t; };
    auto color = [&](float t) { return line.StartColor() + (line.EndColor() - line.StartColor()) * t; };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3 a = points[i];
        const glm::vec3 b = points[i + 1];
        // At right angles to both the segment and the direction from its middle to the eye, so the
        // band shows its full width.
        glm::vec3 side = glm::cross(b - a, eyeAt - (a + b) * 0.5f);
        // A segment of no length, or one seen end on, has no side direction, and normalising it
        // would give NaN.
        if (glm::dot(side, side) < 1e-12f) {
            continue;
        }
        // Half a unit, so that both sides together make the full width.
        side = glm::normalize(side) * 0.5f;
        const float ta = static_cast<float>(i) / last;
        const float tb = static_cast<float>(i + 1) / last;
        batch_.Quad(white, {},
                    {Vertex{a - side * width(ta), {0, 1}, color(ta)}, Vertex{a + side * width(ta), {0, 0}, color(ta)},
                     Vertex{b + side * width(tb), {1, 0}, color(tb)}, Vertex{b - side * width(tb), {1, 1}, color(tb)}});
    }
}

void WorldPass::DrawSprite(const WorldSprite& sprite) {
    const glm::vec2 half = sprite.Size() * 0.5f;
    // A sprite without a name gets the white texture and shows as a rectangle of its colour.
    batch_.Quad(sprites_.Get(sprite.Sprite()).Id(), {},
                PlaneQuad(sprite.GetNode().WorldMatrix(), -half, half, sprite.Color()));
}

void WorldPass::DrawLabel(const WorldLabel& label) {
    const GlTexture* text = texts_.Get(label.Text(), label.FontSize(), 0, TextTextures::LinesOf(label.GetAlignment()));
    if (text == nullptr) {
        return;
    }
    const glm::vec2 fraction = AlignmentFraction(label.GetAlignment());
    const glm::vec2 size = glm::vec2(text->Size()) * WorldLabel::kUnit;
    // Places the node at the alignment's fraction of the text, counted from the left and the top.
    // For a size of (4,2), a fraction of (0,0) gives lo (0,-2), with the text right of and below
    // the node; (0.5,0.5) gives (-2,-1), centred on it.
    const glm::vec2 lo(-size.x * fraction.x, size.y * fraction.y - size.y);
    batch_.Quad(text->Id(), {}, PlaneQuad(label.GetNode().WorldMatrix(), lo, lo + size, label.Color()));
}

void WorldPass::DrawWorldCanvas(const Canvas& canvas) {
    const glm::mat4 world = canvas.GetNode().WorldMatrix();
    // Points are left in world space because the batch applies the view projection given at Begin.
    painter_.Paint(
        canvas, [world](glm::vec2 p) { return glm::vec3(world * glm::vec4(p, 0.0f, 1.0f)); }, 1.0f);
}

} // namespace engine
