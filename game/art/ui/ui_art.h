// The UI's pictures, drawn in code as anti-aliased shapes and painted at
// the size they are shown. Each call returns the same shared sprite.
// Icons are 128 × 128 design units; panels and buttons are sliced.
#pragma once

#include "platform/ui/service_overlays.h"
#include "platform/ui/sprite.h"

namespace engine::UIArt {

// Palette of the UI: white panels, pink accents, a dark plum for outlines.
inline constexpr Color kPink = Color(1.0f, 0.36f, 0.60f);
inline constexpr Color kLightPink = Color(1.0f, 0.80f, 0.88f);
inline constexpr Color kPlum = Color(0.24f, 0.12f, 0.20f);
inline constexpr Color kGold = Color(1.0f, 0.78f, 0.24f);
inline constexpr Color kCyan = Color(0.22f, 0.88f, 0.94f);
inline constexpr Color kGreen = Color(0.30f, 0.85f, 0.40f);

SpritePtr RoundedPanel();   // white with a soft pink rim; sliced, 48-unit corners
SpritePtr PinkButton();     // a raised pink pill; sliced
SpritePtr WhiteButton();    // the same in white with a pink lip
SpritePtr Circle();         // a plain white disc (dots, plain round images)
SpritePtr Bar();            // a white rounded bar for fills and progress; sliced

SpritePtr Veil();
SpritePtr Dress();
SpritePtr Bouquet();
SpritePtr Heels();
SpritePtr Diamond();
// By the game's item number: 1 veil, 2 wedding dress, 3 bouquet, 4 heels; null otherwise.
SpritePtr ItemIcon(int id);
SpritePtr CheckMark();
SpritePtr Crown();

int FlagDesignCount();
SpritePtr Flag(int design);  // 96 × 64 units; the design number wraps around

SpritePtr BadgeSelected();
SpritePtr BadgeBought();
SpritePtr BadgeRewarded();
SpritePtr BadgeLocked();

// The speed meter: a half dial 256 × 144 (its pivot, the needle's hub, at
// the bottom centre) and the needle 24 × 128 pointing up from its hub at the
// bottom centre.
SpritePtr SpeedMeterDial();
SpritePtr SpeedMeterNeedle();

// The services' screens (video, consent, review) in the game's look: the
// rounded panel, the pink button, pink accents and plum texts.
ServiceOverlayLook ServiceScreens();

}  // namespace engine::UIArt
