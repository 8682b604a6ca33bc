// Replay script parsing: strict, with one message naming the file, the line and the fault.
#include "program/replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/input/event_dispatcher.h"

namespace {

// A carriage return counts as blank, so a script saved with CRLF line ends parses the same as one
// with plain newlines.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words are views into the caller's text and copy nothing, so they stay valid only while that
// text lives. A line of blanks alone gives an empty list, which parseReplay takes as a line to
// skip.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        // Trailing blanks leave i equal to start at the end of the line; without this test they
        // would add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A plain decimal number (from_chars: no locale, no leading '+'), finite.
bool readNumber(std::string_view word, double& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The pointer must reach the end of the word, or "12s" would pass as 12. The finite test is
    // needed because from_chars also accepts "inf" and "nan", and a NaN would slip through the
    // range comparisons in parseLine.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Makes a word from the script fit for a one-line message: at most 40 bytes of it are shown, with
// "..." marking a cut.
std::string quoted(std::string_view word) {
    std::string text;
    for (char c : word.substr(0, 40)) {
        // Control bytes and anything beyond ASCII (a binary file) would garble the terminal: show
        // them as hexadecimal escapes.
        const auto byte = static_cast<unsigned char>(c);
        // The test and the shifts need the unsigned value, since a plain char may be negative
        // above 0x7f. Byte 0x1b becomes \x1b: the high half gives 1, the low half 11, which is
        // 'b'.
        if (byte < 0x20 || byte >= 0x7f) {
            static const char digits[] = "0123456789abcdef";
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 15];
        } else {
            text += c;
        }
    }
    if (word.size() > 40) text += "...";
    return "'" + text + "'";
}

// Parses one non-empty line; fills `what` on error.
bool parseLine(const std::vector<std::string_view>& words, double previousTime, ReplayEvent& event,
               std::string& what) {
    double time = 0;
    if (!readNumber(words[0], time)) {
        what = "the time " + quoted(words[0]) + " is not a number";
        return false;
    }
    if (time < 0 || time > kReplayMaxTime) {
        what = "the time " + quoted(words[0]) + " is outside 0.." +
               std::to_string(int(kReplayMaxTime)) + " seconds";
        return false;
    }
    // Equal times are allowed, so two fingers can act at the same moment; such events keep their
    // order in the script.
    if (time < previousTime) {
        std::ostringstream text;
        text << "the time " << words[0] << " goes back before " << previousTime;
        what = text.str();
        return false;
    }
    event.time = time;
    if (words.size() < 2) {
        what = "an event is missing after the time";
        return false;
    }
    // A touch event's word may end in its finger's number.
    std::string_view name = words[1];
    // Splits "down2" into "down" and "2". A word that starts with a digit, such as "2down", stays
    // whole and ends as an unknown event.
    size_t digits = name.find_first_of("0123456789");
    if (digits != std::string_view::npos && digits > 0) {
        const std::string_view word = name.substr(0, digits), number = name.substr(digits);
        int finger = 0;
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), finger);
        const bool touchWord = word == "down" || word == "move" || word == "up" || word == "cancel";
        // Other words keep their digits, so "key2" is reported whole as an unknown event instead
        // of being read as "key".
        if (touchWord) {
            // The whole rest must be the number, so "down2x" fails, and so does a number too large
            // for int. The test for a leading zero refuses "down02", which would otherwise be a
            // second spelling of finger 2.
            if (ec != std::errc() || end != number.data() + number.size() || finger < 1 ||
                finger > kReplayMaxFinger || number[0] == '0') {
                what = "the finger " + quoted(number) + " of " + quoted(word) +
                       " is not one of 1.." + std::to_string(kReplayMaxFinger);
                return false;
            }
            // From here on the name is the bare word, which the comparisons below rely on; a word
            // without a number leaves the finger at its default of 1.
            name = word;
            event.finger = finger;
        }
    }
    // Counts the words the event uses, with the time and the event's own word making 2. Each kind
    // raises it as needed, and the check at the end refuses what is left over: "5 cancel 7"
    // reports '7'.
    size_t expected = 2;
    if (name == "down" || name == "move" || name == "up") {
        event.kind = name == "down"   ? ReplayEvent::Kind::Down
                     : name == "move" ? ReplayEvent::Kind::Move
                                      : ReplayEvent::Kind::Up;
        if (words.size() < 4) {
            what = "'" + std::string(name) + "' needs two coordinates X Y";
            return false;
        }
        double coordinates[2];
        for (size_t i = 0; i < 2; ++i) {
            if (!readNumber(words[2 + i], coordinates[i])) {
                what = "the coordinate " + quoted(words[2 + i]) + " is not a number";
                return false;
            }
            // The range is checked on the double, before narrowing, so a huge value such as 1e300
            // is refused here and never reaches the conversion to float.
            if (std::fabs(coordinates[i]) > kReplayMaxCoordinate) {
                what = "the coordinate " + quoted(words[2 + i]) + " is outside -10000..10000";
                return false;
            }
        }
        event.x = float(coordinates[0]);
        event.y = float(coordinates[1]);
        expected = 4;
    } else if (name == "cancel") {
        event.kind = ReplayEvent::Kind::Cancel;
    } else if (name == "key") {
        // The size test comes first because words[2] exists only when there are three words.
        if (words.size() < 3 || words[2] != "back") {
            what = words.size() < 3 ? "'key' needs the key's name (back)"
                                    : "unknown key " + quoted(words[2]) + " (only back is known)";
            return false;
        }
        event.kind = ReplayEvent::Kind::KeyBack;
        expected = 3;
    } else {
        what = "unknown event " + quoted(name) + " (expected down, move, up, cancel or key back)";
        return false;
    }
    if (words.size() > expected) {
        what = "unexpected " + quoted(words[expected]) + " after the event";
        return false;
    }
    return true;
}

} // namespace

