// The XML property-list reader. Input is outside data, so the reader keeps its own stack (no
// recursion), counts elements, limits depth and size, and understands only the small subset of
// XML that property lists use: no entity declarations, no DOCTYPE internal subset, no entities
// beyond the five predefined ones and numeric character references. No exceptions: the web
// build runs without exception catching.
#include <algorithm>
#include <initializer_list>

#include "engine/assets/plist.h"
#include "engine/assets/plist_numbers.h"

namespace engine::plist {
namespace {

// Any byte from 0x80 up counts as a letter, so a UTF-8 name passes byte by byte without being
// decoded.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Text quoted in an error: short, with control characters made visible.
std::string shown(std::string_view s) {
    // The cut is by bytes and may split a UTF-8 sequence; fail() later turns each such byte into
    // '?'.
    std::string out(s.substr(0, 40));
    if (s.size() > 40) out += "...";
    return out;
}

// An error message goes to the log: whatever of the file it quotes is printable ASCII there, so
// the log stays valid UTF-8 whatever the file held.
std::string printableMessage(std::string_view message) {
    std::string out;
    for (char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        out += (byte < 0x20 || byte >= 0x7F) ? '?' : c;
    }
    return out;
}

// Splits the code point into six-bit groups behind a lead byte that tells the length: 0x20AC takes
// the three-byte branch and gives E2 82 AC. It checks nothing itself; entity() has already refused
// surrogates and values above 0x10FFFF.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Every reading function returns false once an error is recorded; the first error wins.
class Reader {
  public:
    // Both the input and the limits are only referred to, so they must outlive the reader.
    Reader(std::string_view in, const Limits& limits) : in_(in), limits_(limits) {}

