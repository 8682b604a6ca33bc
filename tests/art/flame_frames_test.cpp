// The pan flame swaps its two frames every 0.02 s on every lit pan: the frames may only sway a
// little against each other, or the kitchen flickers at 25 Hz.
#include <gtest/gtest.h>

#include "asset_files.h"

namespace {

using namespace art::testing;

TEST(PanFlame, ItsTwoFramesSwayWithoutStrobing) {
    const std::filesystem::path sheetFile =
        std::filesystem::path(TARVOLIN_ASSET_DIR) / "playingScene/pane/flame/flame.plist";
    auto sheet = readSheet(readFile(sheetFile));
    ASSERT_TRUE(sheet);
    auto texture = loadPng(sheetFile.parent_path() / sheet->texture);
    ASSERT_TRUE(texture);
    ASSERT_EQ(sheet->frames.size(), 2u);
    std::vector<Image> frames;
    for (const char* name : {"flame1.png", "flame2.png"}) {
        ASSERT_TRUE(sheet->frames.count(name)) << name;
        const FrameRect& r = sheet->frames.at(name);
        frames.push_back(crop(*texture, r.x, r.y, r.w, r.h));
    }
    ASSERT_EQ(frames[0].width, frames[1].width);
    ASSERT_EQ(frames[0].height, frames[1].height);
    const double d = rmseOnWhite(frames[0], frames[1]);
    // Tall and short tongues swapping measured 0.16; identical frames would not move at all.
    EXPECT_LE(d, 0.06);
    EXPECT_GT(d, 0.005) << "the flame stands still";
}

} // namespace
