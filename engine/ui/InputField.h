#pragma once
// InputField: a single-line text entry.
//
// - A left press (interactable) selects the field and focuses it (onSelect
//   with the current text); pressing a selected but unfocused field focuses
//   it again. The caret is always at the end.
// - While focused, each frame's Input::inputString is applied in order:
//   characters are inserted if the content type allows them and the
//   character limit (in characters, 0 = none) is not reached; '\b'
//   (Backspace) removes the last character; '\n' (Return) ends the edit.
//   Every change runs onValueChanged(text).
// - Ending the edit (Return, or losing the selection) runs onEndEdit(text);
//   losing the selection then runs onDeselect(text).
// - contentType: Standard (anything printable), IntegerNumber (digits, a
//   leading '-'), DecimalNumber (digits, one separator '.' or ',', a
//   leading '-').
// - set_text (code) applies the limit and content type but notifies nothing.
// - textComponent shows the text with rich text off, so typed markup stays
//   literal; placeholder is shown only while the text is empty.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(InputField)

    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    const std::string& text() const { return text_; }
    void set_text(const std::string& value);
    void SetTextWithoutNotify(const std::string& value) { set_text(value); }
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void set_contentType(ContentType type);

    Text* textComponent() const { return textComponent_.Get(); }
    void set_textComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void set_placeholder(Graphic* g);

    bool isFocused() const { return focused_; }
    // Characters before the caret (always the whole text).
    int caretPosition() const;
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSelect;
    UIEvent<const std::string&> onDeselect;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& value) const;
    bool Accepts(const std::u32string& current, char32_t c) const;
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine
