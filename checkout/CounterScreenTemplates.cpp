/*
 * Builds in code the object trees for the counter screens and for the payment a customer holds
 * out. Each template wraps a lambda that makes a root, adds the screen's component, creates the
 * labels and buttons, and stores references to them in that component. The component can then
 * write its texts without searching the tree, while button listeners carry clicks back to it.
 * InstallTemplates hands the register screen and card terminal templates to the spawner; the
 * checkout line template travels inside the register screen.
 */
#include "checkout/CounterScreenTemplates.h"

#include <string>

#include "checkout/CardTerminalKeypad.h"
#include "checkout/CashRegisterScreen.h"
#include "checkout/CheckoutLineEntry.h"
#include "checkout/CounterScreenSpawner.h"
#include "checkout/CustomerPaymentObject.h"
#include "checkout/MoneyMaterial.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "core/UIScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "phone_ui/FollowTarget.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kScreenWidth = 420.0f;
constexpr float kScreenHeight = 300.0f;
constexpr float kLineHeight = 24.0f;

// A world-space canvas of that size in pixels, `metresPerPixel` large,
// following its anchor with its rotation.
GameObject* WorldCanvas(const std::string& name, Vector2 size, float metresPerPixel) {
    GameObject* root = GameObject::Create(name);
    // The root is inactive while its parts are added and is returned that way; the template
    // builders do not activate it.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    engine::EnsureRectTransform(*root).set_sizeDelta(size);
    // Layout is done in pixels and the scale turns it into world size. The register screen's 420 x
    // 300 at 0.001 becomes 0.42 x 0.30, before any scale of a parent.
    root->transform().set_localScale(engine::Vector3(metresPerPixel));
    root->AddComponent<engine::GraphicRaycaster>();
    auto* follow = root->AddComponent<FollowTarget>();
    follow->copyRotation = true;
    auto* background = root->AddComponent<engine::Image>();
    background->set_color(engine::Color(0.06f, 0.08f, 0.1f, 0.95f));
    return root;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    Vector2 position, Vector2 size, engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Text* label = BuildLabel(name, parent, text, fontSize, position, size);
    // BuildLabel is called without an alignment, so it is set afterwards. The default suits
    // captions; amounts ask for MiddleRight.
    label->set_alignment(alignment);
    return label;
}

}  // namespace

