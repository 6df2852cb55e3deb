/*
 * Turns the controls of the look panel into edits of a CharacterCustomizer, and its current preset
 * back into control states. UpdateUIPart reads the preset into sliders, labels and highlights;
 * user input runs the other way, through a part's select, set or pick method into a setter of the
 * customiser. Sliders are refreshed without notification, so that showing a value is not taken for
 * an edit. Listeners hold Ref handles and test them on each call, since their target may be gone
 * when a control fires. The layout classes at the end work without the customiser and deal in
 * positions, sizes and active states.
 */
#include "agents/CustomizerParts.h"

#include <algorithm>
#include <cmath>

#include "agents/CharacterCustomizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Vector2;

namespace {

// For channels in 0..1 all three results lie in 0..1. The largest channel picks the third of the
// colour circle, the other two the place within it. Example: (0.5, 1, 0) has d = 1 and green
// largest, so h = (0 - 0.5) / 1 + 2 = 1.5, which becomes 0.25 after the division by 6; s and v are
// 1.
void HSVFromRGB(const Color& c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    const float d = mx - mn;
    s = mx > 0.0f ? d / mx : 0.0f;
    // A grey has no hue. Reporting 0 also avoids dividing by a zero d below.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    // With red largest, blue above green would make the hue negative, so 6 is added: (1, 0, 0.5)
    // gives -0.5 + 6 = 5.5, or about 0.917 after the division.
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
}

// Inverse of HSVFromRGB, with alpha fixed at 1. Hue is cyclic, so 1 gives the same red as 0.
// Example: h 0.25 with s and v 1 scales to 1.5, so i = 1, f = 0.5, p = 0 and q = 0.5, and case 1
// returns (0.5, 1, 0).
Color RGBFromHSV(float h, float s, float v) {
    h = engine::Repeat(h, 1.0f) * 6.0f;
    const int i = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    // p is the lowest channel. Across one sixth of the circle, f runs from 0 to 1 while q falls
    // from v to p and t rises from p to v, so neighbouring cases meet without a jump.
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

// A Text on the object itself wins; only then are its children searched, inactive ones included.
engine::Text* TextIn(engine::GameObject& g) {
    if (auto* t = g.GetComponent<engine::Text>()) return t;
    return g.GetComponentInChildren<engine::Text>(true);
}

}  // namespace

// current counts from 0 but is shown from 1: 2 of 5 reads 3/5. A negative current means that the
// preset holds a value outside the options, and reads 0/5.
std::string CycleLabel(int current, int count) {
    return std::to_string(current < 0 ? 0 : current + 1) + "/" + std::to_string(count);
}

// Steps back with wrap-around: of 5 options, 3 goes to 2 and 0 goes to 4. The -1 of an unmatched
// value also goes to the last option. With no options current comes back unchanged.
int CyclePrevious(int current, int count) {
    if (count <= 0) return current;
    return current <= 0 ? count - 1 : current - 1;
}

// Steps forward with wrap-around: of 5 options, 4 goes to 0. The -1 of an unmatched value goes to
// 0 as well, the first option.
int CycleNext(int current, int count) {
    if (count <= 0) return current;
    return current + 1 >= count ? 0 : current + 1;
}

// --- slider ------------------------------------------------------------------------------------

void CustomizerSliderPart::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel*) {
    customizer = customizerScript;
    engine::Slider* s = slider.Get();
    if (s) {
        // Must be read before UpdateUIPart moves the slider: this is the value shown when the
        // preset has no entry for the property.
        handOverValue = s->value();
        // NewUIPart can run again for another customiser. The flag keeps a second listener from
        // being added, which would apply each move twice. The listener reaches the customiser
        // through the part, so it follows a rebind.
        if (!wired_) {
            wired_ = true;
            engine::Ref<CustomizerSliderPart> self(this);
            s->onValueChanged.AddListener([self](float v) {
                if (CustomizerSliderPart* p = self.Get()) p->OnSliderChanged(v);
            });
        }
    }
    UpdateUIPart();
}

void CustomizerSliderPart::UpdateUIPart() {
    CharacterCustomizer* c = customizer.Get();
    engine::Slider* s = slider.Get();
    if (!c || !s) return;
    const auto& list = kind == SliderKind::Blendshape ? c->currentPreset.blendshapes : c->currentPreset.scalars;
    // The first match wins. Blendshapes are told apart by name alone, scalars by SameEntry.
    for (const CustomizerProperty& p : list)
        if (kind == SliderKind::Blendshape ? p.name == property.name : p.SameEntry(property)) {
            s->SetValueWithoutNotify(p.floatValue);
            return;
        }
    s->SetValueWithoutNotify(handOverValue);
}

