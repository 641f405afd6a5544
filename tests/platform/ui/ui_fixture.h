// A world with one canvas on a 540 × 960 screen (half the 1080 × 1920
// reference, so one reference unit is half a pixel), and helpers to make
// widgets and to feed the pointer.
#pragma once

#include <string>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace testing_ui {

struct UIFixture {
    UIFixture(int w = 540, int h = 960) {
        engine::Time::Reset();
        engine::Screen::SetSize(w, h);
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
    }
    engine::World world;
    engine::GameObject* canvasObject;
    engine::Canvas* canvas;
    engine::EventSystem events;

    // An element anchored at the parent's centre, `pos` and `size` in reference units.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                engine::Vector2 size, bool withImage = true) {
        engine::GameObject* o = world.CreateObject(name, (parent ? parent : canvasObject)->transform());
        o->AddComponent<engine::RectTransform>()->AnchorAt({0.5f, 0.5f}, pos, size);
        if (withImage) o->AddComponent<engine::UIImage>();
        return o;
    }
    void Down(engine::Vector2 p) { events.ProcessPointer({0, p, true, true, false}); }
    void Move(engine::Vector2 p) { events.ProcessPointer({0, p, false, true, false}); }
    void Up(engine::Vector2 p) { events.ProcessPointer({0, p, false, false, true}); }
    void Hover(engine::Vector2 p) { events.ProcessPointer({0, p, false, false, false}); }
    void Tap(engine::Vector2 p) {
        Down(p);
        Up(p);
    }
};

}  // namespace testing_ui
