/*
 * Gathers small helpers for switching nodes and canvas groups, parsing comma-separated values,
 * random numbers, geometry, number texts for display and vector conversion. The string parsers go
 * through LeadingParts and then NumberText, both of which throw on bad input. The random helpers
 * draw from the one generator that Random holds, so the seed and the order of calls decide their
 * results.
 */
#include "Core/Share/Tools/Utils.h"

#include "Core/Share/Tools/NumberText.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Haptics.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace bb {
namespace {

// The first `count` comma-separated parts of `text`.
template <std::size_t count>
std::array<std::string_view, count> LeadingParts(std::string_view text) {
    std::array<std::string_view, count> parts{};
    std::size_t found = 0;
    ForEachPart(text, ',', [&](std::string_view part) {
        if (found < count) {
            parts[found] = part;
        }
        // Surplus parts are counted but not stored: "1,2,3,4" yields "1", "2" and "3" for a count
        // of 3. An empty part counts as found and is refused later by the number parser.
        ++found;
    });
    if (found < count) {
        throw std::out_of_range("\"" + std::string(text) + "\" has fewer than " + std::to_string(count) +
                                " comma-separated parts");
    }
    return parts;
}

// Trims the trailing zeros of a one-decimal text: "1.0" -> "1", "1.5" -> "1.5".
std::string OptionalDecimal(double value) {
    std::string text = FormatFixed(value, 1);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
        text.resize(text.size() - 2);
    }
    return text;
}

std::string ShortestText(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 gives "0.1".
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

} // namespace

void Utils::SetActive(engine::Node* obj, bool value) {
    if (obj != nullptr && obj->ActiveSelf() != value) {
        obj->SetActive(value);
    }
}

void Utils::SetCanvasGroup(engine::CanvasGroup* canvas, bool value) {
    if (canvas != nullptr) {
        canvas->SetAlpha(value ? 1.0f : 0.0f);
        canvas->SetInteractable(value);
        canvas->SetBlocksRaycasts(value);
    }
}

Vector3 Utils::StringToPos(std::string_view pos) {
    const auto parts = LeadingParts<3>(pos);
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

Vector2 Utils::StringToV2Pos(std::string_view pos) {
    const auto parts = LeadingParts<2>(pos);
    return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

std::pair<int32_t, int32_t> Utils::StringToIntInt(std::string_view pos) {
    const auto parts = LeadingParts<2>(pos);
    return {ParseInt32(parts[0]), ParseInt32(parts[1])};
}

std::mt19937_64& Utils::Random() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void Utils::Seed(uint64_t seed) {
    Random().seed(seed);
}

double Utils::NextDouble() {
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor 2^-53
    // maps them to the range from 0 up to but excluding 1.
    return static_cast<double>(Random()() >> 11) * 0x1.0p-53;
}

float Utils::RandomFloat() {
    return static_cast<float>(NextDouble());
}

double Utils::RandomDouble(double minValue, double maxValue) {
    return minValue + (maxValue - minValue) * NextDouble();
}

float Utils::PositiveOrNegative() {
    return RandomFloat() > 0.5f ? -1.0f : 1.0f;
}

float Utils::SqrDistancePoint2LineSeg(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
    const Vector2 d = lineEnd - lineStart;
    const float dd = Vector2::Dot(d, d);
    float t = 0;
    // A segment of zero length has dd 0; t then stays 0 and the distance is measured to lineStart.
    if (dd > 0) {
        t = Vector2::Dot(point - lineStart, d) / dd;
    }
    // Clamping keeps the nearest point on the segment. For (0, 0) to (4, 0) and the point (6, 3),
    // t is 24 / 16 = 1.5, cut to 1; the nearest point is (4, 0) and the result 4 + 9 = 13.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (lineStart + d * t - point).sqrMagnitude();
}

float Utils::Angle(Vector3 from, Vector3 to) {
    const double sqrFrom = static_cast<double>(from.x) * from.x + static_cast<double>(from.y) * from.y +
                           static_cast<double>(from.z) * from.z;
    const double sqrTo =
        static_cast<double>(to.x) * to.x + static_cast<double>(to.y) * to.y + static_cast<double>(to.z) * to.z;
    const double d = std::sqrt(sqrFrom * sqrTo);
    if (d < 1e-15) {
        return 0;
    }
    double cosine = Vector3::Dot(from, to) / d;
    // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos returns NaN.
    cosine = cosine < -1 ? -1 : (cosine > 1 ? 1 : cosine);
    return static_cast<float>(std::acos(cosine)) * 57.29578f;
}

float Utils::V3Magnitude(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vector3 Utils::SV3Normallized(Vector3 v) {
    const float length = V3Magnitude(v);
    // Very short vectors give zero instead of a division by a length near 0, so callers cannot
    // count on a result of length 1.
    return length > 1e-5f ? v / length : Vector3::zero();
}

std::string Utils::FormatCurrency(int money) {
    if (money > 999999) {
        // Unlike in FormatNumber, a zero decimal stays: 2000000 gives "2.0m".
        return FormatFixed(money / 1000000.0, 1) + "m";
    }
    if (money >= 1000) {
        return FormatFixed(money / 1000.0, 1) + "k";
    }
    return std::to_string(money);
}

std::string Utils::GetNumberSuffix(int number) {
    // The remainder is taken before abs, so the lowest int is never negated. Endings 11 to 13 keep
    // "th": 111 gives "111th", while 121 gives "121st".
    const int lastTwo = std::abs(number % 100);
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (std::abs(number % 10)) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(number) + suffix;
}

// The limits run from large to small, so the first match is the largest unit: 2500000 gives
// "2.5M", 20000 gives "2W" and 1500 gives "1.5K". Negative numbers meet no limit and go to
// ShortestText.
std::string Utils::FormatNumber(double number) {
    if (number >= 1000000) {
        return OptionalDecimal(number / 1000000) + "M";
    }
    if (number >= 10000) {
        return OptionalDecimal(number / 10000) + "W";
    }
    if (number >= 1000) {
        return OptionalDecimal(number / 1000) + "K";
    }
    return ShortestText(number);
}

std::vector<glm::vec2> Utils::ListVector3To2d(const std::vector<glm::vec3>& list) {
    std::vector<glm::vec2> flat;
    flat.reserve(list.size());
    for (const glm::vec3& v : list) {
        flat.emplace_back(v.x, v.z);
    }
    return flat;
}

void Utils::ResetAllTriggers(engine::Animator* animator) {
    if (animator == nullptr) {
        return;
    }
    const std::vector<int> set = animator->SetTriggers(); // a copy: each reset changes the list
    for (const int hash : set) {
        animator->ResetTrigger(hash);
    }
}

void Utils::Vibrate() {
    engine::Haptics::Pulse();
}

glm::vec3 Utils::GetTouchPosition() {
    return glm::vec3(engine::Input::PointerPosition(), 0.0f);
}

glm::ivec3 Utils::ToVector3IntXZ(glm::ivec2 v) {
    return {v.x, 0, v.y};
}

// Drops y, so a vector made by ToVector3IntXZ converts back unchanged, while a y other than 0 is
// lost.
glm::ivec2 Utils::ToVector2IntXZ(glm::ivec3 v) {
    return {v.x, v.z};
}

Vector3 Utils::V2SV(glm::vec3 v) {
    return Vector3::FromEngineVector(v);
}

glm::vec3 Utils::SV2V(Vector3 v) {
    return v.ToEngineVector<glm::vec3>();
}

} // namespace bb