// Reached from the slider's own notification and also directly from
// BlendShapeGroupPart::Normalise, which moves sliders silently. The value is kept in property even
// when no customiser is bound.
void CustomizerSliderPart::OnSliderChanged(float value) {
    property.floatValue = value;
    CharacterCustomizer* c = customizer.Get();
    if (!c) return;
    if (kind == SliderKind::Scalar) {
        engine::Log::Infof("{} = {}", property.name, value);
        c->SetScalarProperty(property, true);
    } else {
        c->SetBlendshape(property.name, value, true);
    }
}

void CustomizerSliderPart::RandomValue() {
    // Uses the notifying setter on purpose: the drawn value reaches the customiser through the
    // listener and OnSliderChanged, with no further call here.
    if (engine::Slider* s = slider.Get()) s->set_value(engine::Random::Range(s->minValue(), s->maxValue()));
}

// --- blendshape group ------------------------------------------------------------------------------

void BlendShapeGroupPart::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel* parentUI) {
    for (size_t i = 0; i < names.size() && rowTemplate.valid(); ++i) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, &transform());
        if (!row) continue;
        CustomizerSliderPart* part = row->GetComponentInChildren<CustomizerSliderPart>(true);
        if (!part) continue;
        // Kind and name have to be in place before NewUIPart, which at once looks up the stored
        // value by them.
        part->kind = CustomizerSliderPart::SliderKind::Blendshape;
        part->property.name = names[i];
        part->NewUIPart(customizerScript, parentUI);
        rows.emplace_back(part);
        if (engine::Slider* s = part->slider.Get()) {
            sliders.emplace_back(s);
            // The listener remembers which slider it belongs to, so that Normalise can leave the
            // moved one alone and take only from the others.
            engine::Ref<BlendShapeGroupPart> self(this);
            engine::Ref<engine::Slider> moved(s);
            s->onValueChanged.AddListener([self, moved](float) {
                if (BlendShapeGroupPart* g = self.Get()) g->Normalise(moved.Get());
            });
        }
        // Labels number the shapes from 1 by their place in names, so a name whose row could not
        // be made leaves a gap in the numbering. With noLabels set the label object is removed
        // instead.
        if (engine::Transform* labelObject = row->transform().Find("Label")) {
            if (noLabels)
                engine::Destroy(&labelObject->gameObject());
            else if (engine::Text* t = TextIn(labelObject->gameObject()))
                t->set_text(labelPrefix + std::to_string(i + 1));
        }
        if (auto* rt = row->GetComponent<engine::RectTransform>())
            rt->set_sizeDelta(Vector2(rt->sizeDelta().x, rowHeight));
    }
    // The group's own height grows by a row and a gap for each row made. With rowHeight 30,
    // spacing 5 and four rows it gains 140 units.
    if (auto* rt = GetComponent<engine::RectTransform>())
        rt->set_sizeDelta(
            Vector2(rt->sizeDelta().x, rt->sizeDelta().y + (rowHeight + spacing) * static_cast<float>(rows.size())));
}

// Brings the sum of the group back to 1 when a move takes it above, by lowering the other sliders
// in proportion to their values. It counts on slider values within 0..1. Example: the moved slider
// is at 0.8, the others at 0.3 and 0.1, so sum is 1.2 and rest 0.4. The excess of 0.2 is shared 3
// to 1: 0.3 drops to 0.15 and 0.1 to 0.05.
void BlendShapeGroupPart::Normalise(engine::Slider* mainSlider) {
    if (!mainSlider) return;
    float sum = 0.0f;
    for (const auto& ref : sliders)
        if (engine::Slider* s = ref.Get()) sum += s->value();
    const float rest = sum - mainSlider->value();
    // Nothing to take from when the others hold nothing.
    if (sum <= 1.0f || rest <= 0.0f) return;
    for (size_t k = 0; k < sliders.size(); ++k) {
        engine::Slider* s = sliders[k].Get();
        if (!s || s == mainSlider) continue;
        const float v = s->value();
        const float next = v - v / rest * (sum - 1.0f);
        // Silent, because a notification would start Normalise again with this slider as the moved
        // one and take from the slider the user is holding. The customiser is told by the direct
        // OnSliderChanged call instead.
        s->SetValueWithoutNotify(next);
        if (k < rows.size())
            if (CustomizerSliderPart* p = rows[k].Get()) p->OnSliderChanged(next);
    }
}

// --- option cycle ----------------------------------------------------------------------------------

void CustomizerOptionCyclePart::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel*) {
    customizer = customizerScript;
    UpdateUIPart();
}

// Hair counts the entries of the slot's catalogue; the other kinds count the part's own options. A
// slot that is out of range or has no catalogue counts 0, which makes the previous, next and
// random actions do nothing.
int CustomizerOptionCyclePart::OptionCount() const {
    CharacterCustomizer* c = customizer.Get();
    if (kind == OptionKind::Hair) {
        if (!c || slot < 0 || slot >= static_cast<int>(c->meshPartCatalogs.size()) || !c->meshPartCatalogs[slot])
            return 0;
        return static_cast<int>(c->meshPartCatalogs[slot]->entries.size());
    }
    return static_cast<int>(options.size());
}

