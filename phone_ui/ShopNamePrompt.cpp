/*
 * Runs the naming of the shop at the start of a new game and the later renaming. Arm sets a
 * default name and switches on a trigger volume; OnTriggerEnter and Update wait there for the
 * player's first step, and BeginPrompt then holds the player and opens the intro. BeginNaming,
 * SubmitName, EditAgain and ConfirmName move between the panels, while the field's callbacks pass
 * the typed text through CleanName to the labels, the sign and GameState. lastConfirmedName steps
 * in when the field is blank, and tutorial step 0 means that the first name is still awaited.
 */
#include "phone_ui/ScreenKit.h"
#include "phone_ui/ShopNamePrompt.h"

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "phone_ui/GameHud.h"
#include "phone_ui/TutorialManager.h"
#include "player/InputManager.h"
#include "player/PlayerController.h"

namespace {

using screen_kit::SetShown;

// OnEnable and OnDisable ask the same question, so that adding and removing the listener stay
// paired.
bool ListensToEvents() { return engine::Application::isPlaying() || engine::Application::isMobilePlatform(); }

void SetPlain(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* t = ref.Get()) {
        // The player types this text, so markup must not be interpreted: a name such as
        // "<b>Shop</b>" is shown with its tags. Rich text goes off before the text is set.
        t->set_supportRichText(false);
        t->set_text(text);
    }
}

// The name board hangs in front of the printed storefront: it shows while
// there is a name to show, and the printed board shows through otherwise.
void ShowOnSign(const engine::Ref<engine::Text>& ref, const std::string& text) {
    SetPlain(ref, text);
    if (engine::Text* t = ref.Get())
        if (engine::Transform* sign = t->transform().parent()) sign->gameObject().SetActive(!text.empty());
}

void SetTouchControls(bool shown) {
    const InputManager* input = InputManager::Current();
    if (!input) return;
    if (engine::CanvasGroup* group = input->touchControlsGroup.Get()) {
        // Alpha alone would leave invisible controls that still catch touches, so raycasts are
        // switched along with it.
        group->set_alpha(shown ? 1.0f : 0.0f);
        group->set_blocksRaycasts(shown);
    }
}

std::string StoredName() {
    const std::optional<std::string>& name = GameState::ShopName();
    return name ? *name : std::string();
}

}  // namespace

// Works on code points, not bytes, so the limit can't cut a character in half. Control characters
// and the line and paragraph separators are skipped before the length is tested, so they don't use
// up room: "A\nB" becomes "AB" and counts as two.
std::string ShopNamePrompt::CleanName(std::string_view name) {
    std::u32string kept;
    for (char32_t c : engine::utf8::Decode(name)) {
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029) continue;
        if (kept.size() >= static_cast<size_t>(kMaxNameLength)) break;
        kept.push_back(c);
    }
    return engine::utf8::Encode(kept);
}

// An empty name counts as blank, since the loop finds nothing to object to. The no-break space and
// the ideographic space count as blanks as well.
bool ShopNamePrompt::IsBlank(std::string_view name) {
    for (char32_t c : engine::utf8::Decode(name))
        if (c != U' ' && c != U'\t' && c != U'\n' && c != U'\r' && c != U'\v' && c != U'\f' && c != 0xA0 && c != 0x3000)
            return false;
    return true;
}

bool ShopNamePrompt::IsAwaitingName() { return GameState::TutorialStep == 0; }

void ShopNamePrompt::Awake() {
    InstanceClone() = this;
    BindField();
}

