// The bride: the human rig, a skinned body with skin and underwear slots, a
// face and what she holds or grows (bouquet, crown, wings, rotor, flag) as
// named parts the game shows and hides. Her clothes and hair styles are
// models of their own, each a skinned mesh with its own skeleton, which the
// game binds to hers by bone names when it builds her.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// ~1.7 tall, feet at y = 0, facing +z. Shown at first: body, face and the
// name flag; every other part is hidden. `skinTone` names one of
// Palette::SkinTones().
ModelData BuildBride(const std::string& skinTone = "Light");

// One piece of her clothes as a modelling tool would hand it over: a model
// named as the piece (PlainDress, Underwear, WeddingDress1–5, TornDress,
// Veil, Heels, Hair1–4) whose skeleton holds only the bones the mesh is
// weighted to, named as hers, at her rest pose, in no hierarchy; and one
// skinned part, "NAME.Mesh", whose bone indices point into that skeleton.
// `worn`: she has it on when she is built (the plain dress, the underwear
// and Hair1).
struct BrideGarment {
    ModelData model;
    bool worn = false;
};
std::vector<BrideGarment> BuildBrideClothes();
inline constexpr const char* kGarmentMeshSuffix = ".Mesh";

// A hair style made for her head, as a part on "Head" (slots hair and
// accent): the four of her clothes ("LongStraight", "Bun", "Ponytail",
// "Bob", in the colours she wears them) and the shop's own ("Braid",
// "TwinBuns", "SidePonytail", "CurlyBob"). None for another name.
std::optional<ModelPart> BuildBrideHairStyle(const std::string& style);

}  // namespace engine
