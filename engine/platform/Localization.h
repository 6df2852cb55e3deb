#pragma once
// Localization: turns term keys into the texts of the current language.
//
// Terms come from JSON files, one language per file:
//   { "language": "English", "terms": { "increase": "increase", ... } }
// Loading a file adds its terms to that language's table (a term loaded
// again takes the newer text). English is the language at start and the one
// the game ships; SetCurrentLanguage switches to another loaded table.
//
// Get(term) returns the current language's text, or the term itself when the
// current language has no text for it, so an untranslated key still shows
// something readable.
//
// Loading never throws. A file that cannot be read or is not a JSON object of
// that form logs one error naming the file and changes nothing; a term whose
// text is not a string logs one error naming the file and the term and is
// skipped while the other terms of the file are taken. In both cases the
// load reports false.
//
// Main thread only. The tables are statics reset by engine::StaticReset.
#include <string>
#include <string_view>

namespace engine {

class Localization {
public:
    static constexpr std::string_view kDefaultLanguage = "English";

    // Text of the term in the current language; the term itself when unknown.
    static std::string Get(std::string_view term);
    // The same text without a copy: a view into the loaded table (or the
    // term given), valid until terms are loaded or cleared.
    static std::string_view GetView(std::string_view term);
    // True when the current language has a text for the term.
    static bool Has(std::string_view term);

    static bool LoadFile(const std::string& path);
    // sourceName names the text in log lines (a path or a label).
    static bool LoadFromString(std::string_view json, std::string_view sourceName = "<text>");

    static const std::string& CurrentLanguage();
    // Switches languages; a language without loaded terms shows every term as
    // its key. Returns whether terms of that language are loaded.
    static bool SetCurrentLanguage(std::string_view language);
    // Number of terms of the current language.
    static size_t TermCount();

    // Forgets every table and returns to English.
    static void Clear();
};

}  // namespace engine
