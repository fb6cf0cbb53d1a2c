/*
 * Draws the UI sprites from layered shapes and writes each one as a PNG. AllSprites pairs a name
 * and size with a drawing function; WriteAll walks that list, and DrawPng gives each function a
 * fresh transparent Raster and encodes what it painted. Drawing functions paint from back to
 * front, because a fill covers what was there before. Their measures mix fractions of the raster's
 * size with fixed pixel amounts, so changing a size in the list also changes a sprite's
 * proportions.
 */
#include "uiart/Sprites.h"

#include "uiart/Png.h"
#include "uiart/Raster.h"

#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace bb::uiart {
namespace {

using glm::vec2;
using glm::vec4;
using namespace shapes;

// Splits 0xRRGGBB into channels from 0 to 1: 0xff8c42 gives red 1, green 140/255 and blue 66/255.
vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// Factors above 1 lighten and those below 1 darken. The clamp holds bright channels at 1, as with
// 0.9 x 1.25 = 1.125, and alpha is left alone.
vec4 Shade(vec4 c, float f) {
    return {glm::clamp(glm::vec3(c) * f, glm::vec3(0.0f), glm::vec3(1.0f)), c.a};
}

// This is also half the picture's size, so Box(Centre(r), Centre(r)) covers the whole raster. The
// outermost pixel centres then lie 0.5 inside the edge and still get full coverage.
vec2 Centre(const Raster& r) {
    return {static_cast<float>(r.Width()) * 0.5f, static_cast<float>(r.Height()) * 0.5f};
}

// The nine block kinds, in block id order.
constexpr std::array<uint32_t, 9> kBlockColours = {0xe5484d, 0xf08c2e, 0xf2c641, 0x5cc46a, 0x2fb7a8,
                                                   0x3f8ee8, 0x5b5fd6, 0x9b59d0, 0xe867a8};

void BlockCell(Raster& r, vec4 colour) {
    const vec2 c = Centre(r);
    const float half = static_cast<float>(r.Width()) * 0.5f - 3.0f;
    // A dark base below a lighter face gives a raised look. At 64 pixels the base spans rows 3 to
    // 61 and the face 5 to 55, so the dark rim is 2 pixels at the top and 6 at the bottom.
    r.Fill(Box(c, vec2(half), 10.0f), Shade(colour, 0.65f));
    r.FillVertical(Box(c - vec2(0.0f, 2.0f), vec2(half - 4.0f), 8.0f), Shade(colour, 1.25f), colour, 4.0f,
                   static_cast<float>(r.Height()) - 8.0f);
    // A translucent strip near the top of the face acts as a gloss, so it must be painted last.
    r.Fill(Box(c + vec2(0.0f, -half * 0.55f), vec2(half - 12.0f, 4.0f), 4.0f), vec4(1.0f, 1.0f, 1.0f, 0.35f));
}

// Used by CoverCell and BoardGrid alike, so a cover has the same colour as the gaps between the
// slots.
constexpr uint32_t kBoardBack = 0x1f2633;
constexpr uint32_t kSlot = 0x3a4456;

void CoverCell(Raster& r) {
    r.Fill(Box(Centre(r), Centre(r)), Hex(kBoardBack));
}

void BoardGrid(Raster& r) {
    r.Fill(Box(Centre(r), Centre(r)), Hex(kBoardBack));
    // The cell size comes from the width alone, so the height must be ten ninths of it for the ten
    // rows to fit: 450 / 9 = 50 and 10 x 50 = 500.
    const float cell = static_cast<float>(r.Width()) / 9.0f;
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 10; ++y) {
            const vec2 c((static_cast<float>(x) + 0.5f) * cell, (static_cast<float>(y) + 0.5f) * cell);
            // Limits each fill to the pixels around its cell. The 90 cells take 180 fills, and
            // without these bounds each would test all 225000 pixels. The extra pixel on each side
            // leaves room for the soft edges.
            const glm::ivec2 min(c - vec2(cell * 0.5f + 1.0f));
            const glm::ivec2 max(c + vec2(cell * 0.5f + 1.0f));
            r.Fill(Box(c, vec2(cell * 0.5f - 2.5f), 6.0f), Hex(kSlot), min, max);
            // Shifting the darker inside down by 1.5 makes the slot look sunken: with a 50 pixel
            // cell its rim is 5 pixels at the top and 2 at the bottom.
            r.Fill(Box(c + vec2(0.0f, 1.5f), vec2(cell * 0.5f - 6.0f), 4.0f), Hex(0x2c3443), min, max);
        }
    }
}

