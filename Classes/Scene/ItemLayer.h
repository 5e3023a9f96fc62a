// An item picture inside the item close-up that reacts to taps itself.
#pragma once

#include <functional>

#include "Manager/ItemManager.h"
#include "stage/Widgets.h"

class ItemLayer : public stage::ImageView {
public:
    // Runs `callback` when a touch on the widget ends on it. Unlike the base
    // layer's rule it does not wait for GameManager::isTouch.
    static void setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback);

    using stage::ImageView::init;
    bool init(const std::string& file) override;

    ItemManager::ItemType getItemType() const { return itemType; }

protected:
    // Pictures are not shipped with every package: the item keeps this size
    // when its picture cannot be read, so it stays tappable.
    static constexpr float FALLBACK_SIZE = 400.f;

    ItemManager::ItemType itemType = ItemManager::NONE;
};