namespace counter_screens {

engine::Template CheckoutLineTemplate() {
    return engine::Template("CheckoutLine", [] {
        GameObject* root = GameObject::Create("CheckoutLine");
        root->SetActive(false);
        engine::RectTransform& rect = engine::EnsureRectTransform(*root);
        // Anchors and pivot all sit at the top centre, so a line hangs down from its parent's top
        // edge and its offset does not depend on the parent's height.
        rect.set_anchorMin({0.5f, 1.0f});
        rect.set_anchorMax({0.5f, 1.0f});
        rect.set_pivot({0.5f, 1.0f});
        rect.set_sizeDelta({kScreenWidth - 20.0f, kLineHeight});
        auto* line = root->AddComponent<CheckoutLineEntry>();
        engine::Transform* t = &root->transform();
        // The pivot is on the top edge, so the middle of the line lies half a line lower: -24 x
        // 0.5 = -12.
        const float y = -kLineHeight * 0.5f;
        line->nameText = Label("Name", t, "", 16, {-95.0f, y}, {210.0f, kLineHeight});
        line->quantityText =
            Label("Quantity", t, "", 16, {35.0f, y}, {40.0f, kLineHeight}, engine::TextAnchor::MiddleCenter);
        line->unitPriceText =
            Label("UnitPrice", t, "", 16, {100.0f, y}, {80.0f, kLineHeight}, engine::TextAnchor::MiddleRight);
        line->lineTotalText =
            Label("LineTotal", t, "", 16, {165.0f, y}, {70.0f, kLineHeight}, engine::TextAnchor::MiddleRight);
        return root;
    });
}

engine::Template RegisterScreenTemplate() {
    return engine::Template("CashRegisterScreen", [] {
        GameObject* root = WorldCanvas("CashRegisterScreen", {kScreenWidth, kScreenHeight}, 0.001f);
        auto* screen = root->AddComponent<CashRegisterScreen>();
        engine::Transform* t = &root->transform();
        // The screen carries the template of its own lines, so whoever spawns it needs to know
        // just the screen's template.
        screen->lineTemplate = CheckoutLineTemplate();

        // The list and total.
        GameObject* idle = BuildElement("IdleView", t, {0.0f, 0.0f}, {kScreenWidth, kScreenHeight});
        // The idle view and the cash view fill the same 420 x 300 area, so showing both at once
        // would lay their texts over each other.
        screen->idleView = idle;
        GameObject* listArea = BuildElement("ListArea", &idle->transform(), {0.0f, 20.0f}, {kScreenWidth, 200.0f});
        GameObject* content =
            BuildElement("ScrollContent", &listArea->transform(), {0.0f, 0.0f}, {kScreenWidth, 200.0f});
        // scrollContent and lineParent name the same transform, so moving the content moves the
        // lines placed under it.
        screen->scrollContent = &content->transform();
        screen->lineParent = &content->transform();
        Label("TotalLabel", &idle->transform(), "Total", 22, {-120.0f, -115.0f}, {160.0f, 40.0f});
        screen->totalText = Label("Total", &idle->transform(), "", 26, {90.0f, -115.0f}, {200.0f, 40.0f},
                                  engine::TextAnchor::MiddleRight);

        // The cash payment view.
        GameObject* cash = BuildElement("CashPaymentView", t, {0.0f, 0.0f}, {kScreenWidth, kScreenHeight});
        engine::Transform* c = &cash->transform();
        screen->cashPaymentView = cash;
        const char* names[] = {"Paid", "Total", "Change", "Given"};
        // names and fields run in parallel: index i picks a caption and the reference that
        // receives its value label. Reordering one array without the other would put amounts
        // beside the wrong captions.
        engine::Ref<engine::Text>* fields[] = {&screen->paidText, &screen->paymentTotalText, &screen->changeDueText,
                                               &screen->changeGivenText};
        for (int i = 0; i < 4; ++i) {
            // Rows step down by 38 from 110, giving 110, 72, 34 and -4; i = 2 puts "Change" and
            // changeDueText at 34.
            const float y = 110.0f - 38.0f * static_cast<float>(i);
            Label(std::string(names[i]) + "Label", c, names[i], 22, {-110.0f, y}, {180.0f, 34.0f});
            *fields[i] = Label(names[i], c, "", 24, {90.0f, y}, {200.0f, 34.0f}, engine::TextAnchor::MiddleRight);
        }
        screen->givingSummaryText =
            Label("GivingSummary", c, "", 18, {0.0f, -50.0f}, {400.0f, 50.0f}, engine::TextAnchor::MiddleCenter);
        // Lets the summary use markup for parts of its text, which would otherwise be printed as
        // plain characters.
        screen->givingSummaryText->set_supportRichText(true);

        // The card notice.
        GameObject* card = BuildElement("CardPayment", t, {0.0f, 0.0f}, {kScreenWidth, 60.0f});
        card->AddComponent<engine::Image>()->set_color(engine::Color(0.15f, 0.3f, 0.6f, 1.0f));
        Label("CardNotice", &card->transform(), "Card payment", 26, {0.0f, 0.0f}, {kScreenWidth, 60.0f},
              engine::TextAnchor::MiddleCenter);
        screen->cardPaymentObject = card;
        // Parented to the root and not to a view, so this copy of the total stays when the idle
        // view or the cash view is hidden.
        screen->totalTextCopy =
            Label("TotalCopy", t, "", 18, {150.0f, 135.0f}, {110.0f, 26.0f}, engine::TextAnchor::MiddleRight);

        // One cash button per drawer slot, along the bottom.
        for (int i = 0; i < 10; ++i) {
            // Ten steps of 42 fill the width of 420. The first centre is -210 + 21 = -189 and the
            // last -189 + 378 = 189; buttons 38 wide leave gaps of 4.
            const float x = -kScreenWidth * 0.5f + 21.0f + 42.0f * static_cast<float>(i);
            engine::Button* button = BuildButton("CashButton" + std::to_string(i), c, "", {x, -125.0f}, {38.0f, 36.0f});
            // Depends on the button's text child being called "Label"; renaming it in BuildButton
            // would break this lookup.
            engine::Text* label =
                button->gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Text>();
            label->set_fontSize(13);
            // Labels are added in slot order, so entry i belongs to the button that reports i.
            screen->cashButtonLabels.emplace_back(label);
            CashRegisterScreen* owner = screen;
            // Both the screen pointer and the slot are captured by value, because a click comes
            // long after the loop's variables are gone.
            button->onClick.AddListener([owner, i] { owner->OnCashButtonClick(i); });
        }
        return root;
    });
}

engine::Template CardTerminalTemplate() {
    return engine::Template("CardTerminal", [] {
        GameObject* root = WorldCanvas("CardTerminal", {150.0f, 220.0f}, 0.0005f);
        auto* keypad = root->AddComponent<CardTerminalKeypad>();
        engine::Transform* t = &root->transform();
        keypad->amountText =
            Label("Amount", t, "", 22, {0.0f, 85.0f}, {140.0f, 36.0f}, engine::TextAnchor::MiddleRight);
        // The position in this array decides what a key does: index 9 is the decimal point, 10 is
        // zero and 11 is backspace. Changing the order means changing the tests in the loop as
        // well.
        const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "<"};
        for (int i = 0; i < 12; ++i) {
            // The remainder gives the column and the quotient the row. For "8", i = 7 is column 1
            // and row 2, so x = -45 + 45 = 0 and y = 45 - 72 = -27.
            const float x = -45.0f + 45.0f * static_cast<float>(i % 3);
            const float y = 45.0f - 36.0f * static_cast<float>(i / 3);
            engine::Button* button = BuildButton(std::string("Key") + keys[i], t, keys[i], {x, y}, {40.0f, 32.0f});
            CardTerminalKeypad* owner = keypad;
            if (i == 9)
                button->onClick.AddListener([owner] { owner->OnPressDecimal(); });
            else if (i == 11)
                button->onClick.AddListener([owner] { owner->OnPressBackspace(); });
            else {
                // Digits 1 to 9 sit one index below their value, so i = 4 sends 5; the zero key at
                // index 10 is the exception.
                const int number = i == 10 ? 0 : i + 1;
                button->onClick.AddListener([owner, number] { owner->OnPressNumber(number); });
            }
        }
        engine::Button* enter = BuildButton("KeyEnter", t, "Enter", {0.0f, -98.0f}, {130.0f, 26.0f});
        CardTerminalKeypad* owner = keypad;
        enter->onClick.AddListener([owner] { owner->OnPressEnter(); });
        return root;
    });
}

