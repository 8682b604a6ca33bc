// Replay scripts: what a good script yields, and the exact message for each kind of broken line.
#include <gtest/gtest.h>
#include <unistd.h>

#include "program/replay.h"
#include "test_images.h"

namespace {

// Parses replay scripts from strings and checks the events they give, or the exact error text.
// parseReplay takes the script, a name to put in its messages, and the two outputs; an error reads
// as name, line number and fault. Good scripts are checked event by event, and broken ones come
// from a table run through one parameterised test. The last test goes through loadReplayFile,
// which takes a path, and covers what can go wrong before parsing starts.
TEST(ReplayParser, ReadsEveryEventWithCommentsAndBlankLines) {
    const std::string script =
        "# level 1: one burger\n"
        "\n"
        "0.5 down 100 200   # the tray\n"
        "0.52\tmove 110.5 -3e1\r\n"
        "0.6 up 120 190\n"
        "0.6 cancel\n"
        "  2 key back\n"
        "2"; // the time of the last line is complete but has no event: see the broken cases
    std::vector<ReplayEvent> events;
    std::string error;
    EXPECT_FALSE(parseReplay(script, "s.replay", events, error));
    EXPECT_EQ(error, "s.replay:8: an event is missing after the time");

    std::vector<ReplayEvent> good;
    ASSERT_TRUE(parseReplay(script.substr(0, script.size() - 1), "s.replay", good, error)) << error;
    ASSERT_EQ(good.size(), 5u);
    EXPECT_EQ(good[0].kind, ReplayEvent::Kind::Down);
    EXPECT_DOUBLE_EQ(good[0].time, 0.5);
    EXPECT_FLOAT_EQ(good[0].x, 100);
    EXPECT_FLOAT_EQ(good[0].y, 200);
    EXPECT_EQ(good[0].line, 3);
    EXPECT_EQ(good[1].kind, ReplayEvent::Kind::Move);
    EXPECT_FLOAT_EQ(good[1].x, 110.5f);
    // -3e1 is -30: exponents are read, and the carriage return before the line end is not part of
    // the number. A tab separates words as a space does.
    EXPECT_FLOAT_EQ(good[1].y, -30);
    EXPECT_EQ(good[2].kind, ReplayEvent::Kind::Up);
    EXPECT_EQ(good[3].kind, ReplayEvent::Kind::Cancel);
    EXPECT_DOUBLE_EQ(good[3].time, 0.6); // equal times keep their order
    EXPECT_EQ(good[4].kind, ReplayEvent::Kind::KeyBack);
    EXPECT_EQ(good[4].line, 7);
}

TEST(ReplayParser, TouchEventsNameTheirFingerAndTheBareWordIsFingerOne) {
    const std::string script = "1 down 10 20\n"
                               "1 down2 30 40\n"
                               "1.1 move2 35 45\n"
                               "1.2 up10 1 2\n"
                               "1.3 cancel3\n"
                               "1.4 up1 10 20\n";
    std::vector<ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(parseReplay(script, "f.replay", events, error)) << error;
    // Two fingers are down at the same time here, and fingers 10 and 3 end without a down before
    // them: the parser checks each line's form, not whether the touches pair up.
    ASSERT_EQ(events.size(), 6u);
    // The first and last entries are both finger 1, once from the bare "down" and once from "up1".
    const std::pair<ReplayEvent::Kind, int> expected[] = {
        {ReplayEvent::Kind::Down, 1}, {ReplayEvent::Kind::Down, 2},   {ReplayEvent::Kind::Move, 2},
        {ReplayEvent::Kind::Up, 10},  {ReplayEvent::Kind::Cancel, 3}, {ReplayEvent::Kind::Up, 1}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].first) << i;
        EXPECT_EQ(events[i].finger, expected[i].second) << i;
    }
    EXPECT_FLOAT_EQ(events[2].x, 35);
}

