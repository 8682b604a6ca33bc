// Sprite sheets: frames read from a real sheet written here (picture and property list), the
// older key format, and the errors for sheets that can't be used.
#include <gtest/gtest.h>

#include "engine/assets/asset_root.h"
#include "engine/assets/plist.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "test_images.h"

namespace engine {
namespace {

using testing::solidImage;
using testing::TempDir;

// Builds one entry for a sheet's frames dict. The arguments are pasted in unescaped and unchecked,
// which lets a test send a broken rectangle such as {{0,0},{x,1}} straight to the parser, but
// names must therefore hold no XML special characters. sourceColorRect is the same in every entry,
// so the offsets and original sizes the tests expect don't depend on it.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated,
                       const std::string& offset, const std::string& sourceSize) {
    return "<key>" + name + "</key><dict>\n<key>frame</key><string>" + rect +
           "</string>\n<key>offset</key><string>" + offset + "</string>\n<key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           "\n<key>sourceColorRect</key><string>{{0,0},{1,1}}</string>\n" +
           "<key>sourceSize</key><string>" + sourceSize + "</string>\n</dict>\n";
}

// Wraps entries from frameEntry, or hand-written ones, into a whole property list. An empty
// texture name leaves out the metadata dict and the format number with it. The declared size of
// 128 by 64 matches the picture the fixture writes.
std::string sheet(const std::string& frames, const std::string& texture) {
    std::string meta = texture.empty()
                           ? ""
                           : "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                             "<key>size</key><string>{128,64}</string>"
                             "<key>textureFileName</key><string>" +
                                 texture + "</string></dict>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
           frames + "</dict>\n" + meta + "</dict></plist>\n";
}

// Each test gets a new fixture object, so a sheet loaded or refused in one test can't affect the
// caches of the next.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets.setRoot(dir.path());
        // The picture's size decides which frames are accepted: a rectangle has to end within 128
        // across and 64 down.
        dir.writePicture("main/bg/bird.png", solidImage(128, 64, {0, 0, 255, 255}));
    }
    // Members are built in this order and destroyed in reverse. textures takes assets, and cache
    // takes both, so each must stay below what it is built from.
    TempDir dir;
    AssetRoot assets;
    TextureCache textures{assets};
    SpriteFrameCache cache{assets, textures};
};

// Four frames go in and three come out. beyond.png would reach 100 + 40 = 140 across and 40 + 30 =
// 70 down in a 128 by 64 texture, so it is dropped with a log line while the load as a whole still
// succeeds.
TEST_F(SpriteFrameCacheTest, ReadsPlainRotatedAndTrimmedFramesAndSkipsOnesOutsideTheTexture) {
    dir.writeText(
        "main/bg/bird.plist",
        sheet(frameEntry("bird1.png", "{{2,2},{40,30}}", false, "{0,0}", "{40,30}") +
                  frameEntry("bird2.png", "{{44,2},{30,40}}", true, "{0,0}", "{40,30}") +
                  frameEntry("bird3.png", "{{2,34},{20,20}}", false, "{3,-2}", "{30,28}") +
                  frameEntry("beyond.png", "{{100,40},{40,30}}", false, "{0,0}", "{40,30}"),
              "bird.png"));
    // The capture has to exist before the load, or the line about the skipped frame would be
    // missed.
    LogCapture log;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("main/bg/bird.plist"));
    EXPECT_TRUE(cache.isSheetLoaded("main/bg/bird.plist"));
    EXPECT_EQ(cache.size(), 3u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "sprite sheet 'main/bg/bird.plist': frame 'beyond.png' {{100,40},{40,30}} lies "
              "outside its 128 x 64 texture, skipped");

    SpriteFrame* plain = cache.getSpriteFrameByName("bird1.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getRect(), Rect(2, 2, 40, 30));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSize(), Size(40, 30));
    // The metadata says only bird.png, so the name was resolved against the plist's folder.
    // Comparing pointers shows that the frame uses the texture cache's own texture and not a
    // second copy.
    EXPECT_EQ(plain->getTexture(), textures.get("main/bg/bird.png").get());

    SpriteFrame* turned = cache.getSpriteFrameByName("bird2.png");
    ASSERT_TRUE(turned);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect(), Rect(44, 2, 30, 40));  // as stored: turned
    EXPECT_EQ(turned->getOriginalSize(), Size(40, 30)); // as shown

    SpriteFrame* trimmed = cache.getSpriteFrameByName("bird3.png");
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->getOffset(), Vec2(3, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(30, 28));

    // Emptied first, so that the message checked below can only come from the lookup and not from
    // the load.
    log.clear();
    EXPECT_EQ(cache.getSpriteFrameByName("beyond.png"), nullptr);
    EXPECT_TRUE(log.contains("no sprite frame named 'beyond.png'"));
}

