/*
 * Draws a random flag and name for a label, shows both and can hide them again.
 */
#include "game/settings/flag_name_generate.h"

#include "game/common/show.h"
#include "game/settings/player_name.h"
#include "platform/core/random.h"
#include "platform/sdk/random_names.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace game {

std::string FlagNameGenerate::Generate() {
    if (!flags.empty()) {
        // The list is indexed with k unchecked, so this relies on Range excluding its upper bound.
        int k = engine::Random::Range(0, static_cast<int>(flags.size()));
        if (flagImage) flagImage->SetSprite(flags[k]);
    }
    std::string name = engine::RandomNames::GetRandomName();
    if (nameText) nameText->SetText(player_name::ShownName(name));
    if (flagImage) SetShown(flagImage->gameObject(), true);
    if (nameText) SetShown(nameText->gameObject(), true);
    // The caller gets the name uncut, while the label may hold a form shortened to 14 characters.
    return name;
}

void FlagNameGenerate::Close() {
    if (flagImage) SetShown(flagImage->gameObject(), false);
    if (nameText) SetShown(nameText->gameObject(), false);
}

}  // namespace game
