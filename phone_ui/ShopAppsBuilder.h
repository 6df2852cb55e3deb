#pragma once
// The phone's shop apps (furniture, expansions, shop style, music), built hidden under the
// phone's app layer and handed to the phone manager.
namespace engine {
class Transform;
}
class PhoneManager;

void BuildShopApps(engine::Transform* apps, PhoneManager& phone);
