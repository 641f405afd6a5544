#include "platform/core/screen.h"

namespace engine {

namespace {
int gWidth = 540, gHeight = 960;  // the portrait window by default
}

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int width, int height) {
    if (width > 0) gWidth = width;
    if (height > 0) gHeight = height;
}

}  // namespace engine
