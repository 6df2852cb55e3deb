#pragma once
// Names of the pictures card faces ship with (painted by tools/artgen into
// the art folder and read through engine::TextureLibrary).
#include <array>
#include <string>
#include <string_view>

namespace card_pictures {

// Frames by effective border (Base .. FullArt): the ordinary and the Destiny
// face; the Ghost face has a white (0) and a black (1) frame.
inline constexpr std::array<std::string_view, 6> kBorderNames = {"Base", "FirstEdition", "Silver",
                                                                 "Gold", "EX",           "FullArt"};
inline std::string Frame(int border) { return "CardFrame_" + std::string(kBorderNames[size_t(border) % 6]); }
inline std::string DestinyFrame(int border) {
    return "CardFrameDestiny_" + std::string(kBorderNames[size_t(border) % 6]);
}
inline std::string GhostFrame(int black) { return black ? "CardFrameGhost_Black" : "CardFrameGhost_White"; }
inline constexpr std::string_view kSpecialFrame = "CardFrameSpecial";
inline constexpr std::string_view kArtPlaceholder = "CardArtPlaceholder";
inline constexpr std::string_view kFoilSheen = "CardFoilSheen";
inline constexpr std::string_view kFoilSparkle = "CardFoilSparkle";
inline constexpr std::string_view kEditionStamp = "CardEditionStamp";

}  // namespace card_pictures
