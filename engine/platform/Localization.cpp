/*
 * Keeps one table of terms per language and answers lookups from the current one. LoadFile reads a
 * file and passes its text to LoadFromString, which checks the document's form before touching any
 * table. Lookups go through currentTable, a cached pointer into the language map, so code that
 * changes the map or the current language must update that pointer too.
 */
#include "engine/platform/Localization.h"

#include <map>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/StaticReset.h"
#include "engine/io/File.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using TermTable = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

struct State {
    // A std::map keeps its elements in place when others are added, so currentTable stays valid
    // while more languages load.
    std::map<std::string, TermTable, std::less<>> languages;
    std::string current{Localization::kDefaultLanguage};
    const TermTable* currentTable = nullptr;  // cache of languages[current], null when absent

    // Needed after a load as well as a switch: if the current language had no table, the load may
    // just have created it.
    void Refresh() {
        auto it = languages.find(current);
        currentTable = it == languages.end() ? nullptr : &it->second;
    }
};

State& S() {
    static State state;
    return state;
}

[[maybe_unused]] const bool g_resetRegistered = StaticReset::Register([] { Localization::Clear(); });

}  // namespace

std::string Localization::Get(std::string_view term) { return std::string(GetView(term)); }

std::string_view Localization::GetView(std::string_view term) {
    const State& s = S();
    if (s.currentTable) {
        auto it = s.currentTable->find(term);
        // This view points into the table's own string, while the fallback below points into the
        // caller's text and lives only as long as that does.
        if (it != s.currentTable->end()) return it->second;
    }
    return term;
}

bool Localization::Has(std::string_view term) {
    const State& s = S();
    return s.currentTable && s.currentTable->find(term) != s.currentTable->end();
}

bool Localization::LoadFile(const std::string& path) {
    std::string error;
    std::optional<std::string> text = File::ReadAll(path, error);
    if (!text) {
        Log::Errorf("Localization: cannot read '{}': {}", path, error);
        return false;
    }
    return LoadFromString(*text, path);
}

bool Localization::LoadFromString(std::string_view jsonText, std::string_view sourceName) {
    // The final false turns exceptions off; a syntax error gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (doc.is_discarded()) {
        Log::Errorf("Localization: '{}' is not valid JSON; no terms loaded from it", sourceName);
        return false;
    }
    if (!doc.is_object()) {
        Log::Errorf("Localization: '{}' must hold a JSON object; no terms loaded from it", sourceName);
        return false;
    }
    // A document without a "language" entry adds its terms to English.
    std::string language{kDefaultLanguage};
    if (auto it = doc.find("language"); it != doc.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            Log::Errorf("Localization: '{}': entry 'language' must be a non-empty string; no terms loaded from it",
                        sourceName);
            return false;
        }
        language = it->get<std::string>();
    }
    auto terms = doc.find("terms");
    if (terms == doc.end() || !terms->is_object()) {
        Log::Errorf("Localization: '{}': entry 'terms' must be an object of texts; no terms loaded from it",
                    sourceName);
        return false;
    }

    State& s = S();
    // Creates the table if it is new. This comes after the checks above, so a refused document
    // leaves no empty language behind.
    TermTable& table = s.languages[language];
    bool clean = true;
    for (auto it = terms->begin(); it != terms->end(); ++it) {
        if (!it.value().is_string()) {
            Log::Errorf("Localization: '{}': term '{}' has no text (not a string); skipped", sourceName, it.key());
            // One bad term fails the result but not the load: {"a": "x", "b": 5} stores a, logs b
            // and returns false.
            clean = false;
            continue;
        }
        table.insert_or_assign(it.key(), it.value().get<std::string>());
    }
    s.Refresh();
    return clean;
}

const std::string& Localization::CurrentLanguage() { return S().current; }

bool Localization::SetCurrentLanguage(std::string_view language) {
    State& s = S();
    // The switch happens even when the language has no table. Lookups then return the term itself,
    // and loading that language later makes its texts appear without another call.
    s.current = std::string(language);
    s.Refresh();
    return s.currentTable != nullptr;
}

size_t Localization::TermCount() {
    const State& s = S();
    return s.currentTable ? s.currentTable->size() : 0;
}

void Localization::Clear() {
    State& s = S();
    s.languages.clear();
    s.current = std::string(kDefaultLanguage);
    // The table it pointed to went with the map, so the pointer must be dropped too.
    s.currentTable = nullptr;
}

}  // namespace engine
