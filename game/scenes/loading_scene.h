// The loading scene "Main": the services, a title, the progress bar with its
// "%NN" text, and the loading controller that picks and loads the level.
#pragma once

namespace game {

class MainController;

// Inside the current build scope; `levelCount` entries go into `levels`.
MainController* BuildLoadingScene(int levelCount);

}  // namespace game