CustomerPaymentObject* BuildCustomerPaymentObject(engine::Transform& holder) {
    GameObject* root = GameObject::Create("PaymentObject", &holder);
    // The pieces made below copy this layer, so the root and its visible parts stay on the same
    // one.
    root->set_layer(engine::LayerMask::NameToLayer("Item"));
    root->transform().set_localPosition({0.22f, 1.05f, 0.38f});
    auto* payment = root->AddComponent<CustomerPaymentObject>();
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->set_size({0.2f, 0.12f, 0.2f});
    // As a trigger the box does not act as a solid obstacle. It is larger than either piece, which
    // gives a thin card or note an easier target.
    box->set_isTrigger(true);
    payment->mainCollider = box;
    auto piece = [root](const char* name, const engine::Vector3& size, const engine::Color& colour) {
        GameObject* g = GameObject::Create(name, &root->transform());
        g->set_layer(root->layer());
        g->transform().set_localScale(size);
        g->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::PrimitiveMesh::Cube());
        auto* renderer = g->AddComponent<engine::MeshRenderer>();
        // The cube mesh is shared, but each piece gets a material of its own, so colouring the
        // card leaves the cash alone.
        auto material = std::make_shared<engine::Material>("Standard");
        material->set_name(name);
        material->set_color(colour);
        renderer->set_sharedMaterial(material);
        return renderer;
    };
    engine::MeshRenderer* cash = piece("Cash", {0.14f, 0.01f, 0.07f}, engine::Color(0.5f, 0.75f, 0.5f, 1.0f));
    engine::MeshRenderer* card = piece("Card", {0.085f, 0.004f, 0.055f}, engine::Color(0.2f, 0.35f, 0.8f, 1.0f));
    // cashExtraObject and cardExtraObject stay unset here, which ShowPaymentMethod allows for by
    // passing over empty references.
    payment->cashObject = &cash->gameObject();
    payment->cashMesh = cash;
    payment->cardObject = &card->gameObject();
    payment->outlineRenderer = cash;
    // Hides both pieces through their parent. They are still active themselves, so
    // ShowPaymentMethod has to choose between them before the root is shown.
    root->SetActive(false);
    return payment;
}

void InstallTemplates(CounterScreenSpawner& spawner) {
    // A template that is already valid is kept, so calling this again replaces nothing and a
    // spawner may bring its own.
    if (!spawner.registerScreenTemplate.valid()) spawner.registerScreenTemplate = RegisterScreenTemplate();
    if (!spawner.cardTerminalTemplate.valid()) spawner.cardTerminalTemplate = CardTerminalTemplate();
}

}  // namespace counter_screens
