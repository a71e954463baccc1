/*
 * Builds vectors one coordinate at a time from three file-local helpers: a random draw around a
 * centre, a decimal rounding and a strict text-to-float parse. The parse reports failure to
 * ToVector3, which then drops the coordinates already read and returns zero.
 */
#include "foundation/Vector3Extension.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Random.h"

namespace FerroExtension {

namespace {

float Around(float centre, float range) {
    // A negative range swaps the ends (centre 5, range -2 gives a = 7, b = 3), so they are put in
    // order before the draw.
    const float a = centre - range, b = centre + range;
    return engine::Random::Range(std::min(a, b), std::max(a, b));
}

float RoundHalfEven(float v, int places) {
    // For 0.125 at 2 places the scaled value is 12.5, which goes to the even 12 and gives 0.12.
    const double scale = std::pow(10.0, places);
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * scale) / scale);
}

bool ParseFloat(const std::string& text, float* out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(begin, &end);
    // end == begin means no number was found, as in the middle piece of "1,,3"; ERANGE refuses a
    // number outside float's range. Leading blanks, as after the comma in "1, 2", are skipped by
    // strtof itself.
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    *out = v;
    return true;
}

}  // namespace

glm::vec3 Vector3Extension::GetRandomInRange(const glm::vec3& pos, float rangeX, float rangeY, float rangeZ) {
    const float x = Around(pos.x, rangeX);
    const float y = Around(pos.y, rangeY);
    const float z = Around(pos.z, rangeZ);
    return {x, y, z};
}

glm::vec3 Vector3Extension::GetRandomInRange(const glm::vec3& pos, float range) {
    return GetRandomInRange(pos, range, range, range);
}

glm::vec3 Vector3Extension::Round(const glm::vec3& v, int decimalPlaces) {
    const int places = std::clamp(decimalPlaces, 0, 15);
    return {RoundHalfEven(v.x, places), RoundHalfEven(v.y, places), RoundHalfEven(v.z, places)};
}

glm::vec3 Vector3Extension::ToVector3(const std::string& sVector) {
    std::string s = sVector;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma; (comma = s.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(s.substr(start, comma - start));
    // The text after the last comma is a piece too; with no comma at all the whole text is the
    // single piece.
    pieces.push_back(s.substr(start));
    if (pieces.size() < 3) return glm::vec3(0.0f);
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        if (!ParseFloat(pieces[static_cast<std::size_t>(i)], &out[i])) return glm::vec3(0.0f);
    return out;
}

}  // namespace FerroExtension