void CustomizerOptionCyclePart::ShowLabel() { SetLabel(label, CycleLabel(current, OptionCount())); }

void CustomizerOptionCyclePart::UpdateUIPart() {
    CharacterCustomizer* c = customizer.Get();
    if (!c) return;
    const CharacterPreset& p = c->currentPreset;
    switch (kind) {
        case OptionKind::Hair: {
            // Stays at the first entry when no entry bears the stored name. The loop runs to the
            // end, so of several entries with that name the last is shown.
            current = 0;
            const std::string name = slot >= 0 && static_cast<size_t>(slot) < p.meshPartNames.size()
                                         ? p.meshPartNames[static_cast<size_t>(slot)]
                                         : std::string();
            if (slot >= 0 && slot < static_cast<int>(c->meshPartCatalogs.size()) && c->meshPartCatalogs[slot]) {
                const auto& entries = c->meshPartCatalogs[slot]->entries;
                for (size_t k = 0; k < entries.size(); ++k)
                    if (entries[k].name == name) current = static_cast<int>(k);
            }
            break;
        }
        case OptionKind::Texture: {
            const CustomizerProperty* stored = nullptr;
            for (const CustomizerProperty& t : p.textures)
                if (t.SameEntry(textureProperty)) {
                    stored = &t;
                    break;
                }
            // A texture the preset does not mention is shown as the first option. This differs
            // from one that is stored but unknown to the options, which gives -1 below.
            if (!stored) {
                current = 0;
                break;
            }
            // Remains -1 if the stored value is none of the options, and the label then starts
            // with 0. Next leads from there to the first option, Previous to the last.
            current = -1;
            for (size_t k = 0; k < options.size(); ++k)
                if (options[k].value == stored->value) {
                    current = static_cast<int>(k);
                    break;
                }
            break;
        }
        case OptionKind::Blendshape: {
            ShowLabel();
            bool found = false;
            for (const CustomizerProperty& b : p.blendshapes) {
                for (size_t k = 0; k < options.size() && !found; ++k)
                    if (options[k].name == b.name) {
                        current = static_cast<int>(k);
                        found = true;
                    }
                if (found) break;
            }
            break;
        }
    }
    ShowLabel();
}

// An index outside the options changes nothing. A valid one moves current and the label even with
// no customiser bound; only the edit itself needs one. The previous, next and random actions all
// end here.
void CustomizerOptionCyclePart::SelectOption(int i) {
    CharacterCustomizer* c = customizer.Get();
    if (i < 0 || i >= OptionCount()) return;
    current = i;
    ShowLabel();
    if (!c) return;
    switch (kind) {
        case OptionKind::Hair: c->SetMeshPart(i, slot); break;
        case OptionKind::Texture: c->SetTextureProperty(options[static_cast<size_t>(i)], true); break;
        case OptionKind::Blendshape:
            // The options exclude one another, so all are set to 0 before the chosen one is set to
            // 1. Without this the former choice would stay blended in with the new one.
            for (const CustomizerProperty& o : options) c->SetBlendshape(o.name, 0.0f, true);
            c->SetBlendshape(options[static_cast<size_t>(i)].name, 1.0f, true);
            break;
    }
}

void CustomizerOptionCyclePart::PreviousOption() {
    if (OptionCount() > 0) SelectOption(CyclePrevious(current, OptionCount()));
}

void CustomizerOptionCyclePart::NextOption() {
    if (OptionCount() > 0) SelectOption(CycleNext(current, OptionCount()));
}

void CustomizerOptionCyclePart::RandomOption() {
    if (OptionCount() > 0) SelectOption(engine::Random::Range(0, OptionCount()));
}

// --- texture cycle ----------------------------------------------------------------------------------

void CustomizerTextureCyclePart::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel*) {
    customizer = customizerScript;
    UpdateUIPart();
}

void CustomizerTextureCyclePart::UpdateUIPart() {
    CharacterCustomizer* c = customizer.Get();
    // The first set speaks for all of them: it gives the option count and is the only one compared
    // with the preset. The sets are therefore meant to run in parallel, with the same index
    // belonging together.
    const int n = sets.empty() ? 0 : static_cast<int>(sets.front().options.size());
    if (c && !sets.empty()) {
        const CustomizerProperty* stored = nullptr;
        for (const CustomizerProperty& t : c->currentPreset.textures)
            if (t.SameEntry(sets.front().property)) {
                stored = &t;
                break;
            }
        // As in the option cycle, an absent entry shows the first option, while a stored value
        // that matches none shows 0 in the label.
        if (!stored) {
            current = 0;
        } else {
            current = -1;
            const auto& opts = sets.front().options;
            for (size_t k = 0; k < opts.size(); ++k)
                if (opts[k] == stored->value) current = static_cast<int>(k);
        }
    }
    SetLabel(label, CycleLabel(current, n));
}

