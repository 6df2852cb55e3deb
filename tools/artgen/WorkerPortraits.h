#pragma once
// Worker portraits: one picture per worker profile of workers.json (the
// profile's "portrait" name), a head-and-shoulders painting of the look the
// worker wears in the shop: the look preset "Worker<index>" of
// CharacterCustomizer.json gives the skin, shirt, hair style and colour, a cap
// and a vest; every worker wears the shop's green apron. The backdrop's hue
// comes from the worker's name, so two workers in the same clothes still
// differ.
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/CardArt.h"
#include "tools/artgen/Canvas.h"

namespace artgen {

constexpr int kPortraitWidth = 156;
constexpr int kPortraitHeight = 180;

enum class HairStyle { Short, Spiky, Long, Bun, Bald };

struct WorkerLook {
    std::string portrait;  // picture name
    std::string name;      // the worker's name
    HairStyle hair = HairStyle::Short;
    bool cap = false;
    bool vest = false;
    Px skin, shirt, hairColor, capColor, vestColor;
};

// Reads workers.json and the worker presets of CharacterCustomizer.json in
// the content folder, one look per profile in list order; nothing and one
// line naming the file and the entry when a portrait name, a preset or one of
// its colours is missing or wrong.
std::optional<std::vector<WorkerLook>> ReadWorkerLooks(const std::string& dataFolder, std::string& error);

std::vector<CardPicture> PlanWorkerPortraits(const std::vector<WorkerLook>& looks);

Canvas PaintWorkerPortrait(const WorkerLook& look);

}  // namespace artgen
