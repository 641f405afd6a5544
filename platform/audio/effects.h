// The game's sound effects, made in code: short one-off sounds that start
// and end at rest.
#pragma once

#include <vector>

namespace engine::effects {

std::vector<float> Squelch();  // stepping into mud
std::vector<float> Bump();     // running into an obstacle
std::vector<float> Splash();   // falling into the water
std::vector<float> Click();    // a button press
std::vector<float> Chime();    // picking something up
std::vector<float> Crash();    // hitting an obstacle hard
std::vector<float> Fanfare();  // winning the race
std::vector<float> Coin();     // a step of a counting reward
std::vector<float> Sigh();     // losing at the line
std::vector<float> Whoosh();   // something thrown through the air

}  // namespace engine::effects