    // Reads the prolog, the root's opening tag, then one step() at a time until the stack is
    // empty, and last the epilogue. A reader is good for one run, since position, counters and
    // recorded error are not reset.
    bool run(Value& out) {
        if (in_.size() > limits_.maxBytes) {
            return fail(0, "input of " + std::to_string(in_.size()) +
                               " bytes is over the limit of " + std::to_string(limits_.maxBytes));
        }
        // A UTF-8 byte order mark is not XML space, so the prolog would take it for text before
        // the root.
        if (in_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        if (!prolog()) return false;
        Tag root;
        if (!openTag(root)) return false;
        if (root.name == "plist") {
            // The wrapper gets a frame of its own, which lets step() and close() treat it like a
            // container, but it does not count towards depth_.
            stack_.push_back({Kind::Plist, {}, {}, {}, false, false});
            // An empty wrapper reads as an empty dict, as the usual writers mean it.
            if (root.selfClosing) {
                stack_.clear();
                result_ = Value::makeDict({});
            }
        } else if (!element(root)) {
            return false;
        }
        // A bare leaf root, such as a lone string element, has already set result_ and leaves the
        // stack empty, so this loop does not run for it.
        while (!stack_.empty())
            if (!step()) return false;
        if (!epilogue()) return false;
        // Written only after the epilogue passes: on failure the caller's value is untouched.
        out = std::move(result_);
        return true;
    }

    size_t errorPos() const { return errorPos_; }
    const std::string& errorMessage() const { return errorMessage_; }

    size_t lineAt(size_t pos) const {
        pos = std::min(pos, in_.size());
        return 1 + static_cast<size_t>(std::count(
                       in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
    }

  private:
    enum class Kind { Plist, Dict, Array };
    // An open container and what it has gathered so far. The key waits here while its value is
    // read, even when that value is a nested container with frames of its own above this one.
    struct Frame {
        Kind kind;
        Dict dict;
        Array array;
        std::string key;
        // Kept apart from the key text because an empty key is accepted and must still count as a
        // key waiting for its value.
        bool haveKey = false;
        bool haveValue = false; // the plist wrapper's one value
    };
    struct Tag {
        std::string name;
        bool selfClosing = false;
        // Where the '<' stood, so that an error found after the element's text still names the
        // line it began on.
        size_t pos = 0;
    };

    // An empty message means no error yet, so messages must not be empty. Returning false lets
    // callers write "return fail(...)" and unwind with the first error kept.
    bool fail(size_t pos, std::string message) {
        if (errorMessage_.empty()) {
            errorPos_ = pos;
            errorMessage_ = printableMessage(message);
        }
        return false;
    }
    bool failEnd(const std::string& inside) {
        return fail(in_.size(), "unexpected end of input" + inside);
    }

    static const char* kindName(Kind k) {
        switch (k) {
        case Kind::Plist:
            return "plist";
        case Kind::Dict:
            return "dict";
        case Kind::Array:
            return "array";
        }
        return "?";
    }

    // " inside <dict>" for the innermost open container, or "" at the top level.
    std::string where() const {
        if (stack_.empty()) return "";
        return std::string(" inside <") + kindName(stack_.back().kind) + ">";
    }

    // substr shortens at the end of the input, so a cut-off opening compares unequal; pos_ must
    // not exceed the input size.
    bool startsWith(std::string_view s) const { return in_.substr(pos_, s.size()) == s; }
    bool atEnd() const { return pos_ >= in_.size(); }
    void skipSpace() {
        while (pos_ < in_.size() && isXmlSpace(in_[pos_]))
            ++pos_;
    }

    bool comment() {
        // The search starts after the four opening characters, so the dashes of "<!-->" do not
        // also serve as its end.
        size_t end = in_.find("-->", pos_ + 4);
        if (end == std::string_view::npos) return failEnd(" inside a comment");
        pos_ = end + 3;
        return true;
    }

    bool processingInstruction() {
        size_t end = in_.find("?>", pos_ + 2);
        if (end == std::string_view::npos) return failEnd(" inside a processing instruction");
        pos_ = end + 2;
        return true;
    }

    // A DOCTYPE naming an external definition is harmless and skipped; an internal subset could
    // declare entities, so it is refused outright.
    bool doctype() {
        pos_ += 9;
        while (true) {
            if (atEnd()) return failEnd(" inside <!DOCTYPE>");
            char c = in_[pos_];
            if (c == '[') return fail(pos_, "DOCTYPE internal subsets are not allowed");
            if (c == '>') {
                ++pos_;
                return true;
            }
            if (c == '<') return fail(pos_, "malformed <!DOCTYPE>");
            if (c == '"' || c == '\'') {
                // A quoted identifier is jumped over whole: a '>' or '[' inside it neither ends
                // the DOCTYPE nor looks like an internal subset.
                size_t close = in_.find(c, pos_ + 1);
                if (close == std::string_view::npos) return failEnd(" inside <!DOCTYPE>");
                pos_ = close + 1;
                continue;
            }
            ++pos_;
        }
    }

    // Markup starting "<!" that is neither a comment nor (in text) CDATA.
    // True when the input ends inside one of these openings: that is a truncation, not foreign
    // markup, and is reported as such.
    bool cutShortOf(std::initializer_list<std::string_view> openings) const {
        // With "<!DOC" left, the rest is a prefix of "<!DOCTYPE" and the answer is true; a
        // complete opening is not shorter than itself and gives false. Nothing left at all would
        // match every opening, so callers test for the end first.
        std::string_view rest = in_.substr(pos_);
        for (std::string_view whole : openings)
            if (rest.size() < whole.size() && whole.substr(0, rest.size()) == rest) return true;
        return false;
    }

    // Always fails; the order picks the most telling message. Truncation comes first, since "<!"
    // at the end of the input could still have become a comment. The DOCTYPE message is for one
    // met inside the root, because prolog() takes those before it.
    bool badDeclaration() {
        if (cutShortOf({"<!--", "<![CDATA[", "<!DOCTYPE"})) return failEnd(where());
        if (startsWith("<!ENTITY")) return fail(pos_, "entity declarations are not allowed");
        if (startsWith("<!DOCTYPE"))
            return fail(pos_, "<!DOCTYPE> is only allowed before the root element");
        return fail(pos_, "unexpected markup '" + shown(in_.substr(pos_, 10)) + "'" + where());
    }

    // Leaves pos_ on the '<' of the root without consuming it, as openTag() expects. The XML
    // declaration is skipped as a processing instruction, so an encoding it names has no effect.
    bool prolog() {
        bool sawDoctype = false;
        while (true) {
            skipSpace();
            if (atEnd()) return fail(pos_, "no root element");
            bool ok = true;
            if (startsWith("<?")) {
                ok = processingInstruction();
            } else if (startsWith("<!--")) {
                ok = comment();
            } else if (startsWith("<!DOCTYPE")) {
                if (sawDoctype) return fail(pos_, "more than one <!DOCTYPE>");
                sawDoctype = true;
                ok = doctype();
            } else if (startsWith("<!")) {
                return badDeclaration();
            } else if (in_[pos_] == '<') {
                return true;
            } else {
                return fail(pos_, "unexpected text before the root element");
            }
            if (!ok) return false;
        }
    }

    // Only space, comments and processing instructions may follow the root; a second root element
    // is an error.
    bool epilogue() {
        while (true) {
            skipSpace();
            if (atEnd()) return true;
            bool ok;
            if (startsWith("<!--"))
                ok = comment();
            else if (startsWith("<?"))
                ok = processingInstruction();
            else
                return fail(pos_, "unexpected content after the root element");
            if (!ok) return false;
        }
    }

    // Reads one name at pos_ and stops at the first byte that cannot belong to it. The second
    // argument is the ready-made end of an error message, such as " inside <dict>".
    bool name(std::string& out, const std::string& inside) {
        size_t start = pos_;
        if (atEnd()) return failEnd(inside);
        if (!isNameStart(in_[pos_])) return fail(pos_, "malformed tag" + inside);
        while (pos_ < in_.size() && isNameChar(in_[pos_]))
            ++pos_;
        out.assign(in_.substr(start, pos_ - start));
        return true;
    }

    // At '<' of an opening tag: reads the name and skips the attributes (a plist carries only a
    // version attribute, which changes nothing).
    bool openTag(Tag& tag) {
        tag.pos = pos_;
        ++pos_;
        if (!name(tag.name, where())) return false;
        // Counts every opening tag of the input, keys and the wrapper included, before anything is
        // built for it. With a limit of 3 the fourth tag fails.
        if (++elements_ > limits_.maxElements)
            return fail(tag.pos, "more than " + std::to_string(limits_.maxElements) + " elements");
        const std::string inside = " inside <" + tag.name + ">";
        const std::string malformed = "malformed attribute in <" + tag.name + ">";
        std::string attribute;
        while (true) {
            skipSpace();
            if (atEnd()) return failEnd(inside);
            char c = in_[pos_];
            if (c == '>') {
                ++pos_;
                return true;
            }
            if (c == '/') {
                if (pos_ + 1 >= in_.size()) return failEnd(inside);
                if (in_[pos_ + 1] != '>') return fail(pos_, "malformed tag <" + tag.name + ">");
                pos_ += 2;
                tag.selfClosing = true;
                return true;
            }
            if (!name(attribute, inside)) return false;
            skipSpace();
            if (atEnd()) return failEnd(inside);
            if (in_[pos_] != '=') return fail(pos_, malformed);
            ++pos_;
            skipSpace();
            if (atEnd()) return failEnd(inside);
            char quote = in_[pos_];
            if (quote != '"' && quote != '\'') return fail(pos_, malformed);
            size_t close = in_.find(quote, pos_ + 1);
            if (close == std::string_view::npos) return failEnd(inside);
            // XML forbids '<' in an attribute value. Refusing it also catches a forgotten closing
            // quote, where the search above would have run on into later markup.
            if (in_.substr(pos_, close - pos_).find('<') != std::string_view::npos)
                return fail(pos_, malformed);
            pos_ = close + 1;
        }
    }

    // At "</": the closing tag must name `expected`.
    bool closeTag(const std::string& expected) {
        // A mismatch is reported here, at the "</", though it is found only after the whole tag
        // has been read.
        size_t start = pos_;
        pos_ += 2;
        const std::string inside = " inside <" + expected + ">";
        std::string found;
        if (!name(found, inside)) return false;
        skipSpace();
        if (atEnd()) return failEnd(inside);
        if (in_[pos_] != '>') return fail(pos_, "malformed closing tag </" + found + ">");
        ++pos_;
        if (found != expected)
            return fail(start, "expected </" + expected + ">, found </" + shown(found) + ">");
        return true;
    }

    bool entity(std::string& out, const std::string& inside) {
        size_t start = pos_;
        constexpr size_t kLongest = 12; // "&#x10FFFF;" and a little room
        size_t semi = in_.find(';', pos_ + 1);
        // The semicolon must come within 12 bytes of the '&'. When there is none and no more than
        // 12 bytes remain, as with a final "&am", the input was cut short; otherwise a stray '&'
        // is malformed.
        if (semi == std::string_view::npos || semi - pos_ > kLongest) {
            if (semi == std::string_view::npos && in_.size() - pos_ <= kLongest)
                return failEnd(inside);
            return fail(start, "malformed entity" + inside);
        }
        std::string_view ref = in_.substr(pos_ + 1, semi - pos_ - 1);
        pos_ = semi + 1;
        if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "amp")
            out += '&';
        else if (ref == "quot")
            out += '"';
        else if (ref == "apos")
            out += '\'';
        else if (!ref.empty() && ref[0] == '#') {
            bool hex = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
            std::string_view digits = ref.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            bool ok = !digits.empty();
            for (char c : digits) {
                uint32_t d;
                if (c >= '0' && c <= '9')
                    d = uint32_t(c - '0');
                else if (hex && c >= 'a' && c <= 'f')
                    d = uint32_t(c - 'a' + 10);
                else if (hex && c >= 'A' && c <= 'F')
                    d = uint32_t(c - 'A' + 10);
                else {
                    ok = false;
                    break;
                }
                // The check below follows each digit, so cp is at most 0x10FFFF before this line
                // and the product fits easily in 32 bits, however many digits come.
                cp = cp * (hex ? 16 : 10) + d;
                if (cp > 0x10FFFF) {
                    ok = false;
                    break;
                }
            }
            // Zero is refused here as text() refuses a raw NUL, and surrogates because they are no
            // characters on their own and have no valid UTF-8 form.
            if (!ok || cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                return fail(start, "invalid character reference '&" + shown(ref) + ";'");
            appendUtf8(out, cp);
        } else {
            return fail(start, "unknown entity '&" + shown(ref) + ";'");
        }
        return true;
    }

    // The text of a leaf element up to its closing tag: character data, entities, CDATA and
    // comments; a nested element is an error.
    bool text(const std::string& element, std::string& out) {
        // Pieces are appended to out in turn: "a&amp;b" adds "a", then "&" from entity(), then
        // "b". On success pos_ stands after the closing tag, which closeTag() has consumed.
        const std::string inside = " inside <" + element + ">";
        while (true) {
            size_t next = in_.find_first_of("<&", pos_);
            if (next == std::string_view::npos) return failEnd(inside);
            std::string_view chunk = in_.substr(pos_, next - pos_);
            size_t nul = chunk.find('\0');
            if (nul != std::string_view::npos) return fail(pos_ + nul, "NUL character" + inside);
            out.append(chunk);
            pos_ = next;
            bool ok;
            if (in_[pos_] == '&') {
                ok = entity(out, inside);
            } else if (startsWith("</")) {
                return closeTag(element);
            } else if (startsWith("<!--")) {
                ok = comment();
            } else if (startsWith("<![CDATA[")) {
                size_t end = in_.find("]]>", pos_ + 9);
                if (end == std::string_view::npos) return failEnd(" inside CDATA");
                // Copied as it stands, with no entity decoding: "a&lt;b" in CDATA stays those six
                // characters.
                out.append(in_.substr(pos_ + 9, end - pos_ - 9));
                pos_ = end + 3;
                ok = true;
            } else if (cutShortOf({"</", "<!--", "<![CDATA["})) {
                return failEnd(inside);
            } else if (startsWith("<!")) {
                return badDeclaration();
            } else {
                return fail(pos_, "unexpected element" + inside);
            }
            if (!ok) return false;
        }
    }

    // Puts a finished value where it belongs: under the waiting key of a dict, at the end of an
    // array, or in result_ for the wrapper or a bare root. A container must be popped before it is
    // attached, or it would land in itself.
    bool attach(Value v, size_t pos) {
        if (stack_.empty()) {
            result_ = std::move(v);
            return true;
        }
        Frame& top = stack_.back();
        switch (top.kind) {
        case Kind::Dict:
            // emplace keeps an existing entry and drops the new one, so this relies on key()
            // having refused duplicates.
            top.dict.emplace(std::move(top.key), std::move(v));
            top.key.clear();
            top.haveKey = false;
            break;
        case Kind::Array:
            top.array.push_back(std::move(v));
            break;
        case Kind::Plist:
            if (top.haveValue) return fail(pos, "more than one value inside <plist>");
            top.haveValue = true;
            result_ = std::move(v);
            break;
        }
        return true;
    }

    // Only stores the key in the frame; attach() uses it when the value arrives. The reference to
    // the top frame stays valid across text(), which never touches the stack.
    bool key(const Tag& tag) {
        Frame& top = stack_.back();
        if (top.kind != Kind::Dict) return fail(tag.pos, "<key> outside a <dict>");
        // Two keys in a row: the error names the first, whose value is absent.
        if (top.haveKey) return fail(tag.pos, "key '" + shown(top.key) + "' has no value");
        std::string k;
        if (!tag.selfClosing && !text("key", k)) return false;
        if (top.dict.count(k)) return fail(tag.pos, "duplicate key '" + shown(k) + "'");
        top.key = std::move(k);
        top.haveKey = true;
        return true;
    }

    // Called for integer and real only, so whatever is not an integer is parsed as a real. Space
    // around the number is trimmed, and a number too large is told apart from one that is
    // malformed.
    bool number(const Tag& tag) {
        const std::string& n = tag.name;
        if (tag.selfClosing) return fail(tag.pos, "empty <" + n + ">");
        std::string raw;
        if (!text(n, raw)) return false;
        std::string_view t = trimXmlSpace(raw);
        if (n == "integer") {
            int64_t i = 0;
            NumberStatus s = parseIntegerText(t, i);
            if (s == NumberStatus::OutOfRange)
                return fail(tag.pos, "integer '" + shown(t) + "' out of range");
            if (s != NumberStatus::Ok) return fail(tag.pos, "malformed integer '" + shown(t) + "'");
            return attach(Value::makeInteger(i), tag.pos);
        }
        double d = 0;
        NumberStatus s = parseRealText(t, d);
        if (s == NumberStatus::OutOfRange)
            return fail(tag.pos, "real '" + shown(t) + "' out of range");
        if (s != NumberStatus::Ok) return fail(tag.pos, "malformed real '" + shown(t) + "'");
        return attach(Value::makeReal(d), tag.pos);
    }

    // Everything an element inside a container (or the bare root) may be.
    bool element(const Tag& tag) {
        const std::string& n = tag.name;
        if (n == "key") {
            if (stack_.empty()) return fail(tag.pos, "<key> outside a <dict>");
            return key(tag);
        }
        // Checked before the value is read, so attach() can count on a key whenever the top frame
        // is a dict.
        if (!stack_.empty() && stack_.back().kind == Kind::Dict && !stack_.back().haveKey)
            return fail(tag.pos, "<" + shown(n) + "> inside <dict> without a <key>");

        if (n == "dict" || n == "array") {
            Kind kind = n == "dict" ? Kind::Dict : Kind::Array;
            // A self-closing container has no closing tag to wait for, so it is attached at once
            // and takes neither a frame nor a level of depth.
            if (tag.selfClosing)
                return attach(kind == Kind::Dict ? Value::makeDict({}) : Value::makeArray({}),
                              tag.pos);
            // Counts dicts and arrays that are open at the same time: with a limit of 64 the 65th
            // fails. close() gives the level back, so siblings do not add up.
            if (++depth_ > limits_.maxDepth)
                return fail(tag.pos, "nesting deeper than " + std::to_string(limits_.maxDepth));
            stack_.push_back({kind, {}, {}, {}, false, false});
            return true;
        }
        // Dates and data keep their text as written; nothing here checks or decodes it.
        if (n == "string" || n == "date" || n == "data") {
            std::string s;
            if (!tag.selfClosing && !text(n, s)) return false;
            return attach(Value::makeString(std::move(s)), tag.pos);
        }
        if (n == "integer" || n == "real") return number(tag);
        if (n == "true" || n == "false") {
            if (!tag.selfClosing) {
                // The long form with a separate closing tag is accepted, with space between the
                // tags but nothing else, not even a comment.
                skipSpace();
                if (atEnd() || cutShortOf({"</"})) return failEnd(" inside <" + n + ">");
                if (!startsWith("</")) return fail(pos_, "<" + n + "> must be empty");
                if (!closeTag(n)) return false;
            }
            return attach(Value::makeBool(n == "true"), tag.pos);
        }
        if (n == "plist") return fail(tag.pos, "<plist> inside another element");
        return fail(tag.pos, "unknown element <" + shown(n) + ">");
    }

    // Finishes the innermost container at its closing tag, which must name that container's kind.
    bool close() {
        Frame& top = stack_.back();
        size_t pos = pos_;
        if (!closeTag(kindName(top.kind))) return false;
        if (top.kind == Kind::Dict && top.haveKey)
            return fail(pos, "key '" + shown(top.key) + "' has no value");
        // The frame is moved out before the pop because the pop destroys what top refers to, and
        // attach() below must find the parent as the innermost frame.
        Frame done = std::move(top);
        stack_.pop_back();
        switch (done.kind) {
        case Kind::Dict:
            --depth_;
            return attach(Value::makeDict(std::move(done.dict)), pos);
        case Kind::Array:
            --depth_;
            return attach(Value::makeArray(std::move(done.array)), pos);
        case Kind::Plist:
            // The wrapper's value is already in result_; one that held nothing gives an empty
            // dict, the same as its self-closing form.
            if (!done.haveValue) result_ = Value::makeDict({});
            return true;
        }
        return true;
    }

    // One thing inside the innermost open container: a child element or its closing tag.
    bool step() {
        // Comments are passed over first, so the "<!" test further down meets only markup that is
        // not allowed here.
        while (true) {
            skipSpace();
            if (atEnd()) return failEnd(where());
            if (!startsWith("<!--")) break;
            if (!comment()) return false;
        }
        if (in_[pos_] != '<') return fail(pos_, "unexpected text" + where());
        if (startsWith("<!")) return badDeclaration();
        if (startsWith("<?")) return processingInstruction();
        // Must come before openTag(), which would call the '/' a malformed name.
        if (startsWith("</")) return close();
        Tag tag;
        return openTag(tag) && element(tag);
    }

    std::string_view in_;
    const Limits& limits_;
    size_t pos_ = 0;
    size_t elements_ = 0;
    // Open dicts and arrays, raised in element() and lowered in close().
    int depth_ = 0;
    // Open containers from the outermost to the innermost. It lives on the heap, so deep nesting
    // costs memory instead of call stack.
    std::vector<Frame> stack_;
    Value result_;
    size_t errorPos_ = 0;
    std::string errorMessage_;
};

} // namespace

std::optional<Value> parse(std::string_view xml, ParseError& error, const Limits& limits) {
    Reader reader(xml, limits);
    Value root;
    if (reader.run(root)) {
        error = {};
        return root;
    }
    error.line = static_cast<int>(reader.lineAt(reader.errorPos()));
    error.message = "line " + std::to_string(error.line) + ": " + reader.errorMessage();
    return std::nullopt;
}

} // namespace engine::plist
