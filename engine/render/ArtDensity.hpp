#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// How densely each art folder was rasterised: pixels per unit of its SVG drawing, read once from
// the "density.txt" table the build rasterised with. A sprite's size in the world is its drawing's
// size, however many pixels it got.
class ArtDensity {
public:
    using Table = std::map<std::string, float, std::less<>>;

    // Far above any folder's density: more pixels per unit would shrink every sprite to specks
    // (and the track to endless tiny pieces).
    static constexpr float MAX_DENSITY = 16;

    // The density of the art's top folder ("bikes" for "bikes/gravelpup_run01"); 1 for folders
    // the table does not name, and for every folder when the table is missing (logged once).
    [[nodiscard]] static float For(std::string_view artName);

    // The table's lines, "folder density", # starting a comment. A line that does not read, or a
    // density that is not a positive number up to MAX_DENSITY, is logged with `fileName` and its line number and
    // left out.
    [[nodiscard]] static Table Parse(std::string_view text, std::string_view fileName);
};
