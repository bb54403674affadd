/*
 * Turns the text of an input script into a list of timed actions. The file's text is cut into
 * lines and fed to a single Parser, which takes a time and then an action off the front of each
 * line and refuses anything left over. The clock, the keyboard and the end mark carry over from
 * line to line, so lines must be parsed in order. Actions are appended with times that never go
 * backwards. The first bad line ends the parse: no partial script is returned, only a message that
 * gains the line number and then the path on its way out.
 */
#include "host/inputscript.h"

#include <algorithm>
#include <charconv>

#include "core/files/inputfile.h"
#include "host/keyboard.h"
#include "host/keymap.h"

namespace host {

namespace {

// Times are kept below 2^32 milliseconds (about 49 days), so sums never overflow.
constexpr uint64_t kMaxMillis = 0xFFFFFFFF;
// Far more than any script of timed input needs.
constexpr size_t kMostScriptBytes = 16u << 20;

// The carriage return counts as space, so files with CR LF line ends parse like the others.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Appended to, not inserted before: GCC 12 at -O3 takes the insert of
// "\"" + string for an overlapping copy (-Wrestrict).
std::string quoted(std::string_view text) {
    return std::string(1, '"').append(text).append(1, '"');
}

std::optional<uint64_t> parseNumber(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    // For an unsigned value from_chars takes digits only, so a sign or a leading space fails. It
    // stops at the first other character, hence the test against the end: "12x" is refused, not
    // read as 12. A number too large for 64 bits sets the fault.
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (text.empty() || fault != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Reads a double-quoted text with \" and \\ escapes; `text` keeps what
// follows the closing quote.
std::optional<std::string> parseQuoted(std::string_view& text) {
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::string result;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        // Only these two pairs are escapes; any other backslash stands for itself, so "C:\shots"
        // keeps its backslash. Stepping over the second character stops an escaped quote from
        // closing the text.
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            c = text[++i];
        }
        result += c;
    }
    // No closing quote was found; `text` is left as it was.
    return std::nullopt;
}

// One script being read, line by line.
class Parser {
public:
    bool parseLine(std::string_view line) {
        rest_ = trim(line);
        // Tested before the end mark, so blank lines and comments may still follow end.
        if (rest_.empty() || rest_.front() == '#')
            return true;
        if (ended_)
            return fail("nothing may follow end");
        // Each part consumes its words from rest_, so the order is fixed, and the first to fail
        // leaves its message and skips the others.
        return parseTime() && parseAction() && expectEnd();
    }

    const std::string& error() const { return error_; }
    InputScript take() { return std::move(script_); }

private:
    // Gives an empty view when the line is used up, which the callers take as a missing word. What
    // remains is trimmed, so rest_ is empty exactly when nothing but space is left.
    std::string_view word() {
        size_t end = 0;
        while (end < rest_.size() && !isSpace(rest_[end]))
            ++end;
        std::string_view result = rest_.substr(0, end);
        rest_ = trim(rest_.substr(end));
        return result;
    }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool expectEnd() { return rest_.empty() || fail("unexpected " + quoted(rest_)); }

    bool parseTime() {
        std::string_view text = word();
        const bool relative = text.starts_with('+');
        std::optional<uint64_t> value = parseNumber(relative ? text.substr(1) : text);
        // Checked before the sum below, so a huge relative time cannot wrap round to a small one.
        if (!value || *value > kMaxMillis)
            return fail("bad time " + quoted(text));
        // A relative time counts from last_, which includes the strokes that the previous line
        // spread out, not from the time that line was written with. On the first line "+500" means
        // 500.
        time_ = relative ? last_ + *value : *value;
        if (time_ > kMaxMillis)
            return fail("time " + std::to_string(time_) + " is too late");
        if (time_ < last_) {
            return fail("time " + std::to_string(time_) + " comes before the previous line's " +
                        std::to_string(last_));
        }
        last_ = time_;
        return true;
    }

    void add(uint64_t millis, const Event& event) {
        script_.actions.push_back(
            {.millis = millis, .kind = ScriptAction::Kind::Event, .event = event});
        // Typed text and clicks reach past the time of their line. Raising last_ makes the next
        // line start no earlier than their last event, which keeps the list in time order.
        last_ = std::max(last_, millis);
    }
    // An empty event adds nothing: the keyboard gave none, or a click named no position.
    void add(const std::optional<Event>& event) {
        if (event)
            add(time_, *event);
    }
    bool addNow(const Event& event) {
        add(time_, event);
        return true;
    }

    bool parseAction() {
        std::string_view action = word();
        if (action == "key" || action == "keydown" || action == "keyup")
            return parseKey(action);
        if (action == "text")
            return parseText();
        if (action == "move")
            return parseMove();
        if (action == "press" || action == "release" || action == "click")
            return parseButton(action);
        if (action == "break")
            return addNow({.type = Event::Type::BreakKey, .key = 0});
        if (action == "ctrl-c")
            return addNow({.type = Event::Type::BreakKey, .key = 0x2E03});
        if (action == "close")
            return addNow({.type = Event::Type::WindowClose});
        if (action == "screenshot")
            return parseScreenshot();
        if (action == "end") {
            script_.actions.push_back({.millis = time_, .kind = ScriptAction::Kind::End});
            ended_ = true;
            return true;
        }
        if (action.empty())
            return fail("missing action");
        return fail("unknown action " + quoted(action));
    }

