#pragma once
// The phone's screens for a picture (--look phone-NAME): the stocked shop of
// the other looks seen by the player, with the phone raised and the app NAME
// open ("home" for the home screen; restock, furniture, expansion, hire,
// reviews, prices, bills, events, style, music). False (with an error line
// naming the screens) for an unknown NAME.
#include <string>

namespace app {

bool PhoneLook(const std::string& app);

}  // namespace app
