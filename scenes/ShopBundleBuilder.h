#pragma once
// The workbench bundle screen on the shop canvas, below the card filter
// popup it opens (the popup stays the canvas's last child).
namespace engine {
class Scene;
}  // namespace engine

void BuildShopBundleScreen(engine::Scene& scene);