void CustomizerTextureCyclePart::SelectOption(int j) {
    const int n = sets.empty() ? 0 : static_cast<int>(sets.front().options.size());
    if (j < 0 || j >= n) return;
    current = j;
    SetLabel(label, CycleLabel(current, n));
    CharacterCustomizer* c = customizer.Get();
    if (!c) return;
    // One choice is applied to each set at the same index. A set with fewer options is passed over
    // and keeps its texture: with j = 3, a set of three options is left alone.
    for (TextureOptionSet& set : sets) {
        if (static_cast<size_t>(j) >= set.options.size()) continue;
        // The set's property says which texture to change; only its value is exchanged before it
        // is handed over.
        set.property.value = set.options[static_cast<size_t>(j)];
        c->SetTextureProperty(set.property, true);
    }
}

void CustomizerTextureCyclePart::PreviousOption() {
    const int n = sets.empty() ? 0 : static_cast<int>(sets.front().options.size());
    if (n > 0) SelectOption(CyclePrevious(current, n));
}

void CustomizerTextureCyclePart::NextOption() {
    const int n = sets.empty() ? 0 : static_cast<int>(sets.front().options.size());
    if (n > 0) SelectOption(CycleNext(current, n));
}

void CustomizerTextureCyclePart::RandomOption() {
    const int n = sets.empty() ? 0 : static_cast<int>(sets.front().options.size());
    if (n > 0) SelectOption(engine::Random::Range(0, n));
}

// --- item grid ----------------------------------------------------------------------------------------

void CustomizerItemButton::SetIcon(std::shared_ptr<engine::Sprite> icon) {
    engine::GameObject* g = iconObject.Get();
    // The icon object is hidden, so that the sprite of the template does not show on an entry
    // without an icon. The button itself stays usable.
    if (!icon) {
        if (g) g->SetActive(false);
        return;
    }
    if (g) g->SetActive(true);
    if (engine::Image* image = iconImage.Get()) image->set_sprite(std::move(icon));
}

void CustomizerItemButton::SetSelected(bool selected) {
    if (engine::Image* image = buttonImage.Get()) image->set_color(selected ? selectedColor : unselectedColor);
    if (engine::GameObject* marker = selectionMarker.Get()) marker->SetActive(selected);
}

void CustomizerItemPart::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel*) {
    customizer = customizerScript;
    // Binding again rebuilds the grid, so the buttons of the former binding are destroyed and
    // forgotten first.
    for (const auto& ref : buttons)
        if (CustomizerItemButton* b = ref.Get()) engine::Destroy(&b->gameObject());
    buttons.clear();
    // Both kinds of catalogue are reduced to name and icon here, so that one loop can build the
    // buttons for either. With no customiser or no catalogue the list stays empty and the grid
    // gets no entry buttons.
    std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> entries;
    if (CharacterCustomizer* c = customizerScript) {
        if (Type == ItemType::Apparel) {
            if (slot >= 0 && slot < static_cast<int>(c->apparelCatalogs.size()) && c->apparelCatalogs[slot])
                for (const ApparelEntry& e : c->apparelCatalogs[slot]->entries) entries.emplace_back(e.name, e.icon);
        } else if (slot >= 0 && slot < static_cast<int>(c->meshPartCatalogs.size()) && c->meshPartCatalogs[slot]) {
            for (const CustomizerMeshPartEntry& e : c->meshPartCatalogs[slot]->entries)
                entries.emplace_back(e.name, e.icon);
        }
    }
    if (!buttonTemplate.valid()) return;
    for (size_t k = 0; k < entries.size(); ++k) {
        engine::GameObject* g = engine::Instantiate(buttonTemplate, &transform());
        if (!g) continue;
        // The object's name is data: UpdateUIPart compares it with the preset, and ClickEntry
        // passes it to the customiser. Renaming a button object breaks both.
        g->set_name(entries[k].first);
        CustomizerItemButton* b = g->GetComponent<CustomizerItemButton>();
        if (b) b->SetIcon(entries[k].second);
        // Added even when the object has no CustomizerItemButton, since leaving it out would shift
        // later buttons away from the index their click handler holds.
        buttons.emplace_back(b);
        if (auto* button = g->GetComponent<engine::Button>()) {
            engine::Ref<CustomizerItemPart> self(this);
            const int index = static_cast<int>(k);
            button->onClick.AddListener([self, index] {
                if (CustomizerItemPart* p = self.Get()) p->ClickEntry(index);
            });
        }
    }
    UpdateUIPart();
    // Empty cells fill the grid up to nine.
    while (transform().childCount() < kCells) {
        engine::GameObject* g = engine::Instantiate(buttonTemplate, &transform());
        if (!g) break;
        // Filler cells are not entered in buttons, so they take no part in selection, and they
        // cannot be clicked.
        if (auto* button = g->GetComponent<engine::Button>()) button->set_interactable(false);
    }
}

