/*
 * Turns a stored history of market percentages into prices and draws them as a line that grows
 * from left to right. The two Show methods collect the prices, pass them to DrawChart and fill in
 * the matching header. DrawChart lays out the whole chart at once but leaves the segments empty
 * and the points after the first hidden; Update then fills one segment at a time, with animCursor
 * remembering where it got to. Points, segments and day labels are pooled: they are made on
 * demand, hidden before each drawing and used again.
 */
#include "checkout/PriceChartScreen.h"

#include <algorithm>
#include <cmath>

#include "cards/CardFaceView.h"
#include "core/FormatUtility.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "phone_ui/ItemIcon.h"
#include "phone_ui/ScreenKit.h"
#include "shop/GameDataCatalog.h"

namespace {

using screen_kit::Money;
using screen_kit::SetText;

// An item without a licence requirement is never locked. One that needs a licence but has a
// restock index below 1 counts as locked, and the test order keeps such an index from reaching
// IsItemLicenseUnlocked.
bool IsLockedItem(ItemType type) {
    if (!GameDataCatalog::GetItemData(type).requiresLicence()) return false;
    const int index = GameDataCatalog::GetRestockIndexOfItem(type);
    return index < 1 || !GameState::IsItemLicenseUnlocked(index);
}

}  // namespace

// --- segments ---------------------------------------------------------------------------------

void ChartBar::SetActive(bool active) {
    // The flag mirrors the object's state so that Update can pass over pooled segments the current
    // chart doesn't use.
    isActive = active;
    gameObject().SetActive(active);
}

void ChartBar::SetColor(const engine::Color& color) {
    if (engine::Image* image = barImage.Get()) image->set_color(color);
}

void ChartBar::SetFill(float lerp) {
    fill = lerp;
    if (engine::Transform* t = fillTransform.Get()) t->set_localScale({fill, 1.0f, 1.0f});
}

// The cap at exactly 1 is what ends a segment's growth, since Update tests fill < 1. Any surplus
// is dropped, not carried into the next segment.
void ChartBar::GrowFill(float lerp) { SetFill(std::min(fill + lerp, 1.0f)); }

// --- the chart --------------------------------------------------------------------------------

float PriceChartScreen::MinimumStep(float maxValue) {
    // Rows must stay in descending order because the first match wins. The comparison is strict:
    // 12.5 takes the row above 10 and gives 0.5, while exactly 10 falls to the row above 5 and
    // gives 0.2.
    static constexpr std::pair<float, float> kSteps[] = {
        {20000.0f, 1000.0f}, {18000.0f, 900.0f}, {16000.0f, 800.0f}, {14000.0f, 700.0f}, {12000.0f, 600.0f},
        {10000.0f, 500.0f},  {8000.0f, 400.0f},  {6000.0f, 300.0f},  {4000.0f, 200.0f},  {2000.0f, 100.0f},
        {1000.0f, 50.0f},    {500.0f, 25.0f},    {100.0f, 5.0f},     {80.0f, 4.0f},      {60.0f, 3.0f},
        {50.0f, 2.5f},       {40.0f, 2.0f},      {30.0f, 1.5f},      {20.0f, 1.0f},      {10.0f, 0.5f},
        {5.0f, 0.2f},        {2.0f, 0.1f},       {1.0f, 0.05f},      {0.5f, 0.02f}};
    for (const auto& [above, a] : kSteps)
        if (maxValue > above) return a;
    // The result is always positive, which keeps DrawChart's step, and so its division by top -
    // bottom, away from zero even for empty or constant data.
    return 0.01f;
}

void PriceChartScreen::ShowItemPriceHistory(ItemType itemType) {
    if (!isInit) Init();
    // Restarts the growth from the first segment; a cursor left over from an earlier chart would
    // make Update skip the start of this one.
    animCursor = 0;
    std::vector<float> data;
    const size_t i = static_cast<size_t>(itemType);
    // A negative type becomes a huge index in the cast and fails this test. With no history the
    // data stays empty, so DrawChart just clears the old line and the price reads as zero.
    if (i < GameState::ItemPriceHistories.size())
        if (const auto& h = GameState::ItemPriceHistories[i].history)
            for (float percent : *h) data.push_back(GameState::GetItemMarketPriceAtPercent(itemType, percent));
    DrawChart(data);
    const bool locked = IsLockedItem(itemType);
    if (engine::Image* icon = itemIcon.Get()) {
        if (locked)
            ShowHiddenItemIcon(*icon);
        else
            ShowItemIcon(*icon, itemType);
    }
    SetText(itemNameText, locked ? "???" : GameDataCatalog::GetItemData(itemType).GetLocalizedName());
    SetText(itemPriceText, locked ? "???" : data.empty() ? Money(0.0f) : Money(data.back()));
    if (engine::GameObject* g = itemHeader.Get()) g->SetActive(true);
    if (engine::GameObject* g = cardHeader.Get()) g->SetActive(false);
}

