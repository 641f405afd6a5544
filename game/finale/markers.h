// Scene markers of the finale: where the winner and the groom meet, and
// where the groom waits for the bouquet throw. They hold nothing; the
// progress bar and the throw look them up by class.
#pragma once

#include "platform/scene/behaviour.h"

namespace game {

class KissPoint : public engine::Behaviour {};
class GroomPoint : public engine::Behaviour {};

}  // namespace game
