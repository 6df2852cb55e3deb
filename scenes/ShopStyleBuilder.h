#pragma once
// The shop's styles: the storefront and interior pieces of every style
// around the shop's doorway, the preview camera across the street, and their
// wiring into the phone's style screen. Built after the phone and the
// storefront's name sign (each storefront places the sign's text).
namespace engine {
class Scene;
}

void BuildShopStyles(engine::Scene& scene);