void CustomizerItemPart::UpdateUIPart() {
    CharacterCustomizer* c = customizer.Get();
    if (!c) return;
    // The preset stores its choices as names indexed by slot, in separate lists for apparel and
    // mesh parts.
    const auto& names = Type == ItemType::Apparel ? c->currentPreset.apparelNames : c->currentPreset.meshPartNames;
    const std::string current =
        slot >= 0 && static_cast<size_t>(slot) < names.size() ? names[static_cast<size_t>(slot)] : std::string();
    // A slot outside the list gives an empty name, which clears the mark from each button that has
    // a name. Buttons sharing the stored name are all marked.
    for (const auto& ref : buttons)
        if (CustomizerItemButton* b = ref.Get()) b->SetSelected(b->gameObject().name() == current);
}

// Marks by position, not by name, so exactly the clicked button is lit even if another bears the
// same name. An index that fits no button clears the whole grid.
void CustomizerItemPart::SelectButton(int index) {
    for (size_t k = 0; k < buttons.size(); ++k)
        if (CustomizerItemButton* b = buttons[k].Get()) b->SetSelected(static_cast<int>(k) == index);
}

void CustomizerItemPart::ClickEntry(int index) {
    CharacterCustomizer* c = customizer.Get();
    CustomizerItemButton* b =
        index >= 0 && static_cast<size_t>(index) < buttons.size() ? buttons[index].Get() : nullptr;
    if (!c || !b) return;
    const std::string name = b->gameObject().name();
    // This grid offers no choice of colours, so apparel is put on with its palette 0.
    // CustomizerMaterialPart has a button for each palette.
    if (Type == ItemType::Apparel)
        c->SetApparelByName(name, slot, 0);
    else
        c->SetMeshPartByName(name, slot);
    SelectButton(index);
}

// --- palettes ------------------------------------------------------------------------------------------

void CustomizerMaterialPart::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel*) {
    customizer = customizerScript;
    UpdateUIPart();
}

// Both binding and a refresh bring the list back to the first slot, whichever slot was on show.
void CustomizerMaterialPart::UpdateUIPart() { ShowSlot(0); }

void CustomizerMaterialPart::ShowSlot(int i) {
    CharacterCustomizer* c = customizer.Get();
    // Checked before currentSlot is changed, so a rejected index leaves the slot, title and
    // buttons as they were.
    if (!c || i < 0 || i >= static_cast<int>(c->apparelCatalogs.size()) || !c->apparelCatalogs[i]) return;
    currentSlot = i;
    const ApparelCatalog& catalog = *c->apparelCatalogs[i];
    SetLabel(titleLabel, catalog.title);
    engine::Transform* container = buttonContainer.Get();
    if (!container) return;
    // Walks a copy of the child list, since destroying children may alter the list itself.
    for (engine::Transform* child : std::vector<engine::Transform*>(container->children()))
        engine::Destroy(&child->gameObject());
    // The handler copies the entry name, slot and palette, because the loop variables are gone by
    // the time of a click. Only the customiser is held by Ref.
    auto add = [&](const std::string& text, const std::string& entry, int palette) {
        engine::GameObject* g = engine::Instantiate(buttonTemplate, container);
        if (!g) return;
        if (engine::Text* t = TextIn(*g)) t->set_text(text);
        if (auto* button = g->GetComponent<engine::Button>()) {
            engine::Ref<CharacterCustomizer> look(c);
            button->onClick.AddListener([look, entry, i, palette] {
                if (CharacterCustomizer* l = look.Get()) l->SetApparelByName(entry, i, palette);
            });
        }
    };
    // Makes one button for each palette of an entry, or a single one for an entry without
    // palettes. Label Cap with palettes Red and Blue gives Red Cap with palette 0 and Blue Cap
    // with palette 1; with no palettes it gives just Cap with palette 0.
    for (const ApparelEntry& e : catalog.entries) {
        if (e.palettes.empty()) {
            add(e.label, e.name, 0);
            continue;
        }
        for (size_t m = 0; m < e.palettes.size(); ++m)
            add(e.palettes[m].name + " " + e.label, e.name, static_cast<int>(m));
    }
}

void CustomizerMaterialPart::PreviousSlot() {
    CharacterCustomizer* c = customizer.Get();
    // Wraps around over the apparel slots. With no catalogues currentSlot comes back unchanged,
    // and ShowSlot turns it away.
    if (c) ShowSlot(CyclePrevious(currentSlot, static_cast<int>(c->apparelCatalogs.size())));
}

