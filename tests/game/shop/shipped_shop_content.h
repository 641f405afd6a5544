// The shop catalogue as the game ships it (content/shop), read as the app
// reads it at start, for tests on the real bride.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/art/models/hair_templates.h"
#include "game/shop/shop_content.h"

namespace game::testing {

inline std::string SourceDir() {
    const char* env = std::getenv("ALTAR_SOURCE_DIR");
    return env ? env : ".";
}

inline void UseShippedShopContent() {
    auto content = ReadShopContent(SourceDir() + "/content", HairTemplate);
    EXPECT_TRUE(content) << content.error();
    if (content) SetShopContent(std::move(content.value()));
}

}  // namespace game::testing
