#pragma once
// Where the game keeps its files.
//
// PersistentData() is, in this order of precedence:
//   1. the override set with SetPersistentDataOverride (command-line flag, tests);
//   2. the environment variable CARDSHOP_DATA_DIR;
//   3. $XDG_DATA_HOME/cardshop (XDG_DATA_HOME only counts when absolute, as the
//      XDG base directory rules say);
//   4. $HOME/.local/share/cardshop (the home folder of the user database when
//      HOME is unset).
// Empty values count as unset. The folder is created, with its parents, each
// time it is asked for and missing; a failure to create it is logged once per
// path and the path is still returned (the writes into it will then fail and
// report it).
#include <string>

namespace engine {

class Paths {
public:
    static std::string PersistentData();
    // An empty string clears the override.
    static void SetPersistentDataOverride(std::string path);
    // a and b with exactly one '/' between them; either side may be empty.
    static std::string Join(const std::string& a, const std::string& b);
    // A folder the game ships, found from the running executable so that a
    // moved or installed game finds its files: <exe folder>/<name> (the
    // build tree) when it exists, else <exe folder>/../share/cardshop/<name>
    // (an installed prefix) when that exists, else the first.
    static std::string Content(const std::string& name);
};

}  // namespace engine