void Gradient(Raster& r, uint32_t top, uint32_t bottom) {
    r.FillVertical(Box(Centre(r), Centre(r)), Hex(top), Hex(bottom), 0.0f, static_cast<float>(r.Height()));
}

void Button(Raster& r, uint32_t colour) {
    const vec2 c = Centre(r);
    const vec2 half = c - vec2(3.0f);
    const float radius = half.y * 0.7f;
    // For 240 x 90 the base spans rows 7 to 87 and the face 5 to 81, which leaves a dark lip of 6
    // pixels underneath.
    r.Fill(Box(c + vec2(0.0f, 2.0f), half - vec2(0.0f, 2.0f), radius), Shade(Hex(colour), 0.6f));
    r.FillVertical(Box(c - vec2(0.0f, 2.0f), half - vec2(2.0f, 4.0f), radius - 2.0f), Shade(Hex(colour), 1.2f),
                   Hex(colour), 3.0f, static_cast<float>(r.Height()) - 6.0f);
    // The gloss is as wide as the straight part of the face's top edge: `half.x - radius` stops it
    // where the rounded corners begin.
    r.Fill(Box(c - vec2(0.0f, half.y * 0.5f), vec2(half.x - radius, 4.0f), 4.0f), vec4(1.0f, 1.0f, 1.0f, 0.3f));
}

// The radius comes from the width alone, so the raster should be square. Several icons call this
// first and draw their symbol on top.
void RoundBadge(Raster& r, uint32_t colour) {
    const vec2 c = Centre(r);
    const float radius = c.x - 2.0f;
    r.Fill(Circle(c, radius), Shade(Hex(colour), 0.6f));
    // The gradient's centre is moved up and to the left, as if lit from there. Its radius of 1.4
    // makes up for the shift, so the plain colour is nearly reached at the lower right rim.
    r.FillRadial(Circle(c - vec2(0.0f, 2.0f), radius - 3.0f), c - vec2(radius * 0.3f), radius * 1.4f,
                 Shade(Hex(colour), 1.3f), Hex(colour));
}

void CloseIcon(Raster& r) {
    RoundBadge(r, 0xd9534f);
    const vec2 c = Centre(r);
    const float d = c.x * 0.38f;
    // Joining both strokes into one shape blends their soft edges only once where they cross.
    r.Fill(Union(Segment(c - vec2(d), c + vec2(d), 4.0f), Segment(c + vec2(-d, d), c + vec2(d, -d), 4.0f)), vec4(1.0f));
}

void BackIcon(Raster& r) {
    RoundBadge(r, 0x6b778c);
    const vec2 c = Centre(r);
    const float d = c.x * 0.4f;
    r.Fill(Polygon({c + vec2(-d, 0.0f), c + vec2(0.0f, -d), c + vec2(0.0f, d)}), vec4(1.0f));
    // The shaft starts slightly inside the arrow head, so no seam shows. At 64 pixels the head
    // ends at x = 32 and the shaft begins at about 30.
    r.Fill(Box(c + vec2(d * 0.4f, 0.0f), vec2(d * 0.55f, d * 0.28f)), vec4(1.0f));
}

// A sword from the lower left to the upper right of a square of side s about c.
void SwordShape(Raster& r, vec2 c, float s, vec4 blade, vec4 hilt) {
    // With y pointing downward, (1, -1) is up and to the right. `side` is at right angles to it
    // and points to the lower right.
    const vec2 dir = glm::normalize(vec2(1.0f, -1.0f));
    const vec2 side(-dir.y, dir.x);
    // Distances along the blade's axis are fractions of `s`, measured from `c`. With s = 100 the
    // guard is 14 behind the centre, the taper starts 33 ahead and the tip is at 47, so the blade
    // is 61 long.
    const vec2 tip = c + dir * (s * 0.47f);
    const vec2 edgeEnd = c + dir * (s * 0.33f);
    const vec2 guard = c - dir * (s * 0.14f);
    const float w = s * 0.07f;
    r.Fill(Polygon({guard + side * w, edgeEnd + side * w, tip, edgeEnd - side * w, guard - side * w}),
           Shade(blade, 0.8f));
    // The lighter face is narrower than the blade and off its middle, leaving a broad dark strip
    // on the lower right side and a thin one on the upper left.
    r.Fill(Polygon({guard + side * (w * 0.15f), edgeEnd + side * (w * 0.15f), tip, edgeEnd - side * (w * 0.55f),
                    guard - side * (w * 0.55f)}),
           Shade(blade, 1.15f));
    // Painted after the blade so that the guard hides its square lower end; the grip and pommel
    // then go over the guard.
    r.Fill(Segment(guard + side * (s * 0.17f), guard - side * (s * 0.17f), s * 0.035f), hilt);
    const vec2 pommel = c - dir * (s * 0.38f);
    r.Fill(Segment(guard, pommel, s * 0.032f), Shade(hilt, 0.7f));
    r.Fill(Circle(pommel, s * 0.055f), hilt);
}

