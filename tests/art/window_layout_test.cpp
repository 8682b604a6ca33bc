// An order window as the game puts it together: the order bubbles on the window's centre line
// and the customer behind, whose face must stay clear of them, and the ice-cream machine in
// front of window 1, which must leave its lowest order in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "asset_files.h"
#include "layout.h"

namespace {

using namespace art::testing;

bool drawn(const Image& img, int x, int y) {
    return img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + 3] >= 128;
}

TEST(OrderWindow, BubblesEndBeforeEveryCustomersFace) {
    const std::string dir = std::string(TARVOLIN_ASSET_DIR) + "/playingScene/";
    // The rightmost drawn column of any order card, in the window's space.
    double bubbleRight = 0;
    for (int id : {1, 5, 9, 12, 19, 22, 25, 26, 27, 28, 29, 30, 31}) {
        auto card = loadPng(dir + "demands/" + std::to_string(id) + ".png");
        ASSERT_TRUE(card) << id;
        for (int x = card->width - 1; x >= 0; --x) {
            bool any = false;
            for (int y = 0; y < card->height && !any; ++y)
                any = drawn(*card, x, y);
            if (any) {
                bubbleRight =
                    std::max(bubbleRight, art::layout::kWindowW / 2.0 - card->width / 2.0 + x + 1);
                break;
            }
        }
    }
    // Each customer's face: the rows from just above the eyes to just below the mouth.
    for (int c = 1; c <= 9; ++c) {
        SCOPED_TRACE("customer " + std::to_string(c));
        const auto& L = art::layout::kCustomers[c - 1];
        auto body = loadPng(dir + "bg/characters/" + std::to_string(c) + "/character" +
                            std::to_string(c) + ".png");
        ASSERT_TRUE(body);
        const int top = std::max(0, int(body->height - (L.eyes.y + 12)));
        const int bottom = std::min(body->height, int(body->height - (L.sad.y - 10)));
        int left = body->width;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < left; ++x)
                if (drawn(*body, x, y)) left = x;
        const double faceLeft = L.body.x - body->width / 2.0 + left;
        EXPECT_LT(bubbleRight, faceLeft) << "a bubble covers the face";
    }
}

TEST(OrderWindow, TheIceCreamMachineLeavesWindowOnesLowestOrderInView) {
    namespace L = art::layout;
    const std::string dir = std::string(TARVOLIN_ASSET_DIR) + "/playingScene/";
    auto machine = loadPng(dir + "ice cream/1flavour/machine.png");
    auto handle = loadPng(dir + "ice cream/1flavour/handle.png");
    ASSERT_TRUE(machine);
    ASSERT_TRUE(handle);
    // Whether a screen point (y up) falls on a drawn pixel of a picture whose lower-left corner
    // is at (x0, y0).
    auto covers = [](const Image& img, double x0, double y0, double x, double y) {
        const int px = int(std::floor(x - x0)), py = img.height - 1 - int(std::floor(y - y0));
        return px >= 0 && py >= 0 && px < img.width && py < img.height && drawn(img, px, py);
    };
    const double machineX = L::kIceMachine.x - machine->width / 2.0;
    const double machineY = L::kIceMachine.y - machine->height / 2.0;
    const double handleX = machineX + L::kIceHandlePivot.x - handle->width / 2.0;
    const double handleY = machineY + L::kIceHandlePivot.y - handle->height * L::kIceHandleAnchorY;
    // The lowest slot's card sits on the window's centre line at a sixth of its height.
    const double cardX = L::kWindows[0].x - L::kCardSize / 2.0;
    const double cardY =
        L::kWindows[0].y - L::kWindowH / 2.0 + L::kWindowH / 6.0 - L::kCardSize / 2.0;
    for (int id : {1, 12, 19, 22, 25, 26, 27, 28, 29, 30, 31}) {
        auto card = loadPng(dir + "demands/" + std::to_string(id) + ".png");
        ASSERT_TRUE(card) << id;
        int hidden = 0;
        for (int y = 0; y < card->height; ++y)
            for (int x = 0; x < card->width; ++x) {
                if (!drawn(*card, x, y)) continue;
                const double sx = cardX + x + 0.5, sy = cardY + card->height - 1 - y + 0.5;
                if (covers(*machine, machineX, machineY, sx, sy) ||
                    covers(*handle, handleX, handleY, sx, sy))
                    ++hidden;
            }
        EXPECT_EQ(hidden, 0) << "card " << id << " is partly hidden by the machine";
    }
}

} // namespace