bool parseReplay(std::string_view text, const std::string& fileName, std::vector<ReplayEvent>& out,
                 std::string& error) {
    out.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark: it is not a word.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Events gather in a local list and move to the caller only after the last line parses, so a
    // failure halfway leaves no partial script behind.
    std::vector<ReplayEvent> events;
    double previousTime = 0;
    int lineNumber = 0;
    size_t start = 0;
    // The bound includes text.size() so that an empty text, or the empty piece after a final
    // newline, gets one harmless pass; substr accepts a start equal to the size but throws beyond
    // it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Counted before anything is skipped, so blank and comment lines keep the numbers in
        // messages equal to those in an editor.
        ++lineNumber;
        start = end + 1;
        // A '#' cuts the line even in the middle of a word: "5 up 1 2#end" reads as "5 up 1 2".
        // The cut comes before the NUL check, so bytes inside a comment don't matter.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (line.find('\0') != std::string_view::npos) {
            error = fileName + ":" + std::to_string(lineNumber) + ": a NUL byte in the line";
            return false;
        }
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ReplayEvent event;
        event.line = lineNumber;
        std::string what;
        if (!parseLine(words, previousTime, event, what)) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + what;
            return false;
        }
        // Becomes the lower bound for the next event's time; skipped lines leave it alone.
        previousTime = event.time;
        events.push_back(event);
        if (end == text.size()) break;
    }
    out = std::move(events);
    return true;
}

// Reads the file whole, then hands it to parseReplay with the path as the name for messages. The
// descriptor is closed on each way out once it has been opened.
bool loadReplayFile(const std::string& path, std::vector<ReplayEvent>& out, std::string& error) {
    out.clear();
    // A pipe is fine (a script made on the fly); a folder is not a script, and nothing is read
    // past the limit (a device such as /dev/zero never ends).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot read the replay script: " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Opening a folder for reading succeeds, so it has to be caught here. Asking the open
    // descriptor rather than the path means the thing checked is the thing read.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = path + ": cannot read the replay script: it is a folder";
        return false;
    }
    std::string text;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before any data arrives; that is no failure, so the read
        // is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before the close, which may change errno.
            error = path + ": cannot read the replay script: " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
        // Checked after each piece, so memory stays within one buffer of the limit even when the
        // input never ends. A file of exactly the limit passes.
        if (text.size() > kReplayMaxBytes) {
            ::close(fd);
            error = path + ": the replay script is longer than the limit of " +
                    std::to_string(kReplayMaxBytes >> 20) + " MB";
            return false;
        }
    }
    ::close(fd);
    return parseReplay(text, path, out, error);
}

void dispatchReplayEvent(const ReplayEvent& event, engine::EventDispatcher& dispatcher) {
    const engine::Vec2 point(event.x, event.y);
    const int id = event.finger - 1;
    switch (event.kind) {
    case ReplayEvent::Kind::Down:
        dispatcher.touchBegan(id, point);
        break;
    case ReplayEvent::Kind::Move:
        dispatcher.touchMoved(id, point);
        break;
    case ReplayEvent::Kind::Up:
        dispatcher.touchEnded(id, point);
        break;
    case ReplayEvent::Kind::Cancel:
        dispatcher.touchCancelled(id);
        break;
    case ReplayEvent::Kind::KeyBack:
        // Both halves go out in one call, so no simulated time passes between the press and the
        // release.
        dispatcher.keyPressed(engine::KeyCode::Back);
        dispatcher.keyReleased(engine::KeyCode::Back);
        break;
    }
}

// Gives the bare word without the finger's number, so "down2" and "down" both come back as "down".
const char* replayKindName(ReplayEvent::Kind kind) {
    switch (kind) {
    case ReplayEvent::Kind::Down:
        return "down";
    case ReplayEvent::Kind::Move:
        return "move";
    case ReplayEvent::Kind::Up:
        return "up";
    case ReplayEvent::Kind::Cancel:
        return "cancel";
    case ReplayEvent::Kind::KeyBack:
        return "key back";
    }
    // Reached only by a value outside the enum. With no default label above, a compiler's switch
    // warning can point out a kind added later.
    return "?";
}
