#pragma once
// Card marks: the small pictures screens show beside cards and card lists,
// named by monsters.json: one logo per expansion ("expansionSpritesSecondary",
// a lettered banner), one badge per element ("elementSpritesSecondary", a
// lettered hexagon) and one gem per rarity ("raritySprites", in the rarity's
// colour of "rarityColors", with as many pips as the rarity's rank).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/CardArt.h"
#include "tools/artgen/Canvas.h"

namespace artgen {

struct CardMarkInputs {
    std::vector<std::string> expansionLogos;  // index = expansion
    std::vector<std::string> elementBadges;   // index = element
    std::vector<std::string> raritySprites;   // index = rarity
    std::vector<Px> rarityColours;            // index = rarity
};

// Reads the lists of monsters.json in the content folder; nothing and the
// reason naming the file and the entry when it cannot.
std::optional<CardMarkInputs> ReadCardMarkInputs(const std::string& dataFolder, std::string& error);

std::vector<CardPicture> PlanCardMarks(const CardMarkInputs& in, std::shared_ptr<Font> font);

Canvas PaintExpansionLogo(const std::string& expansion, const Font& font);
Canvas PaintElementBadge(const std::string& element, const Font& font);
Canvas PaintRarityGem(int rank, const Px& colour);

}  // namespace artgen
