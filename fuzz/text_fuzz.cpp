// Feeds arbitrary bytes to a text label: the first bytes pick its size,
// outline, shadow, wrapping and rectangle, the rest is its text as UTF-8,
// malformed or not. Laying it out and drawing it must not crash, and
// decoding what the encoder wrote gives back the same code points.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/time.h"
#include "platform/render/draw_list_2d.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    std::string_view utf8(reinterpret_cast<const char*>(data) + 4, size - 4);
    auto codepoints = engine::DecodeUtf8(utf8);
    if (engine::DecodeUtf8(engine::EncodeUtf8(codepoints)) != codepoints) std::abort();

    testing_ui::UIFixture f;  // resets the clock
    // The font keeps the sizes drawn in this frame, so each run gets a frame
    // number of its own among the last few; otherwise no size ever goes.
    static int runs = 0;
    for (int i = 0, n = ++runs % 64 + 1; i < n; ++i) engine::Time::BeginFrame(1.0 / 60);
    const float width = 20.0f + data[3] * 8.0f;
    engine::GameObject* o = f.Element("label", nullptr, {0, 0}, {width, 200}, false);
    auto* text = o->AddComponent<engine::Text>();
    text->text = std::string(utf8);
    text->fontSize = 1.0f + data[0] * 1.5f;  // up to about 380 units
    text->outlineWidth = (data[1] & 15) * 1.5f;
    text->wrap = (data[1] & 16) != 0;
    if (data[1] & 32) text->shadowOffset = {3, -3};
    text->alignment = static_cast<engine::TextAnchor>(data[2] % 9);
    text->caretIndex = static_cast<int>(data[2] / 9) - 1;
    text->LayoutGlyphs(0.5f);
    text->preferredWidth();
    engine::DrawList2D list;
    f.canvas->BuildOverlay(list, 540, 960);
    return 0;
}