TEST(ReplayParser, AByteOrderMarkBeforeTheFirstLineIsNotAWord) {
    std::vector<ReplayEvent> events;
    std::string error;
    // The literal is split because a hex escape takes every hex digit that follows: joined up,
    // \xBF and the 0 of 0.5 would be read as one escape.
    ASSERT_TRUE(parseReplay("\xEF\xBB\xBF"
                            "0.5 down 100 200\n0.6 up 100 200\n",
                            "s.replay", events, error))
        << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ReplayEvent::Kind::Down);
    // Only at the start: elsewhere it is a stray word like any other.
    EXPECT_FALSE(parseReplay("0.5 down 100 200\n\xEF\xBB\xBF"
                             "0.6 up 100 200\n",
                             "s.replay", events, error));
}

TEST(ReplayParser, AnEmptyScriptHasNoEvents) {
    // Starts with one event in the list, so the test shows that the parser clears it and does not
    // just add nothing.
    std::vector<ReplayEvent> events{ReplayEvent{}};
    std::string error;
    EXPECT_TRUE(parseReplay("", "e", events, error));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(parseReplay("# nothing\n\n   \n", "e", events, error));
    EXPECT_TRUE(events.empty());
}

// The error is compared whole, so a change of wording in the parser has to be made here as well.
struct BrokenCase {
    const char* script;
    const char* error;
};

// Prints the script as a quoted string with its line ends and control bytes escaped, so a failing
// case stays on one line.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.script));
}

