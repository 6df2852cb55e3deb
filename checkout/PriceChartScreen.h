#pragma once
// PriceChartScreen: the line chart of an item's or a card's market price over
// its history (at most 30 days), opened from the check-price app.
//
// DrawChart: the axis runs from the data's true minimum to at least its
// maximum in 10 steps; the step is (max - min) / 10 but at least the step of
// the row of the largest value (see MinimumStep), and the bottom moves two
// steps below the minimum when the minimum is above 0.02. Points stand at
// width / 30 apart; each segment joins its two points (its length measured
// in the plot's own units, so at any window size) and is coloured by the
// change (rise, fall, flat within 0.005). Day labels show the day numbers,
// the newest the current day; with more than 2 points the odd ones but the
// last are hidden. The line then grows from left to right, growSpeed x the
// fixed step per frame, revealing each point as its segment ends.
#include <vector>

#include "cards/CardData.h"
#include "core/UIScreen.h"
#include "engine/render/Color.h"
#include "shop/ItemType.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class CardFaceView;

// One line segment: an image whose fill child is scaled along the segment.
class ChartBar : public engine::Component {
    ENGINE_COMPONENT(ChartBar)

    engine::Ref<engine::Image> barImage;
    engine::Ref<engine::Transform> fillTransform;
    bool isActive = false;
    float fill = 0.0f;

    void SetActive(bool active);
    void SetColor(const engine::Color& color);
    void SetFill(float lerp);
    void GrowFill(float lerp);
};

class PriceChartScreen : public UIScreen {
    ENGINE_COMPONENT(PriceChartScreen)

    engine::Ref<engine::GameObject> itemHeader, cardHeader;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemNameText, itemPriceText;
    engine::Ref<CardFaceView> cardView;
    engine::Ref<engine::Text> cardNameText, cardPriceText;
    engine::Ref<engine::RectTransform> chartOrigin, chartCorner;  // lower left and upper right of the plot
    engine::Ref<engine::Transform> plotArea;                      // parent of points, segments and labels
    float growSpeed = 60.0f;
    engine::Color colors[3] = {engine::Color(0.3f, 0.85f, 0.35f, 1.0f), engine::Color(0.95f, 0.3f, 0.3f, 1.0f),
                               engine::Color(0.8f, 0.8f, 0.8f, 1.0f)};
    std::vector<engine::Ref<ChartBar>> segments;
    std::vector<engine::Ref<engine::RectTransform>> points;
    engine::Ref<engine::Text> axisText;
    std::vector<engine::Ref<engine::Text>> dayLabels;
    float chartWidth = 0.0f, chartHeight = 0.0f;
    int daySlots = 30;
    int gridSteps = 10;
    int animCursor = 0;
    float minValue = 0.0f, maxValue = 0.0f, step = 0.0f;
    std::vector<float> gridValues, normalizedValues;

    void ShowItemPriceHistory(ItemType itemType);
    void ShowCardPriceHistory(int cardIndex, CardExpansion expansionType, bool isDestiny);
    void DrawChart(const std::vector<float>& dataList);
    void Update() override;

    // The least axis step for the largest value of the data.
    static float MinimumStep(float maxValue);

private:
    engine::RectTransform* PointAt(size_t i);
    ChartBar* SegmentAt(size_t i);
    engine::Text* DayLabelAt(size_t i);
};

// The chart under the given parent, hidden.
PriceChartScreen* BuildPriceChartScreen(engine::Transform* parent);