void PriceChartScreen::ShowCardPriceHistory(int cardIndex, CardExpansion expansionType, bool isDestiny) {
    if (!isInit) Init();
    animCursor = 0;
    std::vector<float> data;
    // The history holds percentages, so each entry is converted to a price for this very card
    // before drawing. A null history leaves the data empty.
    if (const std::vector<float>* h = GameState::GetCardPriceHistory(cardIndex, expansionType, isDestiny))
        for (float percent : *h)
            data.push_back(GameState::GetCardMarketPriceAtPercent(cardIndex, expansionType, isDestiny, percent));
    DrawChart(data);
    const CardData card = GameState::MakeCardData(cardIndex, expansionType, isDestiny);
    if (CardFaceView* view = cardView.Get()) view->SetCard(card);
    std::string name;
    if (const MonsterData* m = GameDataCatalog::GetMonsterData(card.monsterType)) name = m->GetName();
    SetText(cardNameText, name + " - " + GameState::GetCardDisplayName(card, false));
    SetText(cardPriceText, data.empty() ? Money(0.0f) : Money(data.back()));
    if (engine::GameObject* g = itemHeader.Get()) g->SetActive(false);
    if (engine::GameObject* g = cardHeader.Get()) g->SetActive(true);
}

// Grows the pool up to index i and returns that entry. The pool never shrinks, so after a 30-day
// chart a 5-day one uses the first five points and the rest stay hidden.
engine::RectTransform* PriceChartScreen::PointAt(size_t i) {
    while (points.size() <= i) {
        engine::Image* dot =
            screen_kit::BuildImage("Point" + std::to_string(points.size()), plotArea.Get(), {0.0f, 0.0f},
                                   {10.0f, 10.0f}, engine::Color(0.95f, 0.95f, 0.95f, 1.0f));
        points.emplace_back(&dot->rectTransform());
    }
    return points[i].Get();
}

ChartBar* PriceChartScreen::SegmentAt(size_t i) {
    while (segments.size() <= i) {
        engine::GameObject* g =
            BuildElement("Segment" + std::to_string(segments.size()), plotArea.Get(), {0.0f, 0.0f}, {1.0f, 4.0f});
        engine::RectTransform& rect = engine::EnsureRectTransform(*g);
        // With the pivot at the middle of the left edge, DrawChart can place the segment on its
        // first point and rotate it about that point to reach the next.
        rect.set_pivot({0.0f, 0.5f});
        auto* bar = g->AddComponent<ChartBar>();
        // The fill child spans the segment from its start; scaling it along x
        // draws the segment partly.
        engine::GameObject* fill = engine::GameObject::Create("Fill", &g->transform());
        engine::RectTransform& f = engine::EnsureRectTransform(*fill);
        // Anchors from 0 to 1 with no size delta make the fill follow whatever length the segment
        // is given later.
        f.set_anchorMin({0.0f, 0.0f});
        f.set_anchorMax({1.0f, 1.0f});
        f.set_pivot({0.0f, 0.5f});
        f.set_sizeDelta({0.0f, 0.0f});
        auto* image = fill->AddComponent<engine::Image>();
        image->set_raycastTarget(false);
        bar->barImage = image;
        bar->fillTransform = &fill->transform();
        segments.emplace_back(bar);
    }
    return segments[i].Get();
}

engine::Text* PriceChartScreen::DayLabelAt(size_t i) {
    while (dayLabels.size() <= i) {
        engine::Text* t =
            BuildLabel("Day" + std::to_string(dayLabels.size()), plotArea.Get(), "", 16, {0.0f, 0.0f}, {40.0f, 24.0f});
        t->set_color(screen_kit::kDimTextColor);
        dayLabels.emplace_back(t);
    }
    return dayLabels[i].Get();
}