void CustomizerMaterialPart::NextSlot() {
    CharacterCustomizer* c = customizer.Get();
    if (c) ShowSlot(CycleNext(currentSlot, static_cast<int>(c->apparelCatalogs.size())));
}

// --- colours ---------------------------------------------------------------------------------------------

void CustomizerColorPart::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel*) {
    customizer = customizerScript;
    UpdateUIPart();
}

void CustomizerColorPart::UpdateUIPart() {
    CharacterCustomizer* c = customizer.Get();
    if (!c) return;
    const CharacterPreset& p = c->currentPreset;
    const CustomizerProperty* shown = nullptr;
    if (perSlot) {
        // Slot -1 shows the colour of part 0. A slot below -1, or one past the stored colours,
        // finds nothing, and the controls keep what they show.
        const size_t k = static_cast<size_t>(slot == -1 ? 0 : slot);
        if (slot >= -1 && k < p.partColors.size()) shown = &p.partColors[k];
    } else {
        for (const CustomizerProperty& e : p.colors)
            if (e.SameEntry(colorProperty)) {
                shown = &e;
                break;
            }
    }
    // The preset stores the colour without its leading #, so it is added for the parser. A value
    // that does not parse leaves the preview, the sliders and currentColor untouched.
    if (shown)
        if (std::optional<Color> parsed = ParseHtmlColor("#" + shown->value)) {
            currentColor = *parsed;
            if (engine::Image* image = preview.Get()) image->set_color(currentColor);
            // The three fields are refreshed along with the sliders, so that a later move of one
            // slider starts from the stored colour. After red is loaded as 0, 1, 1, moving hue to
            // 0.5 gives cyan, with saturation and brightness kept.
            HSVFromRGB(currentColor, hue, saturation, brightness);
            if (engine::Slider* s = hueSlider.Get()) s->SetValueWithoutNotify(hue);
            if (engine::Slider* s = saturationSlider.Get()) s->SetValueWithoutNotify(saturation);
            if (engine::Slider* s = brightnessSlider.Get()) s->SetValueWithoutNotify(brightness);
        }
    // Opacity is looked up among the scalars, apart from the colour, and is shown even when no
    // colour was found.
    if (engine::Slider* s = opacitySlider.Get())
        for (const CustomizerProperty& e : p.scalars)
            if (e.SameEntry(opacityProperty)) {
                s->SetValueWithoutNotify(e.floatValue);
                break;
            }
}

// Shared end of the hue, saturation and brightness setters: each changes its own field, and the
// whole colour is then rebuilt from all three. The preview follows even when no customiser is
// bound.
void CustomizerColorPart::ApplyColor() {
    currentColor = RGBFromHSV(hue, saturation, brightness);
    if (engine::Image* image = preview.Get()) image->set_color(currentColor);
    CharacterCustomizer* c = customizer.Get();
    if (!c) return;
    if (perSlot)
        c->SetPartColor(colorProperty, currentColor, slot, true);
    else
        c->SetColorProperty(colorProperty, currentColor, true);
}

void CustomizerColorPart::SetHue(float value) {
    hue = value;
    ApplyColor();
}

void CustomizerColorPart::SetSaturation(float value) {
    saturation = value;
    ApplyColor();
}

void CustomizerColorPart::SetBrightness(float value) {
    brightness = value;
    ApplyColor();
}

// Goes to its own scalar property and leaves the colour alone, as RGBFromHSV gives full alpha in
// any case.
void CustomizerColorPart::SetOpacity(float value) {
    opacityProperty.floatValue = value;
    if (CharacterCustomizer* c = customizer.Get()) c->SetScalarProperty(opacityProperty, true);
}

void CustomizerColorPart::RandomColor(bool RandomizeOpacity) {
    hue = engine::Random::Range(0.0f, 1.0f);
    brightness = engine::Random::Range(0.0f, 1.0f);
    saturation = engine::Random::Range(0.0f, 1.0f);
    // Called once, after all three fields are drawn, so that no mixture of old and new components
    // is applied. The sliders follow afterwards; one wired to its setter only hands back the value
    // already held, given a range of 0..1.
    ApplyColor();
    if (engine::Slider* s = hueSlider.Get()) s->set_value(hue);
    if (engine::Slider* s = saturationSlider.Get()) s->set_value(saturation);
    if (engine::Slider* s = brightnessSlider.Get()) s->set_value(brightness);
    if (RandomizeOpacity) {
        const float r = engine::Random::Range(0.0f, 1.0f);
        SetOpacity(r);
        if (engine::Slider* s = opacitySlider.Get()) s->set_value(r);
    }
}

// --- colour and shape pads --------------------------------------------------------------------------------

void CustomizerColorPickerPart::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel*) {
    customizer = customizerScript;
}

