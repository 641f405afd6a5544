// The page dots under a paged list: one PageSection per page, the current
// one showing its selected picture.
#pragma once

#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"

namespace game {

class PageSection : public engine::Behaviour {
public:
    engine::GameObject* selected = nullptr;    // shown for the current page
    engine::GameObject* unselected = nullptr;  // shown otherwise
    void Activate(bool isSelect);
};

class PageSectionControl : public engine::Behaviour {
public:
    engine::Prefab pageSectionTemplate;  // one dot; its root carries a PageSection
    std::vector<PageSection*> pageSections;
    float spacing = 0;  // when set, the dots are laid in a row this far apart, centred on the node

    // Adds `count` dots under this node and marks the first of the list.
    void CreateSection(int count);
    // Marks the dot at `index`; an index with no dot clears them all, with a log line.
    void SelectSection(int index);
};

}  // namespace game
