/*
 * Pairs each model's name and kind with the function that builds it. The table holds builders
 * rather than finished models, so listing the catalogue makes no geometry; a model is built when
 * BuildModel finds its name in the table and calls its entry.
 */
#include "game/art/models/catalogue.h"

#include "game/art/models/bride.h"
#include "game/art/models/characters.h"
#include "game/art/models/horse.h"
#include "game/art/models/props.h"

namespace engine {

const std::vector<ModelEntry>& ModelCatalogue() {
    // Filled on the first call and kept until the program exits, so the returned reference stays
    // valid between calls.
    static const std::vector<ModelEntry> entries{
        {"Bride", ModelKind::Character, [] { return BuildBride(); }},
        {"Groom", ModelKind::Character, BuildGroom},
        {"Father", ModelKind::Character, BuildFather},
        {"BouquetCatcher", ModelKind::Character, BuildBouquetCatcher},
        {"Horse", ModelKind::Character, BuildHorse},
        {"TrackStraight", ModelKind::Track, [] { return BuildTrackStraight(); }},
        {"TrackPlatform", ModelKind::Track, [] { return BuildTrackPlatform(); }},
        {"TrackRamp", ModelKind::Track, [] { return BuildTrackRamp(); }},
        {"TrackEdge", ModelKind::Track, [] { return BuildTrackEdge(); }},
        {"Water", ModelKind::Track, [] { return BuildWater(); }},
        {"FinishArch", ModelKind::SetPiece, [] { return BuildFinishArch(); }},
        {"KissAltar", ModelKind::SetPiece, BuildKissAltar},
        {"FlowerBed", ModelKind::SetPiece, BuildFlowerBed},
        {"Box", ModelKind::SetPiece, BuildGiftBox},
        {"Palm", ModelKind::SetPiece, BuildPalm},
        {"ObstacleStack", ModelKind::Obstacle, BuildObstacleStack},
        {"Shredder", ModelKind::Obstacle, BuildShredder},
        {"MotherInLaw", ModelKind::Obstacle, BuildMotherInLaw},
        {"PickupVeil", ModelKind::Pickup, BuildPickupVeil},
        {"PickupDress", ModelKind::Pickup, BuildPickupDress},
        {"PickupBouquet", ModelKind::Pickup, BuildPickupBouquet},
        {"PickupHeels", ModelKind::Pickup, BuildPickupHeels},
        {"PickupWings", ModelKind::Pickup, BuildPickupWings},
        {"MudPuddle", ModelKind::Pickup, BuildMudPuddle},
        {"Diamond", ModelKind::Pickup, BuildDiamond},
    };
    return entries;
}

// Compares names exactly, case included, in table order, so with a duplicate name the earlier
// entry would win. The key is the entry's string, not its builder's name: "Box" runs BuildGiftBox,
// while "GiftBox" gives nullopt. The builder runs again on every call, as no result is kept here.
std::optional<ModelData> BuildModel(const std::string& name) {
    for (const auto& e : ModelCatalogue())
        if (e.name == name) return e.build();
    return std::nullopt;
}

}  // namespace engine