// Takes coordinates as fractions of the pad, 0..1 on each axis, the form in which ColorPickerArea
// reports them. A colour pad reads one pixel of the palette; the other kind drives four groups of
// blendshapes.
void CustomizerColorPickerPart::PickAt(const Vector2& coords) {
    CharacterCustomizer* c = customizer.Get();
    if (!c) return;
    if (kind == PickerKind::Color) {
        engine::Texture2D* palette = paletteTexture.get();
        if (!palette) return;
        // Halves go to the even pixel; x = 1 would read past the row, so the
        // pixel is held inside the texture.
        const int w = palette->width(), h = palette->height();
        // For a palette 256 pixels wide, x = 0.5 reads column 128, while x = 1 rounds to 256 and
        // is held at 255.
        const int x = std::clamp(static_cast<int>(std::nearbyint(coords.x * static_cast<float>(w))), 0, w - 1);
        const int y = std::clamp(static_cast<int>(std::nearbyint(coords.y * static_cast<float>(h))), 0, h - 1);
        c->SetColorProperty(colorProperty, palette->GetPixel(x, y), true);
        return;
    }
    // Moves the neutral point to the middle of the pad, with each axis running from -1 to 1. Of
    // two opposite groups one gets the distance and the other 0: y = 0.75 gives yp = 0.5, so up
    // gets 0.5 and down 0; y = 0.25 gives down 0.5 and up 0. Both are written on each pick, so
    // crossing the middle clears the side just left.
    const float yp = 2.0f * coords.y - 1.0f, xp = 2.0f * coords.x - 1.0f;
    for (const std::string& n : downNames)
        c->SetBlendshape(n, std::abs(std::min(std::max(yp, -1.0f), 0.0f)), saveShapes);
    for (const std::string& n : upNames) c->SetBlendshape(n, engine::Clamp01(yp), saveShapes);
    for (const std::string& n : rightNames) c->SetBlendshape(n, engine::Clamp01(xp), saveShapes);
    for (const std::string& n : leftNames)
        c->SetBlendshape(n, std::abs(std::min(std::max(xp, -1.0f), 0.0f)), saveShapes);
}

// --- name -----------------------------------------------------------------------------------------------------

void CustomizerNameField::NewUIPart(CharacterCustomizer* customizerScript, CustomizerPanel*) {
    customizer = customizerScript;
    // The listener is added once, however often the part is bound. It looks the customiser up
    // through the part on each change, so after a rebind the text renames the new one.
    if (engine::InputField* field = input.Get(); field && !wired_) {
        wired_ = true;
        engine::Ref<CustomizerNameField> self(this);
        field->onValueChanged.AddListener([self](const std::string& text) {
            if (CustomizerNameField* f = self.Get())
                if (CharacterCustomizer* c = f->customizer.Get()) c->RenamePreset(text);
        });
    }
    UpdateUIPart();
}

void CustomizerNameField::UpdateUIPart() {
    CharacterCustomizer* c = customizer.Get();
    // Skipped without a customiser, which leaves the text in the field as it is.
    if (engine::InputField* field = input.Get(); field && c) field->set_text(c->presetName);
}

// --- layout ---------------------------------------------------------------------------------------------------

void ColorPickerArea::Start() {
    if (auto* rt = GetComponent<engine::RectTransform>()) size = Vector2(rt->rect().width, rt->rect().height);
}

// Gives the point relative to the corner of the rectangle instead of its pivot. For a centred area
// of 200 by 100 the corner is (-100, -50), so the local point (0, 0) becomes (100, 50). The screen
// point is used directly as a world point, which suits a canvas whose world units are screen
// pixels.
Vector2 ColorPickerArea::ToLocal(const Vector2& screen) const {
    const engine::Vector3 local = transform().InverseTransformPoint(engine::Vector3(screen.x, screen.y, 0.0f));
    engine::Vector2 origin(0.0f, 0.0f);
    if (auto* rt = GetComponent<engine::RectTransform>()) origin = Vector2(rt->rect().x, rt->rect().y);
    return Vector2(local.x, local.y) - origin;
}

void ColorPickerArea::OnBeginDrag(engine::PointerEventData& e) {
    // Measures the area again, since it may have been resized after the component started. The
    // drag events that follow rely on this size.
    Start();
    UpdatePosition(ToLocal(e.position));
}

void ColorPickerArea::OnDrag(engine::PointerEventData& e) { UpdatePosition(ToLocal(e.position)); }