class BrokenReplay : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenReplay, StopsWithTheFileLineAndFault) {
    std::vector<ReplayEvent> events;
    std::string error;
    EXPECT_FALSE(parseReplay(GetParam().script, "bad.replay", events, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_TRUE(events.empty()) << "no half-parsed script is handed on";
}

// The number cases show how strict the parser is: nan, inf, a leading plus and a decimal comma are
// not numbers, while 1e9 is one but lies out of range. Unprintable bytes come back as visible \x
// text, so a script cannot send control codes to the terminal through a message. A finger is
// written 1 to 10 without a leading zero, and only touch words take one, so "key2" is an unknown
// event.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenReplay,
    ::testing::Values(
        BrokenCase{"1 down 1 2\n0.5 up 1 2\n", "bad.replay:2: the time 0.5 goes back before 1"},
        BrokenCase{"x down 1 2\n", "bad.replay:1: the time 'x' is not a number"},
        BrokenCase{"-1 down 1 2\n", "bad.replay:1: the time '-1' is outside 0..86400 seconds"},
        BrokenCase{"nan down 1 2\n", "bad.replay:1: the time 'nan' is not a number"},
        BrokenCase{"inf cancel\n", "bad.replay:1: the time 'inf' is not a number"},
        BrokenCase{"1e9 cancel\n", "bad.replay:1: the time '1e9' is outside 0..86400 seconds"},
        BrokenCase{
            "1 tap 1 2\n",
            "bad.replay:1: unknown event 'tap' (expected down, move, up, cancel or key back)"},
        BrokenCase{
            "1 DOWN 1 2\n",
            "bad.replay:1: unknown event 'DOWN' (expected down, move, up, cancel or key back)"},
        BrokenCase{"1 down 1\n", "bad.replay:1: 'down' needs two coordinates X Y"},
        BrokenCase{"1 move 1 y\n", "bad.replay:1: the coordinate 'y' is not a number"},
        BrokenCase{"1 up 10001 2\n",
                   "bad.replay:1: the coordinate '10001' is outside -10000..10000"},
        BrokenCase{"1 up 1 -2e5\n", "bad.replay:1: the coordinate '-2e5' is outside -10000..10000"},
        BrokenCase{"1 up 1 2 3\n", "bad.replay:1: unexpected '3' after the event"},
        BrokenCase{"1 cancel now\n", "bad.replay:1: unexpected 'now' after the event"},
        BrokenCase{"1 key\n", "bad.replay:1: 'key' needs the key's name (back)"},
        BrokenCase{"1 key home\n", "bad.replay:1: unknown key 'home' (only back is known)"},
        BrokenCase{"\n\n# ok\n3\n", "bad.replay:4: an event is missing after the time"},
        BrokenCase{"1 down 1,5 2\n", "bad.replay:1: the coordinate '1,5' is not a number"},
        BrokenCase{"+1 cancel\n", "bad.replay:1: the time '+1' is not a number"},
        BrokenCase{"1 down \x1b[31m 2\n",
                   "bad.replay:1: the coordinate '\\x1b[31m' is not a number"},
        BrokenCase{"1 down \xff\xfe 2\n",
                   "bad.replay:1: the coordinate '\\xff\\xfe' is not a number"},
        BrokenCase{"1 down0 1 2\n", "bad.replay:1: the finger '0' of 'down' is not one of 1..10"},
        BrokenCase{"1 up11 1 2\n", "bad.replay:1: the finger '11' of 'up' is not one of 1..10"},
        BrokenCase{"1 move02 1 2\n", "bad.replay:1: the finger '02' of 'move' is not one of 1..10"},
        BrokenCase{"1 cancel2x\n", "bad.replay:1: the finger '2x' of 'cancel' is not one of 1..10"},
        BrokenCase{"1 down2\n", "bad.replay:1: 'down' needs two coordinates X Y"},
        BrokenCase{
            "1 key2 back\n",
            "bad.replay:1: unknown event 'key2' (expected down, move, up, cancel or key back)"}));

TEST(ReplayParser, RefusesANulByte) {
    std::vector<ReplayEvent> events;
    std::string error;
    // The length is given because a view made from the bare literal would end at the first NUL and
    // hide the byte under test.
    EXPECT_FALSE(
        parseReplay(std::string_view("1 cancel\n2 can\0cel\n", 20), "nul.replay", events, error));
    EXPECT_EQ(error, "nul.replay:2: a NUL byte in the line");
}

// What is not a script file stops the run with one clear error: a missing file, a folder (it used
// to play as an empty script) and a device that never ends (it used to fill the memory). A pipe
// is a script made on the fly.
TEST(ReplayParser, ReadsOnlyAFileOrAPipeWithinTheLimit) {
    engine::testing::TempDir dir;
    struct Case {
        std::string path;
        std::string error;
    } cases[] = {
        {"/nonexistent/x.replay",
         "/nonexistent/x.replay: cannot read the replay script: No such file or directory"},
        {dir.str(), dir.str() + ": cannot read the replay script: it is a folder"},
        {"/dev/zero", "/dev/zero: the replay script is longer than the limit of 16 MB"},
    };
    for (const Case& c : cases) {
        // Starts with one event, so the check below shows that a failed load empties the list.
        std::vector<ReplayEvent> events(1);
        std::string error;
        EXPECT_FALSE(loadReplayFile(c.path, events, error)) << c.path;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(events.empty());
    }
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const std::string script = "0.5 down 1 2\n0.6 up 1 2\n";
    // The script is far smaller than a pipe's buffer, so this write finishes although nobody is
    // reading yet. The write end is closed before the load, because a reader sees the end of a
    // pipe only when no writer is left; otherwise the load would wait forever.
    ASSERT_EQ(::write(pipe[1], script.data(), script.size()), ssize_t(script.size()));
    ::close(pipe[1]);
    std::vector<ReplayEvent> events;
    std::string error;
    // /dev/fd/N names this process's own open descriptor as a path, so the pipe reaches the loader
    // the way a shell's process substitution would.
    EXPECT_TRUE(loadReplayFile("/dev/fd/" + std::to_string(pipe[0]), events, error)) << error;
    EXPECT_EQ(events.size(), 2u);
    ::close(pipe[0]);
}

} // namespace
