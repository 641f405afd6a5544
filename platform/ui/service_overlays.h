// The services' own screens in the windowed game, drawn over everything
// else: the rewarded video's full-screen "Reward video" with its
// countdown and close button, the consent screen and the privacy screen, and the review
// prompt "Enjoying the game?". The services keep the state (platform/sdk);
// this draws it and answers the close buttons. While a screen is open it
// owns the pointer: a tap on its close button closes it, other taps reach
// nothing under it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_list_2d.h"
#include "platform/ui/affine2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/sprite.h"

namespace engine {

class UIModule;

// What the services have open, topmost first when several are.
enum class ServiceScreen { None, Video, Consent, Privacy, Review };

// How the screens look: the game gives its own sliced panel and button and
// its colours. Without pictures the panel and button are plain rectangles.
struct ServiceOverlayLook {
    SpritePtr panel;
    SpritePtr button;
    Color accent = Color::Bytes(70, 110, 200);        // the video's countdown ring; a plain button
    Color accentLight = Color::Bytes(200, 210, 240);  // the video's last line
    Color text = Color::Bytes(30, 30, 40);            // the panels' texts
    Color highlight = Color::Bytes(230, 170, 40);     // the review prompt's stars
};

class ServiceOverlays : public OverlaySource {
public:
    explicit ServiceOverlays(ServiceOverlayLook look = {}) : look_(std::move(look)) {}
    // Also takes the module's pointers before its canvases do, while a screen
    // is open; the module gets its own pointer source back when this goes.
    explicit ServiceOverlays(UIModule& ui, ServiceOverlayLook look = {});
    ~ServiceOverlays() override;
    ServiceOverlays(const ServiceOverlays&) = delete;
    ServiceOverlays& operator=(const ServiceOverlays&) = delete;

    // The topmost open screen: the video over the consent screens over the review prompt.
    static ServiceScreen Open();

    void BuildOverlay(DrawList2D& out, int screenWidth, int screenHeight) override;
    // True when the sample belongs to an open screen (and so not to the game).
    bool HandlePointer(const PointerSample& sample, int screenWidth, int screenHeight);

    // The open screen's close button in screen pixels (none for the video,
    // which runs its time). Laid out as BuildOverlay draws it.
    static std::optional<Rect> CloseButton(ServiceScreen screen, int screenWidth, int screenHeight);
    // The texts the open screen shows, top to bottom (what tests and logs read).
    static std::vector<std::string> Texts(ServiceScreen screen);

private:
    ServiceOverlayLook look_;
    UIModule* ui_ = nullptr;
    std::function<std::vector<PointerSample>()> previousSource_;
    bool pressOnButton_ = false;
    std::vector<int> pressesBeforeOpen_;  // pointers held down before a screen opened: the game keeps them
};

}  // namespace engine
