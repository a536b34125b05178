#pragma once
// Where things lie on the map, shared by the scene and the art generator so the drawn path
// runs through the buttons: 18 sections, two per area from the meadow at the bottom to the
// sky at the top, and the 180 level buttons on a path winding upwards. Units are the map
// canvas' (1080 wide); heights are measured up from the map's bottom edge.
#include <array>
#include <cmath>
#include <string>

namespace Tavorin::Tessaro::Scenes::MapLayout {

inline constexpr float WIDTH = 1080;
// A section's picture is held while its middle lies within 750 units of the visible area,
// so a section is at most twice that tall: a section partly in view is always loaded.
inline constexpr float SECTION_HEIGHT = 1500;
inline constexpr int SECTIONS_PER_AREA = 2;
inline constexpr int AREAS = 9;
inline constexpr int SECTION_COUNT = SECTIONS_PER_AREA * AREAS;
inline constexpr int LEVELS = 180;
inline constexpr int LEVELS_PER_SECTION = LEVELS / SECTION_COUNT;
inline constexpr float CONTENT_HEIGHT = SECTION_HEIGHT * SECTION_COUNT;
// Level 1 stands clear of the bottom panel, level 180 of the currencies panel at the top.
inline constexpr float FIRST_LEVEL_HEIGHT = 480;
inline constexpr float TOP_MARGIN = 330;
inline constexpr float LEVEL_SPACING = (CONTENT_HEIGHT - FIRST_LEVEL_HEIGHT - TOP_MARGIN) / (LEVELS - 1);
inline constexpr float PATH_SWING = 330;
// The section pictures are drawn at half the canvas' resolution.
inline constexpr int PICTURE_SCALE_DIVISOR = 2;

inline constexpr std::array<const char*, AREAS> AREA_NAMES = {"Meadow", "Forest",    "Lake", "Hills", "Desert",
                                                              "Canyon", "Mountains", "Snow", "Sky"};

// "Meadow1", "Meadow2", "Forest1", ... from the bottom; index 0 is the lowest.
inline std::string SectionName(int index) {
    return std::string(AREA_NAMES[static_cast<std::size_t>(index / SECTIONS_PER_AREA)]) +
           std::to_string(index % SECTIONS_PER_AREA + 1);
}

inline float SectionMiddleHeight(int index) { return (static_cast<float>(index) + 0.5f) * SECTION_HEIGHT; }

// The path at a (fractional) level number.
inline float PathHeight(float level) { return FIRST_LEVEL_HEIGHT + (level - 1) * LEVEL_SPACING; }
inline float PathX(float level) { return PATH_SWING * std::sin((level - 1) * 0.6f); }

struct Cloud {
    float x, y;   // from the section's middle
    float scale;  // the vertical scale that sets its speed (120: moves with the map)
};

// Two or three clouds per section, the same on every run.
inline int CloudCount(int section) { return 2 + section % 2; }
inline Cloud CloudAt(int section, int index) {
    const float s = static_cast<float>(section * 3 + index);
    const float side = (section + index) % 2 == 0 ? -1.0f : 1.0f;
    return {side * (260 + 90 * std::sin(s * 1.7f)), -480 + 480 * static_cast<float>(index) + 60 * std::cos(s),
            78 + 36 * std::fabs(std::sin(s * 2.3f))};
}

}  // namespace Tavorin::Tessaro::Scenes::MapLayout
