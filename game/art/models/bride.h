// The bride: the human rig, a skinned body with skin and underwear slots, a
// face, and every outfit piece as a named part the game shows and hides.
#pragma once

#include <optional>
#include <string>

#include "platform/render/mesh_data.h"

namespace engine {

// Part names the game switches on the bride.
namespace BrideParts {
inline constexpr const char* Body =
    "Body";  // slots: skin (torso, legs, feet), skin (head, neck, arms, hands), underwear base
inline constexpr const char* Face = "Face";  // slots: skin, eyes, eye lights, blush, lips
inline constexpr const char* PlainDress = "PlainDress";
inline constexpr const char* Underwear = "Underwear";
inline constexpr const char* WeddingDress1 = "WeddingDress1";  // ball gown
inline constexpr const char* WeddingDress2 = "WeddingDress2";  // mermaid
inline constexpr const char* WeddingDress3 = "WeddingDress3";  // A-line with a train
inline constexpr const char* WeddingDress4 = "WeddingDress4";  // short
inline constexpr const char* WeddingDress5 = "WeddingDress5";  // tea length
inline constexpr const char* TornDress = "TornDress";
inline constexpr const char* Veil = "Veil";
inline constexpr const char* Bouquet = "Bouquet";  // on "Hand.R"
inline constexpr const char* Heels = "Heels";
inline constexpr const char* Hair1 = "Hair1";  // long straight
inline constexpr const char* Hair2 = "Hair2";  // bun
inline constexpr const char* Hair3 = "Hair3";  // ponytail
inline constexpr const char* Hair4 = "Hair4";  // bob
inline constexpr const char* Crown = "Crown";
inline constexpr const char* AngelWings = "AngelWings";
inline constexpr const char* HelicopterRotor = "HelicopterRotor";
inline constexpr const char* NameFlag = "NameFlag";
}  // namespace BrideParts

// ~1.7 tall, feet at y = 0, facing +z. Shown at first: body, face, plain
// dress, underwear, Hair1 and the name flag; every other part is hidden.
// `skinTone` names one of Palette::SkinTones().
ModelData BuildBride(const std::string& skinTone = "Light");

// The shop's hair styles beyond the four on her model ("Braid", "TwinBuns",
// "SidePonytail", "CurlyBob"), made for her head the same way: a part on
// "Head" with slots hair and accent. None for another name.
std::optional<ModelPart> BuildBrideHairStyle(const std::string& style);

}  // namespace engine