void ShopNamePrompt::BindField() {
    engine::InputField* field = nameField.Get();
    // The flag keeps a second call from adding the listeners twice. It is set only once a field
    // exists, so a call without one leaves a later call free to bind.
    if (!field || fieldBound_) return;
    fieldBound_ = true;
    field->set_characterLimit(kMaxNameLength);
    if (engine::Text* shown = field->textComponent()) shown->set_supportRichText(false);
    field->onValueChanged.AddListener([this](const std::string& t) { OnInputChanged(t); });
    field->onSelect.AddListener([this](const std::string& t) { OnInputTextSelected(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { OnInputTextUpdated(t); });
}

void ShopNamePrompt::OnEnable() {
    if (ListensToEvents()) EventBus::AddListener(EventDelegate<GameLoadedEvent>(this, &ShopNamePrompt::OnGameLoaded));
}

void ShopNamePrompt::OnDisable() {
    if (ListensToEvents())
        EventBus::RemoveListener(EventDelegate<GameLoadedEvent>(this, &ShopNamePrompt::OnGameLoaded));
}

void ShopNamePrompt::OnGameLoaded(const GameLoadedEvent&) {
    // At step 0 the first name is still to be given, so the prompt must stay active.
    if (GameState::TutorialStep == 0) return;
    const std::string stored = StoredName();
    const std::string cleaned = CleanName(stored);
    if (cleaned != stored)
        engine::Log::Warningf(
            "ShopNamePrompt: the saved shop name held control characters or more than {} "
            "characters; shown cleaned",
            kMaxNameLength);
    // A saved name that is blank after cleaning becomes the default. The result is written back,
    // so GameState, the sign and the fallback agree.
    const std::string name = IsBlank(cleaned) ? std::string(kDefaultShopName) : cleaned;
    GameState::SetShopName(name);
    lastConfirmedName = name;
    ShowOnSign(signText, name);
    gameObject().SetActive(false);
}

void ShopNamePrompt::Arm() {
    armed = true;
    triggered = false;
    playerInside_ = false;
    // The sign stays empty and hidden although the default name is stored just below. The default
    // serves as the fallback until the player types something.
    ShowOnSign(signText, "");
    GameState::SetShopName(std::string(kDefaultShopName));
    lastConfirmedName = kDefaultShopName;
    GameHud::SetHudVisible(false);
    // The volume is switched on only now, so a player already standing in it
    // meets it at the next physics step.
    gameObject().SetActive(true);
    if (engine::Collider* volume = gameObject().GetComponent<engine::Collider>()) volume->set_enabled(true);
}

bool ShopNamePrompt::IsPlayerBody(const engine::Collider& other) {
    const PlayerController* player = PlayerController::Existing();
    return player && player->bodyCollider.Get() == &other;
}

void ShopNamePrompt::OnTriggerEnter(engine::Collider& other) {
    // Only the player's own body: a customer or a thrown box does nothing.
    if (triggered || !armed || !IsPlayerBody(other)) return;
    playerInside_ = true;
    enteredAt_ = other.transform().position();
}

void ShopNamePrompt::OnTriggerExit(engine::Collider& other) {
    if (IsPlayerBody(other)) playerInside_ = false;
}

void ShopNamePrompt::Update() {
    if (triggered || !armed || !playerInside_) return;
    const PlayerController* player = PlayerController::Existing();
    const engine::Collider* body = player ? player->bodyCollider.Get() : nullptr;
    if (!body) return;
    // A new game starts inside the volume: the naming begins with the first step.
    const engine::Vector3 moved = body->transform().position() - enteredAt_;
    if (moved.x * moved.x + moved.z * moved.z >= kFirstStep * kFirstStep) BeginPrompt();
}

void ShopNamePrompt::BeginPrompt() {
    PlayerController* player = PlayerController::Existing();
    if (triggered || !armed || !player) return;
    // Set first, so that Update and OnTriggerEnter stop here from now on. armed stays true,
    // because ConfirmName needs it to tell that a first naming is ending.
    triggered = true;
    // This lock and the freeze below are undone in ConfirmName. A new way out of the prompt has to
    // release both, or the player stays held.
    player->LockForScreen();
    player->ForceLookAt(viewpoint.Get(), kLookLerpSpeed);
    if (const engine::Transform* view = viewpoint.Get()) PlayerController::TeleportTo(view->position());
    player->FreezePlayer();
    GameHud::SetHudVisible(false);
    SetShown(introPanel, true);
    if (TutorialManager* tutorial = TutorialManager::Instance()) SetShown(tutorial->startTab, false);
    SetTouchControls(false);
}

void ShopNamePrompt::SetTexts(const std::string& text) {
    SetPlain(previewText, text);
    SetPlain(typedText, text);
    ShowOnSign(signText, text);
}

void ShopNamePrompt::StoreTypedName(const std::string& cleaned) {
    // GameState keeps a usable name while the field is blank. If "Corner" was confirmed last and
    // the player clears the field, "Corner" is stored although the sign goes empty.
    GameState::SetShopName(IsBlank(cleaned) ? lastConfirmedName : cleaned);
}

void ShopNamePrompt::BeginNaming() {
    SetShown(introPanel, false);
    SetShown(inputPanel, true);
    const std::string name = CleanName(StoredName());
    SetTexts(name);
    if (engine::InputField* field = nameField.Get()) field->set_text(name);
    // This comes after set_text on purpose: a change event from the field would run
    // OnInputChanged, which shows the typed text and hides the preview.
    SetShown(typedText, false);
    SetShown(previewText, true);
}

// Runs while the player types, so the sign follows along. The field itself isn't rewritten here,
// unlike in the handlers for selecting and for ending the edit.
void ShopNamePrompt::OnInputChanged(const std::string& text) {
    const std::string cleaned = CleanName(text);
    SetPlain(typedText, cleaned);
    ShowOnSign(signText, cleaned);
    SetShown(typedText, true);
    SetShown(previewText, false);
    StoreTypedName(cleaned);
}

void ShopNamePrompt::OnInputTextSelected(const std::string& text) {
    const std::string cleaned = CleanName(text);
    SetShown(typedText, true);
    if (engine::InputField* field = nameField.Get()) field->set_text(cleaned);
    SetShown(previewText, false);
}

void ShopNamePrompt::OnInputTextUpdated(const std::string& text) {
    const std::string cleaned = CleanName(text);
    if (engine::InputField* field = nameField.Get()) field->set_text(cleaned);
    SetTexts(cleaned);
    SetShown(typedText, false);
    SetShown(previewText, true);
    StoreTypedName(cleaned);
}

void ShopNamePrompt::SubmitName() {
    // The field's own text decides: a blank field keeps the stored name only
    // for saving, it is no name to submit.
    const engine::InputField* field = nameField.Get();
    const std::string current = field ? field->text() : StoredName();
    if (IsBlank(current) || IsBlank(StoredName())) return;
    SetShown(inputPanel, false);
    SetShown(confirmPanel, true);
}

void ShopNamePrompt::EditAgain() {
    GameHud::SetHudVisible(false);
    SetTexts(CleanName(StoredName()));
    SetShown(inputPanel, true);
    SetShown(confirmPanel, false);
    SetShown(typedText, false);
}

void ShopNamePrompt::ConfirmName() {
    SetShown(introPanel, false);
    SetShown(inputPanel, false);
    SetShown(confirmPanel, false);
    lastConfirmedName = CleanName(StoredName());
    ShowOnSign(signText, lastConfirmedName);
    gameObject().SetActive(false);
    // Past step 0 this is a renaming opened by ResetShopName, which raised the blocker and took no
    // hold of the player. Lowering the blocker is then enough.
    if (GameState::TutorialStep != 0) {
        SetShown(blocker, false);
        return;
    }
    if (PlayerController* player = PlayerController::Existing()) {
        player->UnlockAfterScreen();
        player->UnfreezePlayer();
    }
    GameHud::SetHudVisible(true);
    if (!armed) return;
    armed = false;
    // The step moves on before the tutorial refreshes, so that the refresh sees the new step.
    GameState::TutorialStep = 1;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->RefreshCurrentTask();
        SetShown(tutorial->startTab, false);
    }
    SetTouchControls(true);
}

void ShopNamePrompt::ResetShopName() {
    SetShown(blocker, true);
    SetShown(inputPanel, true);
    SetShown(previewText, true);
    const engine::Text* sign = signText.Get();
    // Renaming starts from what the sign shows and falls back to the stored name when there is no
    // sign.
    const std::string current = sign ? sign->text() : CleanName(StoredName());
    SetPlain(previewText, current);
    if (engine::InputField* field = nameField.Get()) field->set_text(current);
}
