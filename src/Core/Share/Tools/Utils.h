#pragma once

#include "Core/Share/Common/Vector2.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class CanvasGroup;
class Node;
} // namespace engine

namespace bb {

// Small helpers shared by every subsystem: parsing the comma-separated texts
// of the configuration tables, the one shared random generator, and a few
// formatting and geometry functions.
//
// Parsing is locale-independent: blanks around a part are trimmed and a
// leading '+' is accepted. A text with too few parts throws std::out_of_range,
// a part that is not a number throws FormatError; extra parts are ignored.
class Utils {
public:
    // Sets a scene object's own active flag, but only when it differs, so an
    // object already in that state sees no activation callbacks. Null: nothing.
    static void SetActive(engine::Node* obj, bool value);
    // Shows a canvas group (alpha 1, interactable, blocking the pointer) or
    // hides it (alpha 0, not interactable, letting the pointer through to
    // what lies under it). Null: nothing.
    static void SetCanvasGroup(engine::CanvasGroup* canvas, bool value);

    // "x,y,z" as a position.
    static Vector3 StringToPos(std::string_view pos);
    // "x,y" as a 2-vector.
    static Vector2 StringToV2Pos(std::string_view pos);
    // "a,b" as an integer pair (block shape cells).
    static std::pair<int32_t, int32_t> StringToIntInt(std::string_view pos);

    // The shared generator. Seeded from the system at start-up; tests and the
    // battle simulator seed it for repeatable runs.
    static void Seed(uint64_t seed);
    static std::mt19937_64& Random();
    // The next double in [0, 1).
    static double NextDouble();
    // The next double narrowed to float: in [0, 1], since values just below 1
    // round up to 1.0f. Consumers must accept 1.0.
    static float RandomFloat();
    static double RandomDouble(double minValue, double maxValue);
    // -1 when RandomFloat() > 0.5, else +1.
    static float PositiveOrNegative();

    // Shuffles in place with a generator of its own, swapping each element
    // with one at a random index.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        std::mt19937_64 own{std::random_device{}()};
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::size_t j = static_cast<std::size_t>(own() % list.size());
            if (i != j) {
                std::swap(list[i], list[j]);
            }
        }
        return list;
    }

    // Squared distance from a point to the segment [lineStart, lineEnd].
    static float SqrDistancePoint2LineSeg(Vector2 point, Vector2 lineStart, Vector2 lineEnd);
    // Degrees between two directions; 0 when either is (near) zero.
    static float Angle(Vector3 from, Vector3 to);
    static float V3Magnitude(Vector3 v);
    static Vector3 SV3Normallized(Vector3 v);

    // Members on the engine's own types; nothing in the game calls them.
    // The engine's 3-vectors as 2-vectors (x, z), in order.
    static std::vector<glm::vec2> ListVector3To2d(const std::vector<glm::vec3>& list);
    // Resets every trigger of the animator that is set now. Null: nothing.
    static void ResetAllTriggers(engine::Animator* animator);
    // One vibration pulse of the device.
    static void Vibrate();
    // The first touch's screen position (the pointer's), with z 0.
    static glm::vec3 GetTouchPosition();
    // (v.x, 0, v.y) and (v.x, v.z).
    static glm::ivec3 ToVector3IntXZ(glm::ivec2 v);
    static glm::ivec2 ToVector2IntXZ(glm::ivec3 v);
    // A 3-vector from the engine's type to the game's numeric one, and back.
    static Vector3 V2SV(glm::vec3 v);
    static glm::vec3 SV2V(Vector3 v);

    // 1.5m, 12.0k, 999.
    static std::string FormatCurrency(int money);
    // 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st.
    static std::string GetNumberSuffix(int number);
    // 1.5M, 2.3W (ten thousands), 1.2K, 999.
    static std::string FormatNumber(double number);
};

} // namespace bb