void ShieldShape(Raster& r, vec2 c, float s, vec4 colour) {
    // Both are half sizes: s = 100 gives a shield 68 wide and 84 high. Its sides run straight down
    // to just below the middle, then meet in a point.
    const float w = s * 0.34f;
    const float h = s * 0.42f;
    r.Fill(Polygon(
               {c + vec2(-w, -h), c + vec2(w, -h), c + vec2(w, h * 0.15f), c + vec2(0.0f, h), c + vec2(-w, h * 0.15f)}),
           colour);
    r.Fill(Segment(c + vec2(0.0f, -h * 0.8f), c + vec2(0.0f, h * 0.7f), s * 0.03f), Shade(colour, 0.8f));
}

void AttackButton(Raster& r) {
    RoundBadge(r, 0xe8622c);
    SwordShape(r, Centre(r), static_cast<float>(r.Width()) * 0.78f, vec4(1.0f), Hex(0xffe08a));
}

void DefenceButton(Raster& r) {
    RoundBadge(r, 0x3f7fd9);
    ShieldShape(r, Centre(r), static_cast<float>(r.Width()) * 0.8f, vec4(1.0f, 1.0f, 1.0f, 0.95f));
}

void Star(Raster& r, vec2 c, float outer, float inner, int points, vec4 colour) {
    std::vector<vec2> star;
    for (int i = 0; i < points * 2; ++i) {
        // The start angle of minus a quarter turn points up, because y grows downward. Outer and
        // inner corners alternate, so five points make ten corners, 36 degrees apart.
        const float a = static_cast<float>(i) * 3.14159265f / static_cast<float>(points) - 1.5707963f;
        const float radius = i % 2 == 0 ? outer : inner;
        star.push_back(c + vec2(std::cos(a), std::sin(a)) * radius);
    }
    r.Fill(Polygon(std::move(star)), colour);
}

void CoinArt(Raster& r) {
    const vec2 c = Centre(r);
    const float radius = c.x - 2.0f;
    r.Fill(Circle(c, radius), Hex(0xb8860b));
    r.FillRadial(Circle(c - vec2(0.0f, 1.0f), radius - 3.0f), c - vec2(radius * 0.3f), radius * 1.5f, Hex(0xfff1a8),
                 Hex(0xf2b920));
    // At 48 pixels the ring covers radii of about 12 to 14.5, and the star reaches 8.8, so it
    // stays clear inside the ring.
    r.Fill(Ring(c, radius * 0.6f, 2.5f), Hex(0xc9961a));
    Star(r, c, radius * 0.4f, radius * 0.18f, 5, Hex(0xfff6c9));
}

void BossIcon(Raster& r) {
    RoundBadge(r, 0xa83240);
    const vec2 c = Centre(r);
    const float s = c.x;
    // The two horns mirror each other about the vertical axis. Their lower ends meet the head
    // circle painted next, and all three are white, so they read as one outline.
    r.Fill(Polygon({c + vec2(-s * 0.55f, -s * 0.55f), c + vec2(-s * 0.25f, -s * 0.05f), c + vec2(-s * 0.42f, 0.0f)}),
           vec4(1.0f));
    r.Fill(Polygon({c + vec2(s * 0.55f, -s * 0.55f), c + vec2(s * 0.25f, -s * 0.05f), c + vec2(s * 0.42f, 0.0f)}),
           vec4(1.0f));
    r.Fill(Circle(c + vec2(0.0f, s * 0.12f), s * 0.42f), vec4(1.0f));
    // The eyes look like holes because they repeat the badge's colour; a change to one colour
    // needs the same change in the other.
    r.Fill(Circle(c + vec2(-s * 0.16f, s * 0.08f), s * 0.1f), Hex(0xa83240));
    r.Fill(Circle(c + vec2(s * 0.16f, s * 0.08f), s * 0.1f), Hex(0xa83240));
}

