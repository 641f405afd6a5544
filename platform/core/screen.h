// The size of the screen in pixels, as the host (window or headless run)
// reports it. Screen positions have their origin at the bottom left, x
// right and y up, as touch positions do.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);  // host side
};

}  // namespace engine
