// The web app's pictures: every icon and screenshot the page's manifest names is drawn, the
// maskable icons fill their square to the corners (a launcher cuts its own shape from them),
// the others keep rounded, see-through corners, and the screenshots are whole scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <unistd.h>

#include "asset_files.h"
#include "web_icons.h"

namespace {

using namespace art::testing;

int alphaAt(const Image& img, int x, int y) {
    return img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + 3];
}

TEST(WebIcons, EveryPictureTheManifestNamesIsDrawnAsItSays) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tarvolin-web-icons-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(art::writeWebIcons(dir, error)) << error;

    const std::string manifest = readFile(TARVOLIN_WEB_MANIFEST);
    ASSERT_NE(manifest.find("\"id\""), std::string::npos) << "the manifest has no id";
    // Each entry of the manifest's "icons" and "screenshots": its file, size and purpose.
    const std::regex entry(R"(\{[^{}]*"src"[^{}]*\})");
    const std::regex src(R"re("src":\s*"([^"]+)")re"), sizes(R"re("sizes":\s*"(\d+)x(\d+)")re"),
        purposeOf(R"re("purpose":\s*"([^"]+)")re");
    std::set<std::string> purposes;
    int screenshots = 0;
    for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), entry);
         it != std::sregex_iterator(); ++it) {
        const std::string text = it->str();
        std::smatch file, size, purposeMatch;
        ASSERT_TRUE(std::regex_search(text, file, src));
        ASSERT_TRUE(std::regex_search(text, size, sizes)) << text;
        const std::string name = file[1];
        const std::string purpose =
            std::regex_search(text, purposeMatch, purposeOf) ? purposeMatch[1].str() : "";
        SCOPED_TRACE(name);
        auto image = loadPng(dir / name);
        ASSERT_TRUE(image) << "not drawn";
        EXPECT_EQ(image->width, std::stoi(size[1]));
        EXPECT_EQ(image->height, std::stoi(size[2]));
        if (name.rfind("screenshot-", 0) == 0) {
            ++screenshots;
            continue;
        }
        purposes.insert(purpose + " " + size[1].str());
        const int corner = alphaAt(*image, 0, 0);
        if (purpose == "maskable")
            EXPECT_EQ(corner, 255) << "a maskable icon must be full-bleed";
        else
            EXPECT_EQ(corner, 0) << "an icon for browsers keeps its rounded corners";
        EXPECT_EQ(alphaAt(*image, image->width / 2, image->height / 2), 255);
    }
    EXPECT_EQ(purposes,
              (std::set<std::string>{"any 192", "any 512", "maskable 192", "maskable 512"}));
    EXPECT_EQ(screenshots, 2);
    std::filesystem::remove_all(dir);
}

} // namespace