void SoldierIcon(Raster& r) {
    RoundBadge(r, 0x3d8f5a);
    const vec2 c = Centre(r);
    const float s = c.x;
    // The box removes the circle below 0.2 x s, leaving a dome. The brim added next, from 0.14 to
    // 0.3 x s, covers the straight cut.
    r.Fill(Subtract(Circle(c + vec2(0.0f, s * 0.15f), s * 0.5f), Box(c + vec2(0.0f, s * 0.55f), vec2(s, s * 0.35f))),
           vec4(1.0f));
    r.Fill(Box(c + vec2(0.0f, s * 0.22f), vec2(s * 0.62f, s * 0.08f), 3.0f), vec4(1.0f));
    // The crest's lower end overlaps the top of the dome, so the two stay joined.
    r.Fill(Box(c + vec2(0.0f, -s * 0.45f), vec2(s * 0.06f, s * 0.16f), 2.0f), Hex(0xffd166));
}

// Panels are stretched over whole views (the renderer draws them unsliced),
// so their corners are small against their size.
void PanelArt(Raster& r, uint32_t fill, uint32_t border, float alpha) {
    const vec2 c = Centre(r);
    // The face is inset 4 pixels further than this border box, and its corner radius is 4 smaller
    // (14 against 18), which keeps the border equally wide around the corners.
    r.Fill(Box(c, c - vec2(1.0f), 18.0f), Hex(border, alpha));
    // The face is blended over the border box, not beside it. With alpha 0.95 the inside ends at
    // 0.95 + 0.05 x 0.95 = 0.9975, while the rim stays at 0.95.
    r.FillVertical(Box(c, c - vec2(5.0f), 14.0f), Shade(Hex(fill, alpha), 1.08f), Hex(fill, alpha), 0.0f,
                   static_cast<float>(r.Height()));
}

void Bloody(Raster& r) {
    const vec2 c = Centre(r);
    // Both colours are the same red, so only the alpha changes, from clear in the middle to 0.9.
    // Using the half diagonal as radius puts that maximum exactly at the corners.
    r.FillRadial(Box(c, c), c, glm::length(c), vec4(0.8f, 0.0f, 0.0f, 0.0f), vec4(0.8f, 0.0f, 0.0f, 0.9f));
}

void Sparkle(Raster& r) {
    const vec2 c = Centre(r);
    // The glow fades to nothing one pixel beyond the circle's edge, so no visible rim is left.
    r.FillRadial(Circle(c, c.x - 1.0f), c, c.x, vec4(1.0f, 0.95f, 0.6f, 0.7f), vec4(1.0f, 0.8f, 0.2f, 0.0f));
    Star(r, c, c.x * 0.9f, c.x * 0.22f, 4, vec4(1.0f, 1.0f, 0.85f, 0.95f));
}

void Finger(Raster& r) {
    const vec2 c = Centre(r);
    const float s = c.x;
    // The ring surrounds the fingertip and is painted first, so the finger lies over it.
    r.Fill(Ring(c + vec2(-s * 0.2f, -s * 0.45f), s * 0.32f, 4.0f), vec4(1.0f, 1.0f, 1.0f, 0.7f));
    // A corner radius equal to the half width turns the ends of the finger into half circles.
    r.Fill(Box(c + vec2(-s * 0.2f, -s * 0.1f), vec2(s * 0.14f, s * 0.42f), s * 0.14f), Hex(0xffe2c6));
    r.Fill(Box(c + vec2(s * 0.15f, s * 0.45f), vec2(s * 0.45f, s * 0.4f), s * 0.2f), Hex(0xffe2c6));
    // Repeats the hand's exact shape with a translucent tint, which makes it darker than the
    // finger; the two boxes must stay the same.
    r.Fill(Box(c + vec2(s * 0.15f, s * 0.45f), vec2(s * 0.45f, s * 0.4f), s * 0.2f), vec4(0.85f, 0.6f, 0.45f, 0.25f));
}

