/*
 * Checks the table that gives each art folder its pixels per unit, and that this density cancels
 * out in the size of a loaded sprite. The first test parses a small table with good and bad lines.
 * The second compares the width and height written in the source SVG files with the sprites loaded
 * under the same names, so it needs the pictures and the table from the build.
 */
#include "engine/render/ArtDensity.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

namespace {

TEST(ArtDensityTest, ReadsFolderDensitiesAndLeavesOutWhatDoesNotReadNamingTheLine) {
    Log::ClearRecent();
    const ArtDensity::Table table = ArtDensity::Parse("# pixels per unit\n"
                                                      "bikes 0.5\n"
                                                      "\n"
                                                      "track\t0.6   # the ramps\n"
                                                      "hud\n"
                                                      "fx zero\n"
                                                      "ui -1\n"
                                                      "backdrop 0.75 0.8\n"
                                                      "fx 100000\n",
                                                      "density.txt");
    const ArtDensity::Table expected{{"bikes", 0.5f}, {"track", 0.6f}};
    EXPECT_EQ(table, expected);
    std::string log;
    for (const std::string& line : Log::RecentLines()) log += line + "\n";
    for (const char* place : {"density.txt:5", "density.txt:6", "density.txt:7", "density.txt:8", "density.txt:9"}) {
        EXPECT_NE(log.find(place), std::string::npos) << place << " not named in:\n" << log;
    }
}

// The build rasterises each folder at its density and the loader divides it out again: every
// picture keeps the size of its drawing in the world. A mismatch would make bikes or ramps the
// wrong size on screen.
TEST(ArtDensityTest, EveryPictureKeepsItsDrawingsSizeWhateverItsDensity) {
    const std::filesystem::path source = FLIPWHEEL_ART_SOURCE_DIR;
    // Matches only when width comes before height and both are bare numbers; a unit such as px
    // before the closing quote makes the test fail for that picture.
    const std::regex sizeAttributes(R"re(<svg[^>]*\swidth="([0-9.]+)"[^>]*\sheight="([0-9.]+)")re");
    std::map<std::string, int> checkedPerFolder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        if (entry.path().extension() != ".svg") continue;
        // The path below the art folder, with forward slashes and no extension, is the sprite's
        // name: bikes/frame.svg gives "bikes/frame", and its folder is "bikes".
        std::string name = entry.path().lexically_relative(source).replace_extension().generic_string();
        const std::string folder = name.substr(0, name.find('/'));
        // A few of each folder are enough to catch a folder taken at the wrong density.
        if (++checkedPerFolder[folder] > 4) continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string svg = text.str();
        std::smatch size;
        ASSERT_TRUE(std::regex_search(svg, size, sizeAttributes)) << name << " has no width and height";
        const Sprite sprite = Sprite::Load(name);
        // A picture has whole pixels, so rounding can shift its size a little. The 1.5 pixels
        // allowed are turned into world units: at density 0.5 that is 3 units.
        const float slack = 1.5f / ArtDensity::For(name);
        EXPECT_NEAR(sprite.Size().x, std::stof(size[1].str()), slack) << name;
        EXPECT_NEAR(sprite.Size().y, std::stof(size[2].str()), slack) << name;
    }
    // Without this, an empty or wrong source folder would pass, as the loop would check nothing.
    EXPECT_GE(checkedPerFolder.size(), 5u);
    EXPECT_LT(ArtDensity::For("bikes/any"), 1.f) << "the table the build wrote was not found";
}

}  // namespace
