#pragma once
// The look customiser's designer data (data/character_parts.json): the hair
// catalogue, the hat, top and shoe catalogues with their palettes, the parts
// themselves (rigid pieces merged from boxes, bound to the body's bones by
// name) and the default looks. Read and built once per run, then shared
// read-only by every character.
#include <memory>
#include <string>
#include <vector>

#include "agents/CustomizerCatalog.h"

namespace engine {
class GameObject;
}
class CharacterCustomizer;
class SkinnedMeshRenderer;

struct CharacterLookData {
    std::vector<std::shared_ptr<const CustomizerMeshPartCatalog>> meshPartCatalogs;
    std::vector<std::shared_ptr<const ApparelCatalog>> apparelCatalogs;
    std::shared_ptr<const CustomizerDefaultPresets> defaultPresets;
};

// The data; an empty set (one error line) when the file is missing or wrong.
std::shared_ptr<const CharacterLookData> CharacterLooks();
// Reads the data from a JSON text; throws naming the entry that is wrong.
std::shared_ptr<const CharacterLookData> ReadCharacterLooks(const std::string& text);

// Puts a look customiser on a character model whose body is `body` (its bones
// a named skeleton under the model): the catalogues and defaults of the look
// data, the body tagged "Body", a BodyScaleBone and a foot-height adjuster on
// the hips. The look itself comes with SetupLook.
CharacterCustomizer* AddCharacterLook(engine::GameObject& model, SkinnedMeshRenderer& body);
