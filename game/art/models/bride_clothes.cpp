// The bride's clothes and hair styles as models of their own. Each keeps
// only the bones its mesh is weighted to, in a skeleton of its own, so the
// game must bind it to her skeleton by bone names: the same way clothes
// made apart from the character would come.
#include <algorithm>

#include "game/art/models/bride.h"
#include "game/art/models/person_parts.h"
#include "platform/render/geometry/skinning.h"

namespace engine {

namespace {

struct HairLook {
    const char* style;
    HairStyle shape;
    const char* garment;  // the part of her clothes that wears it, or none
    int color;            // into Palette::HairColors()
};

// Her four as she wears them, each its own colour; the shop's in the first.
constexpr HairLook kHairLooks[] = {
    {"LongStraight", HairStyle::LongStraight, BrideParts::Hair1, 0},
    {"Bun", HairStyle::Bun, BrideParts::Hair2, 1},
    {"Ponytail", HairStyle::Ponytail, BrideParts::Hair3, 2},
    {"Bob", HairStyle::Bob, BrideParts::Hair4, 3},
    {"Braid", HairStyle::Braid, nullptr, 0},
    {"TwinBuns", HairStyle::TwinBuns, nullptr, 0},
    {"SidePonytail", HairStyle::SidePonytail, nullptr, 0},
    {"CurlyBob", HairStyle::CurlyBob, nullptr, 0},
};

// `mesh` is weighted to bones of `rig`; the garment's own skeleton keeps the
// bones with weight, in the rig's order, each at its rest pose in model
// space, and the mesh's indices are moved onto it.
ModelData Garment(const std::string& name, MeshData mesh, const SkeletonData& rig, std::vector<Color> colors) {
    std::vector<int> ownIndex(rig.bones.size(), -1);
    for (size_t v = 0; v < mesh.boneIndices.size(); ++v)
        for (int j = 0; j < 4; ++j)
            if (mesh.boneWeights[v][j] > 0 && mesh.boneIndices[v][j] < rig.bones.size())
                ownIndex[mesh.boneIndices[v][j]] = 0;
    ModelData model;
    model.name = name;
    const std::vector<BonePose> rest = BindPoses(rig);
    for (size_t b = 0; b < rig.bones.size(); ++b) {
        if (ownIndex[b] < 0) continue;
        ownIndex[b] = static_cast<int>(model.skeleton.bones.size());
        SkeletonData::Bone bone;
        bone.name = rig.bones[b].name;
        bone.localPosition = rest[b].position;
        bone.localRotation = rest[b].rotation;
        model.skeleton.bones.push_back(bone);
    }
    for (size_t v = 0; v < mesh.boneIndices.size(); ++v)
        for (int j = 0; j < 4; ++j) {
            const size_t b = mesh.boneIndices[v][j];
            const int own = mesh.boneWeights[v][j] > 0 && b < ownIndex.size() ? ownIndex[b] : 0;
            mesh.boneIndices[v][j] = static_cast<uint8_t>(std::max(own, 0));
        }
    model.parts.push_back(SkinnedPart(name + kGarmentMeshSuffix, std::move(mesh), std::move(colors)));
    return model;
}

// A piece that sits still on one bone (a veil, a hair style) wholly weighted to it.
MeshData OnBone(MeshData modelSpace, const SkeletonData& rig, const char* bone) {
    BindToBone(modelSpace, rig.Find(bone));
    return modelSpace;
}

}  // namespace

std::vector<BrideGarment> BuildBrideClothes() {
    using namespace BrideParts;
    const PersonFrame f = MakePersonFrame(HumanShape{}, BodyLook{});
    std::vector<BrideGarment> out;
    auto add = [&](const char* name, MeshData mesh, std::vector<Color> colors, bool worn) {
        out.push_back({Garment(name, std::move(mesh), f.rig, std::move(colors)), worn});
    };
    add(PlainDress, MakePlainDress(f), {Palette::SkyBlue, Color::white()}, true);
    add(Underwear, MakeUnderwear(f), {Palette::Ivory}, true);
    add(WeddingDress1, MakeBallGown(f), {Palette::BridalWhite, Palette::SoftPink}, false);
    add(WeddingDress2, MakeMermaidDress(f), {Palette::Ivory, Palette::Pearl}, false);
    add(WeddingDress3, MakeTrainDress(f), {Palette::BridalWhite, Palette::Pink}, false);
    add(WeddingDress4, MakeShortDress(f), {Palette::Ivory, Palette::HotPink}, false);
    add(WeddingDress5, MakeTeaDress(f), {Palette::Ivory, Palette::SoftPink}, false);
    add(TornDress, MakeTornDress(f), {Palette::BridalWhite}, false);
    add(Veil, OnBone(MakeVeil(f), f.rig, "Head"), {Color(1, 1, 1, 0.8f), Palette::Pearl}, false);
    add(Heels, MakeHeels(f), {Palette::Pearl, Palette::Pink}, false);
    for (const HairLook& hair : kHairLooks)
        if (hair.garment)
            add(hair.garment, OnBone(MakeHair(f, hair.shape), f.rig, "Head"),
                {Palette::HairColors()[hair.color], Palette::Pink}, hair.garment == std::string(Hair1));
    return out;
}

std::optional<ModelPart> BuildBrideHairStyle(const std::string& style) {
    for (const HairLook& hair : kHairLooks)
        if (style == hair.style) {
            const PersonFrame f = MakePersonFrame(HumanShape{}, BodyLook{});
            return BonePart(std::string("Hair.") + hair.style, MakeHair(f, hair.shape), f.rig, "Head",
                            {Palette::HairColors()[hair.color], Palette::Pink});
        }
    return std::nullopt;
}

}  // namespace engine
