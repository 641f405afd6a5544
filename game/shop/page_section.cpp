/*
 * Makes a row of page dots and switches which one is marked. CreateSection instantiates the
 * template and fills pageSections; SelectSection then works on that list, clearing each dot before
 * marking one, so it needs no memory of the previous choice.
 */
#include "game/shop/page_section.h"

#include "platform/core/debug.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace game {

void PageSection::Activate(bool isSelect) {
    if (selected) selected->SetActive(isSelect);
    if (unselected) unselected->SetActive(!isSelect);
}

void PageSectionControl::CreateSection(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* dot = pageSectionTemplate.Instantiate(transform());
        PageSection* section = dot ? dot->GetComponent<PageSection>() : nullptr;
        if (section) pageSections.push_back(section);
    }
    if (spacing > 0) {
        // Half the row's length to the left, so the row is centred: three dots 40 apart stand at
        // -40, 0 and 40, four at -60, -20, 20 and 60.
        const float first = -spacing * static_cast<float>(pageSections.size() - 1) / 2;
        for (size_t i = 0; i < pageSections.size(); ++i)
            if (auto* rt = pageSections[i]->GetComponent<engine::RectTransform>())
                rt->SetAnchoredX(first + spacing * static_cast<float>(i));
    }
    if (!pageSections.empty()) pageSections.front()->Activate(true);
}

void PageSectionControl::SelectSection(int index) {
    for (PageSection* s : pageSections) s->Activate(false);
    if (index < 0 || index >= static_cast<int>(pageSections.size())) {
        engine::Debug::Log("PageSectionControl: no page dot " + std::to_string(index) + " of " +
                           std::to_string(pageSections.size()));
        return;
    }
    pageSections[index]->Activate(true);
}

}  // namespace game
