/*
 * Translates key codes to names and back through one table that is built on first use and only
 * read afterwards. Names lie in an array indexed by the numeric code; the way back uses two hash
 * maps, one keyed by the registered spelling and one by its lower-case form. An array slot left
 * empty marks a number that is no key code, and the validity test relies on that.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct NameTable {
    // Gaps in the enumeration stay empty strings, for example 65 to 90, because the letter keys
    // sit at 97 to 122.
    std::array<std::string, kKeyCodeCount> names;
    std::unordered_map<std::string, KeyCode> exact;
    std::unordered_map<std::string, KeyCode> folded;

    // Folds ASCII letters only, whatever the locale: "LeftShift" becomes "leftshift".
    static std::string Fold(std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }

    void Add(KeyCode key, std::string name) {
        names[static_cast<int>(key)] = name;
        // Must come before the next line, which moves name away. emplace keeps the existing entry
        // if a key repeats, so the first registration of a spelling wins.
        folded.emplace(Fold(name), key);
        exact.emplace(std::move(name), key);
    }
    // Requires consecutive codes from first on. For the F keys, first is 282 and firstNumber 1, so
    // i = 11 registers 293 as "F12".
    void AddRange(KeyCode first, int count, const std::string& prefix, int firstNumber) {
        for (int i = 0; i < count; ++i)
            Add(static_cast<KeyCode>(static_cast<int>(first) + i), prefix + std::to_string(firstNumber + i));
    }

    // A new enumerator needs an entry here; without one KeyCodeName returns an empty view and
    // IsValidKeyCode returns false for it.
    NameTable() {
        Add(KeyCode::None, "None");
        Add(KeyCode::Backspace, "Backspace");
        Add(KeyCode::Tab, "Tab");
        Add(KeyCode::Return, "Return");
        Add(KeyCode::Pause, "Pause");
        Add(KeyCode::Escape, "Escape");
        Add(KeyCode::Space, "Space");
        Add(KeyCode::Exclaim, "Exclaim");
        Add(KeyCode::DoubleQuote, "DoubleQuote");
        Add(KeyCode::Hash, "Hash");
        Add(KeyCode::Dollar, "Dollar");
        Add(KeyCode::Percent, "Percent");
        Add(KeyCode::Ampersand, "Ampersand");
        Add(KeyCode::Quote, "Quote");
        Add(KeyCode::LeftParen, "LeftParen");
        Add(KeyCode::RightParen, "RightParen");
        Add(KeyCode::Asterisk, "Asterisk");
        Add(KeyCode::Plus, "Plus");
        Add(KeyCode::Comma, "Comma");
        Add(KeyCode::Minus, "Minus");
        Add(KeyCode::Period, "Period");
        Add(KeyCode::Slash, "Slash");
        AddRange(KeyCode::Alpha0, 10, "Alpha", 0);
        Add(KeyCode::Colon, "Colon");
        Add(KeyCode::Semicolon, "Semicolon");
        Add(KeyCode::Less, "Less");
        Add(KeyCode::Equals, "Equals");
        Add(KeyCode::Greater, "Greater");
        Add(KeyCode::Question, "Question");
        Add(KeyCode::At, "At");
        Add(KeyCode::LeftBracket, "LeftBracket");
        Add(KeyCode::Backslash, "Backslash");
        Add(KeyCode::RightBracket, "RightBracket");
        Add(KeyCode::Caret, "Caret");
        Add(KeyCode::Underscore, "Underscore");
        Add(KeyCode::BackQuote, "BackQuote");
        // The codes are lower-case ASCII but the names are capitals: i = 2 registers 99 as "C".
        for (int i = 0; i < 26; ++i)
            Add(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, static_cast<char>('A' + i)));
        Add(KeyCode::LeftCurlyBracket, "LeftCurlyBracket");
        Add(KeyCode::Pipe, "Pipe");
        Add(KeyCode::RightCurlyBracket, "RightCurlyBracket");
        Add(KeyCode::Tilde, "Tilde");
        Add(KeyCode::Delete, "Delete");
        AddRange(KeyCode::Keypad0, 10, "Keypad", 0);
        Add(KeyCode::KeypadPeriod, "KeypadPeriod");
        Add(KeyCode::KeypadDivide, "KeypadDivide");
        Add(KeyCode::KeypadMultiply, "KeypadMultiply");
        Add(KeyCode::KeypadMinus, "KeypadMinus");
        Add(KeyCode::KeypadPlus, "KeypadPlus");
        Add(KeyCode::KeypadEnter, "KeypadEnter");
        Add(KeyCode::KeypadEquals, "KeypadEquals");
        Add(KeyCode::UpArrow, "UpArrow");
        Add(KeyCode::DownArrow, "DownArrow");
        Add(KeyCode::RightArrow, "RightArrow");
        Add(KeyCode::LeftArrow, "LeftArrow");
        Add(KeyCode::Insert, "Insert");
        Add(KeyCode::Home, "Home");
        Add(KeyCode::End, "End");
        Add(KeyCode::PageUp, "PageUp");
        Add(KeyCode::PageDown, "PageDown");
        AddRange(KeyCode::F1, 12, "F", 1);
        Add(KeyCode::Numlock, "Numlock");
        Add(KeyCode::CapsLock, "CapsLock");
        Add(KeyCode::ScrollLock, "ScrollLock");
        Add(KeyCode::RightShift, "RightShift");
        Add(KeyCode::LeftShift, "LeftShift");
        Add(KeyCode::RightControl, "RightControl");
        Add(KeyCode::LeftControl, "LeftControl");
        Add(KeyCode::RightAlt, "RightAlt");
        Add(KeyCode::LeftAlt, "LeftAlt");
        AddRange(KeyCode::Mouse0, kMouseButtonCount, "Mouse", 0);
        AddRange(KeyCode::JoystickButton0, kJoystickButtonCount, "JoystickButton", 0);
    }
};

// A function-local static is initialised on the first call, once even with several threads, so
// lookups made during static initialisation elsewhere also find a filled table.
const NameTable& Table() {
    static const NameTable table;
    return table;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // The 16-bit enum can hold values far past the array, so a cast number is checked before
    // indexing. The view returned below points into the static table, not at a temporary.
    if (i < 0 || i >= kKeyCodeCount) return {};
    return Table().names[i];
}

KeyCode KeyCodeFromName(std::string_view name) {
    const NameTable& t = Table();
    // "Space" is found here; "space" misses and is found by the folded lookup below.
    if (auto it = t.exact.find(std::string(name)); it != t.exact.end()) return it->second;
    if (auto it = t.folded.find(NameTable::Fold(name)); it != t.folded.end()) return it->second;
    return KeyCode::None;
}

// None is registered under the name "None", so an empty-name test alone would accept it.
bool IsValidKeyCode(KeyCode key) { return key != KeyCode::None && !KeyCodeName(key).empty(); }

}  // namespace engine