void PriceChartScreen::DrawChart(const std::vector<float>& dataList) {
    const engine::RectTransform* origin = chartOrigin.Get();
    const engine::RectTransform* corner = chartCorner.Get();
    // Without the two corner marks or the plot area nothing is changed, so an earlier drawing
    // would stay as it was.
    if (!origin || !corner || !plotArea.Get()) return;
    const engine::Vector2 o = origin->anchoredPosition();
    const engine::Vector2 c = corner->anchoredPosition();
    // The plot size is read from the marks on each drawing. With the positions set in
    // BuildPriceChartScreen it is 690 by 420, so neighbouring days stand 690 / 30 = 23 units
    // apart.
    chartWidth = c.x - o.x;
    chartHeight = c.y - o.y;

    maxValue = 0.0f;
    // Starting from the first value rather than 0 matters: prices above zero would otherwise
    // always give a minimum of 0.
    minValue = dataList.empty() ? 0.0f : dataList.front();
    for (float v : dataList) {
        maxValue = std::max(maxValue, v);
        minValue = std::min(minValue, v);
    }
    // Example with prices from 8 to 12.5: a tenth of the spread is 0.45, but the row for 12.5
    // demands 0.5, so step is 0.5. Top becomes 13 and bottom 7, and the price 12.5 lands at 5.5 /
    // 6, about 0.92 of the height.
    step = std::max((maxValue - minValue) / static_cast<float>(gridSteps), MinimumStep(maxValue));
    const float top = minValue + 10.0f * step;
    const float bottom = minValue > 0.02f ? minValue - 2.0f * step : minValue;
    gridValues.clear();
    std::string axis;
    for (int i = 0; i < 12; ++i) gridValues.push_back(bottom + static_cast<float>(i) * step);
    // Text lines run downwards, so the values are joined from the highest to the lowest, with no
    // line break after the last.
    for (int i = 11; i >= 0; --i) axis += Money(gridValues[static_cast<size_t>(i)]) + (i > 0 ? "\n" : "");
    SetText(axisText, axis);
    normalizedValues.clear();
    for (float v : dataList) normalizedValues.push_back((v - bottom) / (top - bottom));

    // Every pooled point is hidden first, or the tail of a longer earlier chart would remain on
    // screen.
    for (const auto& ref : points)
        if (engine::RectTransform* p = ref.Get()) p->gameObject().SetActive(false);
    std::vector<engine::Vector2> at;
    for (size_t i = 0; i < normalizedValues.size(); ++i) {
        engine::RectTransform* p = PointAt(i);
        const engine::Vector2 pos(o.x + chartWidth / static_cast<float>(daySlots) * static_cast<float>(i),
                                  o.y + chartHeight * std::clamp(normalizedValues[i], 0.0f, 1.0f));
        p->set_anchoredPosition(pos);
        at.push_back(pos);
        // Just the first point shows at once; Update reveals each later one when the segment
        // leading to it is full.
        if (i == 0) p->gameObject().SetActive(true);
    }

    for (const auto& ref : segments)
        if (ChartBar* s = ref.Get()) s->SetActive(false);
    // Writing i + 1 < size avoids the unsigned wrap of size - 1 on an empty list. Zero or one
    // point gives no segment.
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        ChartBar* s = SegmentAt(i);
        auto& rect = engine::EnsureRectTransform(s->gameObject());
        const engine::Vector2 d = at[i + 1] - at[i];
        rect.set_anchoredPosition(at[i]);
        rect.set_sizeDelta({std::sqrt(d.x * d.x + d.y * d.y), 4.0f});
        // The angle is converted from radians to degrees. A step of 23 right and 23 up gives a
        // segment about 32.5 long, turned by 45 degrees.
        s->transform().set_localRotation(engine::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.2957795f));
        const float change = dataList[i + 1] - dataList[i];
        // The colour follows the change in price, not the drawn slope, which depends on the axis
        // scale. From 1.000 to 1.004 counts as flat, to 1.010 as a rise.
        s->SetColor(change > 0.005f ? colors[0] : change < -0.005f ? colors[1] : colors[2]);
        // A reused segment may still be full from the last chart; emptying it lets Update grow it
        // again.
        s->SetFill(0.0f);
        s->SetActive(true);
    }

    for (const auto& ref : dayLabels)
        if (engine::Text* t = ref.Get()) t->gameObject().SetActive(false);
    const int count = static_cast<int>(at.size());
    for (int i = 0; i < count; ++i) {
        engine::Text* label = DayLabelAt(static_cast<size_t>(i));
        label->rectTransform().set_anchoredPosition({at[static_cast<size_t>(i)].x, o.y - 20.0f});
        // The newest point gets DayIndex + 1. With DayIndex 9 and five points the labels run from
        // 6 to 10.
        label->set_text(std::to_string(GameState::DayIndex + 2 + i - count));
        // With six points, indices 1 and 3 are hidden while 5 stays because it is the newest day.
        const bool hidden = count > 2 && i % 2 == 1 && i != count - 1;
        label->gameObject().SetActive(!hidden);
    }
}

