// The shop of a level scene: the stage the bride stands on while the shop
// is open (with its own camera), the shop canvas with its three tabs of
// paged tiles, and the controllers wired to the level's wallet, the bride
// and the save file. Object names are stable: scripted input presses the
// buttons and tiles by name (docs/cli.md).
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct LevelScreen;
struct WalletScreen;
class ControllerPlayer;
class ShopController;
class UIShopSystem;
struct ShopItem;

namespace shop_names {
inline constexpr const char* kShopController = "ShopController";
inline constexpr const char* kUIShopSystem = "UIShopSystem";
inline constexpr const char* kStage = "ShopStage";
inline constexpr const char* kStageCamera = "ShopCamera";
inline constexpr const char* kCanvas = "ShopCanvas";
inline constexpr const char* kCloseButton = "ShopCloseButton";
inline constexpr const char* kDiamondText = "ShopDiamondText";
inline constexpr const char* kTabs = "ShopTabs";
inline constexpr const char* kHairTab = "HairTab";
inline constexpr const char* kDressTab = "DressTab";
inline constexpr const char* kSkinToneTab = "SkinToneTab";
inline constexpr const char* kHairPanel = "HairPanel";
inline constexpr const char* kDressPanel = "DressPanel";
inline constexpr const char* kSkinTonePanel = "SkinTonePanel";
inline constexpr const char* kHairList = "HairList";
inline constexpr const char* kDressList = "DressList";
inline constexpr const char* kSkinToneList = "SkinToneList";
inline constexpr const char* kBuyButton = "BuyButton";
inline constexpr const char* kBuyPrice = "BuyPrice";
inline constexpr const char* kEquipButton = "EquipButton";
inline constexpr const char* kClaimButton = "ClaimButton";
inline constexpr const char* kEnoughGem = "EnoughGem";
inline constexpr const char* kBuySparkle = "BuySparkle";
}  // namespace shop_names

struct ShopScreen {
    ShopController* controller = nullptr;
    UIShopSystem* ui = nullptr;
    engine::GameObject* canvas = nullptr;
};

// Inside the current build scope, after the level screen, the runners and
// the wallet (the screen lists what the bride's dressing loaded).
ShopScreen BuildShopScreen(const LevelScreen& screen, const WalletScreen& wallet, ControllerPlayer* player);

}  // namespace game
