/*
 * Holds a text field's contents and edits them from the frame's typed characters while the field
 * has focus. Text from code and typed text pass through the same acceptance test, and Refresh then
 * copies the result to the visible text and placeholder. Selection events turn focus on and off,
 * and the end of an edit is reported through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Judges c against the text that precedes it, which is why a minus sign passes only while current
// is empty. The limit counts code points, not UTF-8 bytes.
bool InputField::Accepts(const std::u32string& current, char32_t c) const {
    if (characterLimit_ > 0 && current.size() >= static_cast<size_t>(characterLimit_)) return false;
    const bool digit = c >= U'0' && c <= U'9';
    switch (contentType_) {
        case ContentType::IntegerNumber: return digit || (c == U'-' && current.empty());
        case ContentType::DecimalNumber:
            // One separator, "." or "," (either reads as the decimal point).
            return digit || (c == U'-' && current.empty()) ||
                   ((c == U'.' || c == U',') && current.find_first_of(U".,") == std::u32string::npos);
        case ContentType::Standard: break;
    }
    return c >= 0x20 && c != 0x7F;
}

// Replays the value as if typed, dropping refused characters instead of rejecting the whole
// string: as IntegerNumber, "12a-3" becomes "123".
std::string InputField::Filter(const std::string& value) const {
    std::u32string out;
    for (char32_t c : utf8::Decode(value))
        if (Accepts(out, c)) out.push_back(c);
    return utf8::Encode(out);
}

void InputField::set_text(const std::string& value) {
    text_ = Filter(value);
    Refresh();
}

void InputField::set_characterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Passing the current text through set_text again trims it to the new rule: with a limit of 3,
    // "hello" becomes "hel".
    set_text(text_);
}

void InputField::set_contentType(ContentType type) {
    contentType_ = type;
    set_text(text_);
}

void InputField::set_textComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::set_placeholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

int InputField::caretPosition() const { return static_cast<int>(utf8::Length(text_)); }

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) {
        t->set_supportRichText(false);
        t->set_text(text_);
    }
    if (Graphic* p = placeholder_.Get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelectedGameObject() != &gameObject() && !es->alreadySelecting())
        es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    // This guard gives one onEndEdit per edit: after Return has cleared the focus, a later
    // deselect finds nothing left to end.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    if (!focused_) ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    // Being selected is enough to gain focus, whatever caused it; a field that is not interactable
    // still reports onSelect but stays unfocused.
    focused_ = IsInteractable();
    onSelect.Invoke(text_);
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
    onDeselect.Invoke(text_);
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_ || !IsInteractable()) return;
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    // Editing happens on decoded code points, so Backspace removes a whole character and not one
    // byte of a multi-byte sequence.
    std::u32string current = utf8::Decode(text_);
    for (char32_t c : utf8::Decode(typed)) {
        bool changed = false;
        if (c == U'\b') {
            if (!current.empty()) {
                current.pop_back();
                changed = true;
            }
        } else if (c == U'\n' || c == U'\r') {
            // Earlier characters of this batch are already in text_, so onEndEdit receives them;
            // whatever follows the Return is dropped.
            DeactivateInputField();
            break;
        } else if (Accepts(current, c)) {
            current.push_back(c);
            changed = true;
        }
        if (changed) {
            text_ = utf8::Encode(current);
            Refresh();
            onValueChanged.Invoke(text_);
        }
    }
}

void InputField::OnDisable() {
    // Ends a running edit first, so a field that is switched off while being typed in still
    // reports its text.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