void ColorPickerArea::UpdatePosition(const Vector2& local) {
    // A pointer dragged beyond the area is held at the edge, so the drag goes on along it. The
    // lower limit of 0 on the size keeps the clamp bounds in order.
    const Vector2 p(std::clamp(local.x, 0.0f, std::max(size.x, 0.0f)),
                    std::clamp(local.y, 0.0f, std::max(size.y, 0.0f)));
    // The handle keeps 10 units from the edge; the value still reaches 0 and 1.
    if (engine::RectTransform* h = handle.Get())
        h->set_anchoredPosition(Vector2(std::clamp(p.x, 10.0f, std::max(10.0f, size.x - 10.0f)),
                                        std::clamp(p.y, 10.0f, std::max(10.0f, size.y - 10.0f))));
    // In an area 200 wide, a pointer at 230 gives p.x = 200: the value is 1 while the handle rests
    // at 190. An axis without extent reports 0 instead of dividing by zero.
    onValue.Invoke(Vector2(size.x > 0.0f ? p.x / size.x : 0.0f, size.y > 0.0f ? p.y / size.y : 0.0f));
}

void ColorPickerArea::RandomPoint() {
    const Vector2 v(engine::Random::Range(0.0f, 1.0f), engine::Random::Range(0.0f, 1.0f));
    onValue.Invoke(v);
    // Placed by the size measured at Start or at the last drag. In an area less than 20 units
    // across the upper bound is raised to 10, because clamp needs its lower bound not to exceed
    // its upper one.
    if (engine::RectTransform* h = handle.Get())
        h->set_anchoredPosition(Vector2(std::clamp(v.x * size.x, 10.0f, std::max(10.0f, size.x - 10.0f)),
                                        std::clamp(v.y * size.y, 10.0f, std::max(10.0f, size.y - 10.0f))));
}

void CustomizerTabBar::Start() {
    // k counts all children of the bar, with or without a Button, and the same number picks the
    // page. Children of the bar and of pagesRoot must therefore stand in the same order.
    for (int k = 0; k < transform().childCount(); ++k)
        if (auto* button = transform().GetChild(k)->gameObject().GetComponent<engine::Button>()) {
            engine::Ref<CustomizerTabBar> self(this);
            button->onClick.AddListener([self, k] {
                if (CustomizerTabBar* bar = self.Get()) bar->ShowTab(k);
            });
        }
    ShowTab(0);
}

// Exactly one page is left active when tab is a valid child index; a number that fits no page
// hides them all.
void CustomizerTabBar::ShowTab(int tab) {
    for (int k = 0; k < transform().childCount(); ++k)
        if (auto* image = transform().GetChild(k)->gameObject().GetComponent<engine::Image>())
            image->set_color(k == tab ? selectedColor : unselectedColor);
    if (engine::Transform* pages = pagesRoot.Get())
        for (int k = 0; k < pages->childCount(); ++k) pages->GetChild(k)->gameObject().SetActive(k == tab);
}

void CollapsiblePanel::Start() {
    // Current and target height start equal, so the panel appears at its size without sliding
    // there.
    currentHeight = targetHeight = state ? heightWhenSet : heightWhenClear;
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->set_sizeDelta(Vector2(rt->sizeDelta().x, currentHeight));
}

// Only sets the goal; Update does the moving. A toggle in mid-movement turns the panel back from
// the height it has reached.
void CollapsiblePanel::Toggle() {
    state = !state;
    targetHeight = state ? heightWhenSet : heightWhenClear;
}

void CollapsiblePanel::Update() {
    // Movement ends within one unit of the target, as the shrinking steps below would otherwise go
    // on for many frames. The final height may be off by up to that unit.
    if (std::abs(targetHeight - currentHeight) <= 1.0f) return;
    // Covers a share of the remaining way in each frame. From 100 to 300 with a frame of 0.02 s
    // the share is 0.1, so the first step is 20 and the next 18. The clamp keeps a frame longer
    // than 0.2 s from overshooting the target.
    currentHeight += (targetHeight - currentHeight) * engine::Clamp01(5.0f * engine::Time::deltaTime());
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->set_sizeDelta(Vector2(rt->sizeDelta().x, currentHeight));
}

void DraggableWindow::Start() {
    // Does not stop at the first Canvas found, so the outermost one is kept and gives the scale
    // used in OnDrag.
    for (engine::Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<engine::Canvas>()) canvas = c;
    // A window assigned beforehand is kept, which lets a title bar move the window around it.
    // Otherwise the object moves itself.
    if (!window) window = GetComponent<engine::RectTransform>();
}

void DraggableWindow::OnPointerDown(engine::PointerEventData&) {
    if (engine::RectTransform* w = window.Get()) w->transform().SetAsLastSibling();
}

void DraggableWindow::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* w = window.Get();
    if (!w) return;
    // The pointer moves in screen pixels, the window in canvas units: at a scale of 2, a move of
    // 10 pixels shifts it by 5 units and it stays under the pointer. With no canvas or no positive
    // scale, 1 is used and the division stays valid.
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    w->set_anchoredPosition(w->anchoredPosition() + e.delta / scale);
}