void JoystickBase(Raster& r) {
    const vec2 c = Centre(r);
    r.Fill(Circle(c, c.x - 2.0f), vec4(1.0f, 1.0f, 1.0f, 0.18f));
    // The ring lies over the faint disc, so its alpha adds up to 0.6 + 0.4 x 0.18 = 0.672.
    r.Fill(Ring(c, c.x - 6.0f, 5.0f), vec4(1.0f, 1.0f, 1.0f, 0.6f));
}

void JoystickKnob(Raster& r) {
    const vec2 c = Centre(r);
    r.FillRadial(Circle(c, c.x - 2.0f), c - vec2(c.x * 0.3f), c.x * 1.6f, vec4(1.0f, 1.0f, 1.0f, 0.95f),
                 vec4(0.75f, 0.8f, 0.9f, 0.9f));
}

void Bar(Raster& r, vec4 colour) {
    const vec2 c = Centre(r);
    // The radius is almost half the height, which rounds the ends. The bar must be wider than it
    // is high, since the gloss takes `c.x - c.y` as its half width: 24 at 64 x 16.
    r.Fill(Box(c, c - vec2(0.5f), c.y - 1.0f), colour);
    r.Fill(Box(c - vec2(0.0f, c.y * 0.35f), vec2(c.x - c.y, c.y * 0.2f), c.y * 0.2f), vec4(1.0f, 1.0f, 1.0f, 0.25f));
}

void ChargeRing(Raster& r) {
    const vec2 c = Centre(r);
    // At 128 pixels the band covers radii 47 to 61, just inside the picture's edge at 64.
    r.Fill(Ring(c, c.x - 10.0f, 14.0f), Hex(0xffb347));
}

void Logo(Raster& r) {
    const float cell = static_cast<float>(r.Width()) / 4.0f;
    // Cell centres in units of a quarter of the width, forming two pairs stepped up to the right.
    const std::array<vec2, 4> cells = {vec2(0.5f, 2.5f), vec2(1.5f, 2.5f), vec2(1.5f, 1.5f), vec2(2.5f, 1.5f)};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Takes every second block colour, so the four cells use entries 0, 2, 4 and 6. With nine
        // colours, a sixth cell would index past the array.
        r.Fill(Box(cells[i] * cell, vec2(cell * 0.5f - 4.0f), 12.0f), Hex(kBlockColours[i * 2]));
    }
    SwordShape(r, vec2(static_cast<float>(r.Width()) * 0.62f, static_cast<float>(r.Height()) * 0.42f),
               static_cast<float>(r.Width()) * 0.8f, Hex(0xdfe8f5), Hex(0xffd166));
}

// Sword pictures by board, from wood to the dragon blade.
constexpr std::array<uint32_t, 7> kSwordBlades = {0xb07a45, 0xcd8a4b, 0xa9b0b8, 0xc9d6e3, 0xf2f4f7, 0xf5c542, 0xe5484d};
// Paired with the blades by index. AllSprites counts by the blades, so this array needs at least
// as many entries.
constexpr std::array<uint32_t, 7> kSwordHilts = {0x6b4426, 0x8a5a2b, 0x4a5260, 0x2f5d8a, 0x6c4bb0, 0xa83240, 0x2b2b2b};

void SwordArt(Raster& r, std::size_t tier) {
    const vec2 c = Centre(r);
    // A faint halo in the blade's own colour, fading out towards the edge; painted first so that
    // the sword lies over it.
    r.FillRadial(Circle(c, c.x - 2.0f), c, c.x, Hex(kSwordBlades[tier], 0.35f), Hex(kSwordBlades[tier], 0.0f));
    SwordShape(r, c, static_cast<float>(r.Width()) * 0.92f, Hex(kSwordBlades[tier]), Hex(kSwordHilts[tier]));
}

constexpr std::array<uint32_t, 6> kSkillColours = {0xff8c42, 0x4fc3f7, 0x9ccc65, 0xba68c8, 0xffd54f, 0xef5350};

void SkillIcon(Raster& r, std::size_t skill) {
    RoundBadge(r, kSkillColours[skill]);
    const vec2 c = Centre(r);
    // The number of points tells the icons apart as well as the colour: skill 0 has 4 points and
    // skill 5 has 9.
    Star(r, c, c.x * 0.62f, c.x * 0.26f, static_cast<int>(skill) + 4, vec4(1.0f, 1.0f, 1.0f, 0.92f));
}

} // namespace