// Both sheets define 1.png on the same texture, at x 0 and x 20, so the x of the frame found tells
// which sheet supplied it.
TEST_F(SpriteFrameCacheTest, ReloadingIsHarmlessAndTheLatestLoadOfANameWins) {
    dir.writeText(
        "main/bg/bird.plist",
        sheet(frameEntry("1.png", "{{0,0},{10,10}}", false, "{0,0}", "{10,10}"), "bird.png"));
    dir.writeText(
        "main/bg/other.plist",
        sheet(frameEntry("1.png", "{{20,0},{10,10}}", false, "{0,0}", "{10,10}"), "bird.png"));
    LogCapture log;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("main/bg/bird.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("main/bg/other.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("1.png")->getRect().origin.x, 20);
    // Loading a sheet that is already loaded still registers its frames again: x goes from 0 to 20
    // with the second sheet and back to 0 here. The name is replaced each time, so the size stays
    // 1.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("main/bg/bird.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("1.png")->getRect().origin.x, 0);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(log.lines().empty());
    cache.clear();
    EXPECT_FALSE(cache.isSheetLoaded("main/bg/bird.plist"));
    EXPECT_EQ(cache.size(), 0u);
}

// One plist mixes both key styles: old.png spells out separate numbers, new.png has a rectangle
// string. With no metadata to name a texture, main/bg/bird.plist leads to main/bg/bird.png, which
// SetUp wrote.
TEST_F(SpriteFrameCacheTest, WithoutMetadataTheTextureIsThePlistPathAsPngAndOldKeysWork) {
    dir.writeText(
        "main/bg/bird.plist",
        "<plist><dict><key>frames</key><dict>"
        "<key>old.png</key><dict><key>x</key><integer>4</integer><key>y</key><integer>6</integer>"
        "<key>width</key><integer>12</integer><key>height</key><integer>8</integer>"
        "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
        "<key>originalWidth</key><integer>14</integer><key>originalHeight</key><integer>10</"
        "integer></dict>"
        "<key>new.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string></dict>"
        "</dict></dict></plist>");
    LogCapture log;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("main/bg/bird.plist"));
    EXPECT_TRUE(log.lines().empty());
    SpriteFrame* old = cache.getSpriteFrameByName("old.png");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->getRect(), Rect(4, 6, 12, 8));
    EXPECT_EQ(old->getOffset(), Vec2(1, -1));
    EXPECT_EQ(old->getOriginalSize(), Size(14, 10));
    ASSERT_TRUE(cache.getSpriteFrameByName("new.png"));
    // new.png gives no source size, so the original size falls back to that of its rectangle, 5 by
    // 5.
    EXPECT_EQ(cache.getSpriteFrameByName("new.png")->getOriginalSize(), Size(5, 5));
}