// Grows at most one segment per frame and returns, so the line advances in order. The frame after
// a segment fills, the loop reveals its end point and goes straight on to the next segment. Once
// all are full, each frame only repeats the last reveal, which changes nothing.
void PriceChartScreen::Update() {
    if (!isInit || !show || subordinateView.Get()) return;
    for (size_t i = static_cast<size_t>(std::max(animCursor, 0)); i < segments.size(); ++i) {
        ChartBar* s = segments[i].Get();
        // Segments in use come first in the pool, so the inactive ones passed over here lie beyond
        // the end of the current line.
        if (!s || !s->isActive) continue;
        if (s->fill < 1.0f) {
            s->GrowFill(engine::Time::fixedDeltaTime() * growSpeed);
            animCursor = static_cast<int>(i);
            return;
        }
        if (i + 1 < points.size())
            if (engine::RectTransform* p = points[i + 1].Get()) p->gameObject().SetActive(true);
    }
}

// --- the screen's objects ---------------------------------------------------------------------

PriceChartScreen* BuildPriceChartScreen(engine::Transform* parent) {
    using namespace screen_kit;
    ScreenFrame frame = BuildScreenFrame("PriceChartScreen", parent, 900.0f, 700.0f);
    engine::Transform* p = frame.panel;
    PhonePanel(*p->gameObject().GetComponent<engine::Image>());
    auto* chart = frame.root->AddComponent<PriceChartScreen>();
    chart->animGrp = p;
    engine::GameObject* item = BuildElement("ItemHeader", p, {0.0f, 280.0f}, {800.0f, 100.0f});
    chart->itemHeader = item;
    chart->itemIcon = BuildImage("Icon", &item->transform(), {-340.0f, 0.0f}, {80.0f, 80.0f}, kRowColor);
    chart->itemNameText = BuildLabel("Name", &item->transform(), "", 28, {-60.0f, 0.0f}, {460.0f, 50.0f});
    chart->itemNameText->set_color(kTextColor);
    chart->itemPriceText = BuildLabel("Price", &item->transform(), "", 30, {280.0f, 0.0f}, {200.0f, 50.0f});
    chart->itemPriceText->set_color(kTextColor);
    // The card header occupies the same place as the item header, so only one may be active; it
    // starts hidden and the Show methods switch between them.
    engine::GameObject* card = BuildElement("CardHeader", p, {0.0f, 280.0f}, {800.0f, 100.0f});
    chart->cardHeader = card;
    engine::GameObject* face = BuildElement("CardView", &card->transform(), {-340.0f, 0.0f}, {64.0f, 90.0f});
    face->AddComponent<engine::Image>()->set_color(engine::Color(0.85f, 0.8f, 0.55f, 1.0f));
    chart->cardView = face->AddComponent<CardFaceView>();
    chart->cardNameText = BuildLabel("Name", &card->transform(), "", 24, {-60.0f, 0.0f}, {460.0f, 50.0f});
    chart->cardNameText->set_color(kTextColor);
    chart->cardPriceText = BuildLabel("Price", &card->transform(), "", 30, {280.0f, 0.0f}, {200.0f, 50.0f});
    chart->cardPriceText->set_color(kTextColor);
    card->SetActive(false);
    engine::GameObject* plot = BuildElement("Plot", p, {60.0f, -40.0f}, {720.0f, 460.0f});
    plot->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.3f));
    chart->plotArea = &plot->transform();
    // These marks define the drawing area inside the 720 by 460 plot. They must share the plot as
    // parent with the points, because DrawChart uses their positions as coordinates for the
    // points. Moving a mark resizes the chart from the next drawing on.
    chart->chartOrigin =
        &engine::EnsureRectTransform(*BuildElement("Origin", &plot->transform(), {-340.0f, -210.0f}, {2.0f, 2.0f}));
    chart->chartCorner =
        &engine::EnsureRectTransform(*BuildElement("Corner", &plot->transform(), {350.0f, 210.0f}, {2.0f, 2.0f}));
    // The axis text is a child of the panel, not of the plot. It spans x from -440 to -300, ending
    // where the plot's left edge begins.
    chart->axisText = BuildLabel("Axis", p, "", 16, {-370.0f, -40.0f}, {140.0f, 460.0f});
    chart->axisText->set_color(kDimTextColor);
    chart->closeBtn = BuildButton("CloseButton", p, "X", {410.0f, 310.0f}, {56.0f, 56.0f});
    StyleButton(chart->closeBtn->gameObject(), kFallColor);
    frame.root->SetActive(true);
    return chart;
}
