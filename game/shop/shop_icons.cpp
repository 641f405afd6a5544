/*
 * Fills in the shop items' icons through a painter that another part of the program installs. The
 * painter and its owner are shared static state; IconFor draws one item on request and keeps the
 * result, and DrawMissing calls it along the catalogue within a time budget.
 */
#include "game/shop/shop_icons.h"

#include <chrono>

#include "game/shop/shop_system.h"
#include "platform/render/draw_list_2d.h"
#include "platform/ui/sprite.h"

namespace game::ShopIcons {

namespace {

Painter& CurrentPainter() {
    static Painter painter;
    return painter;
}

const void*& PainterOwner() {
    static const void* owner = nullptr;
    return owner;
}

}  // namespace

void SetPainter(Painter painter, const void* owner) {
    CurrentPainter() = std::move(painter);
    PainterOwner() = owner;
}

void ClearPainter(const void* owner) {
    if (PainterOwner() != owner) return;
    CurrentPainter() = nullptr;
    PainterOwner() = nullptr;
}

bool HasPainter() { return static_cast<bool>(CurrentPainter()); }

std::shared_ptr<const engine::Sprite> IconFor(ShopItem& item) {
    // An icon already drawn is returned even after the painter has gone.
    if (item.itemIcon || !CurrentPainter()) return item.itemIcon;
    if (std::shared_ptr<engine::Image> picture = CurrentPainter()(item))
        item.itemIcon = engine::Sprite::FromImage(std::move(picture));
    return item.itemIcon;
}

bool DrawMissing(ShopSystem& shop, double budgetSeconds) {
    if (!CurrentPainter()) return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (ShopItem& item : shop.shopSystemData.shopItems) {
        if (item.itemIcon) continue;
        // The painter gives nothing only when nothing renders: no use
        // asking for the rest.
        if (!IconFor(item)) return true;
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
    }
    // The loop may have stopped on time just after the last icon, so the items are checked again:
    // with none empty the answer is true despite the spent budget.
    for (const ShopItem& item : shop.shopSystemData.shopItems)
        if (!item.itemIcon) return false;
    return true;
}

}  // namespace game::ShopIcons