TEST_F(SpriteFrameCacheTest, UnusableSheetsFailWithTheFileAndTheCause) {
    dir.writeText("bad/syntax.plist", "<plist><dict>\n<key>frames</key>\n</dict></plist>");
    dir.writeText("bad/shape.plist", "<plist><array/></plist>");
    dir.writeText("bad/noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    dir.writeText("bad/notexture.plist",
                  sheet(frameEntry("a.png", "{{0,0},{1,1}}", false, "{0,0}", "{1,1}"), "gone.png"));
    // Both frames here are unreadable as well, yet the expected errors speak only of the texture:
    // when that fails, the sheet's frame complaints are not logged.
    dir.writeText("bad/frames.plist",
                  sheet("<key>a.png</key><string>nope</string>" +
                            frameEntry("b.png", "{{0,0},{x,1}}", false, "{0,0}", "{1,1}"),
                        "../../main/bg/bird.png"));
    // errors is the complete log of the first attempt, in order, so an extra line fails the case
    // as surely as a missing one.
    struct Case {
        const char* file;
        std::vector<std::string> errors;
        bool loads;
    } cases[] = {
        // clang-format off
        {"bad/missing.plist", {"cannot read asset 'bad/missing.plist': no such file"}, false},
        {"bad/syntax.plist", {"sprite sheet 'bad/syntax.plist': line 3: key 'frames' has no value"}, false},
        {"bad/shape.plist", {"sprite sheet 'bad/shape.plist': the root is not a dict"}, false},
        {"bad/noframes.plist", {"sprite sheet 'bad/noframes.plist': no \"frames\" dict"}, false},
        // clang-format on
        {"bad/notexture.plist",
         {"cannot read asset 'bad/gone.png': no such file",
          "sprite sheet 'bad/notexture.plist': its texture 'bad/gone.png' cannot be loaded"},
         false},
        // A texture name that climbs out of the asset root is refused like any other path.
        {"bad/frames.plist",
         {"refused asset path 'bad/../../main/bg/bird.png': '..' leaves the asset root",
          "sprite sheet 'bad/frames.plist': its texture 'bad/../../main/bg/bird.png' cannot be "
          "loaded"},
         false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(cache.addSpriteFramesWithFile(c.file), c.loads) << c.file;
        std::vector<std::string> texts;
        for (const auto& l : log.lines())
            texts.push_back(l.text);
        EXPECT_EQ(texts, c.errors) << c.file;
        EXPECT_FALSE(cache.isSheetLoaded(c.file));
        // Refused once, the sheet is not read again and its error is not repeated.
        LogCapture again;
        // The first attempt's lines were compared above, so this inner capture sees only the
        // repeats.
        for (int use = 0; use < 3; ++use)
            EXPECT_FALSE(cache.addSpriteFramesWithFile(c.file)) << c.file;
        // The streamed text is evaluated only when the check fails, which means there is a line,
        // so front() is never called on an empty list.
        EXPECT_TRUE(again.lines().empty()) << c.file << ": " << again.lines().front().text;
    }
    // Even the readable a.png of bad/notexture.plist was not added, because its texture failed.
    EXPECT_EQ(cache.size(), 0u);
}

// Runs the parser without a cache or texture, so only the frames' own text is judged. Unreadable
// frames end up in skipped with a reason instead of failing the sheet; a width of 0, as in c.png,
// counts as empty.
TEST(SpriteSheetParser, ListsFramesItCannotReadAndKeepsTheRest) {
    plist::ParseError error;
    auto root =
        plist::parse(sheet("<key>a.png</key><string>nope</string>" +
                               frameEntry("b.png", "{{0,0},{x,1}}", false, "{0,0}", "{1,1}") +
                               frameEntry("c.png", "{{0,0},{0,4}}", false, "{0,0}", "{1,1}") +
                               frameEntry("d.png", "{{1,2},{3,4}}", false, "{0,0}", "{3,4}"),
                           "t.png"),
                     error);
    ASSERT_TRUE(root) << error.message;
    SpriteSheet parsed;
    std::string why;
    ASSERT_TRUE(parseSpriteSheet(*root, parsed, why));
    EXPECT_EQ(parsed.textureFile, "t.png");
    ASSERT_EQ(parsed.frames.size(), 1u);
    EXPECT_EQ(parsed.frames[0].name, "d.png");
    EXPECT_EQ(parsed.skipped,
              (std::vector<std::string>{"frame 'a.png' is not a dict",
                                        "frame 'b.png': no readable frame rectangle",
                                        "frame 'c.png': empty or negative frame rectangle"}));
    // A given name replaces the last part of the plist's path. Without one, the extension becomes
    // .png; the dot in the folder a.b is not taken for an extension, so .png is simply appended
    // there.
    EXPECT_EQ(sheetTexturePath("a/b.plist", "c.png"), "a/c.png");
    EXPECT_EQ(sheetTexturePath("a/smoke white.plist", ""), "a/smoke white.png");
    EXPECT_EQ(sheetTexturePath("a.b/sheet", ""), "a.b/sheet.png");
}

} // namespace
} // namespace engine
