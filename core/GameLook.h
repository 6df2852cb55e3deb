#pragma once
// GameLook: the look's designer data as the game holds it after start: the
// art styles (which generated picture each surface, item and furniture kind
// uses) and the UI theme.
//
// Load reads "art_styles.json" and "ui_theme.json" of a content folder and
// checks that every item type has a packaging scheme; on a problem it logs
// the one line naming the file and the entry and returns false (the start
// then ends, like the other designer files). Until a successful Load, the
// accessors give empty styles and a built-in theme, so code and tests that
// never load the data still draw (flat stand-ins).
#include <string>

#include "core/ArtStyles.h"

class GameLook {
public:
    static bool Load(const std::string& contentFolder);
    static bool IsLoaded();
    static const art::ArtStyles& Styles();
    static const art::UITheme& Theme();
    // The surface texture name of a furniture kind (object type name).
    static std::string FurnitureSurface(const std::string& objectType);
};
