// Which physics layers collide: a project setting, made once when the app
// starts (and again by a reset to app start), never by a level build.
#pragma once

namespace game {

// Rivals on the ground pass through one another; in the air they pass
// through everything thrown, and so does the thrown bouquet through them.
// The runners' bumpers meet only bumpers. Every other pair collides.
void SetUpPhysicsLayers();

}  // namespace game
