/*
 * Builds a touchable picture; the fallback size is set before the picture is loaded, since setting
 * it afterwards would overwrite the size a loaded picture brings.
 */
#include "Scene/ItemLayer.h"

void ItemLayer::setWidgetEvent(stage::Widget* widget, const std::function<void()>& callback) {
    if (!widget) return;
    widget->addTouchEventListener([callback](stage::Ref*, stage::Widget::TouchEventType type) {
        if (type == stage::Widget::TouchEventType::ENDED && callback) callback();
    });
}

bool ItemLayer::init(const std::string& file) {
    if (!stage::ImageView::init()) return false;
    setContentSize(stage::Size(FALLBACK_SIZE, FALLBACK_SIZE));
    loadTexture(file);
    setTouchEnabled(true);
    return true;
}