std::vector<SpriteArt> AllSprites() {
    std::vector<SpriteArt> all;
    for (std::size_t i = 0; i < kBlockColours.size(); ++i) {
        // Names count from 1 while the arrays count from 0, so Cell_1 uses colour 0. The index is
        // captured by value because the function runs after this loop has ended.
        all.push_back(
            {"Cell_" + std::to_string(i + 1), 64, 64, [i](Raster& r) { BlockCell(r, Hex(kBlockColours[i])); }});
    }
    all.push_back({"Cell_Cover", 64, 64, CoverCell});
    all.push_back({"Board_Grid", 450, 500, BoardGrid});
    all.push_back({"Bg_Board", 90, 160, [](Raster& r) { Gradient(r, 0x34466b, 0x121723); }});
    all.push_back({"Bg_Loading", 192, 256, [](Raster& r) { Gradient(r, 0x4b3d7a, 0x17122b); }});
    all.push_back({"Btn_Green", 240, 90, [](Raster& r) { Button(r, 0x43b35a); }});
    all.push_back({"Btn_Yellow", 240, 90, [](Raster& r) { Button(r, 0xf2b631); }});
    all.push_back({"Btn_Blue", 240, 90, [](Raster& r) { Button(r, 0x3f8ee8); }});
    all.push_back({"Btn_Red", 240, 90, [](Raster& r) { Button(r, 0xdc4c4c); }});
    all.push_back({"Btn_Close", 64, 64, CloseIcon});
    all.push_back({"Btn_Back", 64, 64, BackIcon});
    all.push_back({"Btn_Attack", 160, 160, AttackButton});
    all.push_back({"Btn_Defence", 160, 160, DefenceButton});
    all.push_back({"Joystick_Base", 160, 160, JoystickBase});
    all.push_back({"Joystick_Knob", 80, 80, JoystickKnob});
    all.push_back({"Coin", 48, 48, CoinArt});
    all.push_back({"Icon_Boss", 64, 64, BossIcon});
    all.push_back({"Icon_Soldier", 64, 64, SoldierIcon});
    all.push_back({"Panel_Light", 256, 256, [](Raster& r) { PanelArt(r, 0xf4efe3, 0xc9b994, 1.0f); }});
    all.push_back({"Panel_Dark", 256, 256, [](Raster& r) { PanelArt(r, 0x1d2433, 0x4b5a78, 0.95f); }});
    all.push_back({"Fx_Bloody", 108, 192, Bloody});
    all.push_back({"Fx_Sparkle", 96, 96, Sparkle});
    all.push_back({"Guide_Finger", 96, 96, Finger});
    all.push_back({"Bar_Back", 64, 16, [](Raster& r) { Bar(r, Hex(0x141923, 0.85f)); }});
    all.push_back({"Bar_Health", 64, 16, [](Raster& r) { Bar(r, Hex(0xe5484d)); }});
    all.push_back({"Bar_Skill", 64, 16, [](Raster& r) { Bar(r, Hex(0xf2c641)); }});
    all.push_back({"Bar_Sleep", 64, 16, [](Raster& r) { Bar(r, Hex(0x4fc3f7)); }});
    all.push_back({"Charge_Ring", 128, 128, ChargeRing});
    all.push_back({"Logo", 256, 256, Logo});
    for (std::size_t i = 0; i < kSwordBlades.size(); ++i) {
        all.push_back({"Sword_" + std::to_string(i + 1), 160, 160, [i](Raster& r) { SwordArt(r, i); }});
    }
    for (std::size_t i = 0; i < kSkillColours.size(); ++i) {
        all.push_back({"SwordSkill_" + std::to_string(i + 1), 64, 64, [i](Raster& r) { SkillIcon(r, i); }});
    }
    return all;
}

// The raster and the encoder get the same width and height, which EncodePng checks against the
// number of pixel bytes.
std::string DrawPng(const SpriteArt& art) {
    Raster raster(art.width, art.height);
    art.draw(raster);
    return EncodePng(art.width, art.height, raster.Rgba());
}

// Returns the names in list order, without the ".png". Existing files are replaced, and when an
// exception ends the run, the files written before it stay in the folder.
std::vector<std::string> WriteAll(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> names;
    for (const SpriteArt& art : AllSprites()) {
        const std::filesystem::path file = dir / (art.name + ".png");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << DrawPng(art);
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
        names.push_back(art.name);
    }
    return names;
}

} // namespace bb::uiart
