// The loading scene "Main": a title and the progress bar with its "%NN"
// text on its first frame; on the next the services, the data-version check
// and the loading controller that picks and loads the level.
#pragma once

namespace game {

// Inside the current build scope; `levelCount` entries go into the
// loader's `levels`.
void BuildLoadingScene(int levelCount);

}  // namespace game