    bool parseKey(std::string_view action) {
        std::string_view name = word();
        if (name.empty())
            return fail("missing key name");
        std::optional<KeyName> key = parseKeyName(name);
        if (!key)
            return fail("unknown key " + quoted(name));
        // A plain "key" passes both tests, so it goes down and up at the same time; "keydown" and
        // "keyup" each pass one.
        if (action != "keyup")
            add(keyboard_.keyDown(*key->key, key->shiftFlags));
        if (action != "keydown")
            add(keyboard_.keyUp(*key->key));
        return true;
    }

    bool parseText() {
        std::optional<std::string> text = parseQuoted(rest_);
        if (!text)
            return fail("text must stand in double quotes");
        uint64_t millis = time_;
        for (char c : *text) {
            std::optional<KeyName> key = keyForChar(c);
            if (!key)
                return fail("no key types " + quoted(std::string_view(&c, 1)));
            // The typed characters do not pass through keyboard_, so its state is unchanged. Each
            // key down shows the held flags together with those the character needs, and the key
            // up returns to the held ones. The key word is built from the character's own flags
            // alone, so a held key does not alter it.
            const uint8_t held = keyboard_.shiftFlags();
            add(millis, Event{.type = Event::Type::KeyDown,
                              .key = biosKeyWord(*key->key, key->shiftFlags),
                              .shiftFlags = static_cast<uint8_t>(held | key->shiftFlags)});
            add(millis, Event{.type = Event::Type::KeyUp, .shiftFlags = held});
            // Characters follow one stroke apart. The step after the last one is not recorded, so
            // a "+0" on the next line falls together with the last character.
            millis += kStrokeMillis;
        }
        return true;
    }

    // Reads "<x> <y>" when `optional` is false or when there is a word left.
    bool parsePosition(bool optional, std::optional<Event>& move) {
        if (optional && rest_.empty())
            return true;
        // Both words are taken before either is checked: "click left 10" reads 10 as x and then
        // fails on an empty y.
        std::string_view xText = word(), yText = word();
        std::optional<uint64_t> x = parseNumber(xText), y = parseNumber(yText);
        if (!x || *x >= kScreenWidth)
            return fail("x must be 0 to 639, not " + quoted(xText));
        if (!y || *y >= kScreenHeight)
            return fail("y must be 0 to 479, not " + quoted(yText));
        move = Event{.type = Event::Type::MouseMove,
                     .x = static_cast<int16_t>(*x),
                     .y = static_cast<int16_t>(*y)};
        return true;
    }

    bool parseMove() {
        std::optional<Event> move;
        if (!parsePosition(false, move))
            return false;
        add(move);
        return true;
    }

    bool parseButton(std::string_view action) {
        std::string_view name = word();
        if (name != "left" && name != "right")
            return fail("button must be left or right");
        Event button{.type = Event::Type::MouseButton, .button = uint8_t(name == "left" ? 0 : 1)};
        // Press and release take no position, so "press left 10 20" is refused by expectEnd for
        // its leftover words.
        if (action != "click") {
            button.pressed = action == "press";
            add(button);
            return true;
        }
        std::optional<Event> move;
        if (!parsePosition(true, move))
            return false;
        // The move goes in ahead of the press, so that the button goes down at the new place.
        add(move);
        button.pressed = true;
        add(button);
        button.pressed = false;
        // The release comes one stroke later and moves last_ with it, so an absolute time on the
        // next line may not lie before the release.
        add(time_ + kStrokeMillis, button);
        return true;
    }

    bool parseScreenshot() {
        std::string path(rest_);
        if (rest_.starts_with('"')) {
            std::optional<std::string> text = parseQuoted(rest_);
            if (!text)
                return fail("unclosed quote in the path");
            path = *text;
        } else {
            // An unquoted path is the whole rest of the line, spaces included, so nothing is left
            // for expectEnd. After a quoted path the remainder stays, and any further word is an
            // error.
            rest_ = {};
        }
        // Catches both a bare "screenshot" and an empty pair of quotes.
        if (path.empty())
            return fail("missing path");
        script_.actions.push_back(
            {.millis = time_, .kind = ScriptAction::Kind::Screenshot, .path = std::move(path)});
        return true;
    }

    InputScript script_;
    Keyboard keyboard_;
    std::string_view rest_;
    uint64_t time_ = 0;  // of the line being read
    uint64_t last_ = 0;  // of the last line or action so far
    bool ended_ = false;
    std::string error_;
};

}  // namespace

std::optional<InputScript> parseInputScript(std::string_view text, std::string& error) {
    Parser parser;
    // Blank lines and comments are counted too, so the number in a message matches the file. A
    // line break at the very end starts no further line.
    for (int line = 1; !text.empty(); ++line) {
        const size_t end = text.find('\n');
        if (!parser.parseLine(text.substr(0, end))) {
            error = "line " + std::to_string(line) + ": " + parser.error();
            return std::nullopt;
        }
        // Without the test, npos + 1 would wrap to 0 and the last line would be read again without
        // end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return parser.take();
}

std::optional<InputScript> loadInputScript(const std::string& path, std::string& error) {
    const std::optional<std::string> text =
        readInputFile(path, "input script", kMostScriptBytes, error);
    if (!text)
        return std::nullopt;
    std::optional<InputScript> script = parseInputScript(*text, error);
    if (!script)
        error = path + ": " + error;
    return script;
}

}  // namespace host
