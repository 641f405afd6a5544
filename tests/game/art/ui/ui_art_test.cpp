// The game's pictures drawn in code: every one has ink, and each is painted
// once per shown size.
#include "game/art/ui/ui_art.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(UIArt, PicturesAreDrawnAndKeptAtTheShownSize) {
    // Every picture has ink, and asking again at the same size reuses the bitmap.
    SpritePtr all[] = {UIArt::RoundedPanel(),   UIArt::PinkButton(),      UIArt::WhiteButton(),   UIArt::Veil(),
                       UIArt::Dress(),          UIArt::Bouquet(),         UIArt::Heels(),         UIArt::Diamond(),
                       UIArt::CheckMark(),      UIArt::Crown(),           UIArt::Flag(0),         UIArt::Flag(5),
                       UIArt::BadgeSelected(),  UIArt::BadgeBought(),     UIArt::BadgeRewarded(), UIArt::BadgeLocked(),
                       UIArt::SpeedMeterDial(), UIArt::SpeedMeterNeedle()};
    for (const SpritePtr& s : all) {
        const Image* img = s->ImageAt(0.5f);
        ASSERT_NE(img, nullptr);
        int inked = 0;
        for (size_t i = 3; i < img->rgba.size(); i += 4) inked += img->rgba[i] > 128;
        EXPECT_GT(inked, img->width * img->height / 20);
        EXPECT_EQ(s->ImageAt(0.5f), img);
        // Twice the scale, about twice the pixels across.
        EXPECT_NEAR(s->ImageAt(1.0f)->width, 2 * img->width, 2);
    }
    EXPECT_EQ(UIArt::Flag(UIArt::FlagDesignCount()), UIArt::Flag(0));
    EXPECT_EQ(UIArt::ItemIcon(3), UIArt::Bouquet());
    EXPECT_EQ(UIArt::ItemIcon(5), nullptr);
}

}  // namespace
