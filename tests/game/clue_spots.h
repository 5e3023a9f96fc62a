// One laid-out spot of a clue and the check that it is drawn: visible, fully
// opaque, in its colour or with its text, at its scale, and not covered by an
// opaque node drawn after it at its centre.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayDriver.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

struct ClueSpot {
    enum class Kind {
        Paint,    // a colour layer in `colour`
        Words,    // a text node reading `text` (in `colour` when `coloured`)
        Picture,  // a picture whose file's base name holds the word `text`
        Title,    // a button whose title reads `text`
    };
    Kind kind;
    std::string path;
    stage::Color3B colour;
    std::string text;
    float scale = 1.f;  // of the spot on screen, against its laid-out size
    bool coloured = false;
};

// The spot's rectangle on screen: left, bottom, right, top.
struct ScreenBox {
    float x0, y0, x1, y1;
    bool contains(const stage::Vec2& p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
    stage::Vec2 centre() const { return stage::Vec2((x0 + x1) / 2, (y0 + y1) / 2); }
    float width() const { return x1 - x0; }
};

inline ScreenBox screenBox(const stage::Node* node) {
    const auto size = node->getContentSize();
    const stage::Vec2 corners[] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : corners) {
        const auto p = node->convertToWorldSpace(c);
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

// Whether the node paints over what lies below it at full opacity: a colour
// layer, a picture (or its placeholder box), a panel with a background.
inline bool paintsOpaque(const stage::Node* node) {
    if (node->getDisplayedOpacity() < 255) return false;
    if (node->getContentSize().width <= 0 || node->getContentSize().height <= 0) return false;
    if (dynamic_cast<const stage::ColorLayer*>(node)) return true;
    if (auto* image = dynamic_cast<const stage::ImageView*>(node)) return !image->getFileName().empty();
    if (auto* sprite = dynamic_cast<const stage::Sprite*>(node)) return !sprite->getFileName().empty();
    if (auto* button = dynamic_cast<const stage::Button*>(node)) return !button->getNormalFileName().empty();
    if (auto* panel = dynamic_cast<const stage::Panel*>(node))
        return panel->hasBackgroundColor() && panel->getBackgroundColor().a == 255;
    return false;
}

// Visible nodes below `node` in the order they are drawn: children with a
// negative z first, then the node, then the rest; then by global z.
inline void drawOrder(stage::Node* node, std::vector<stage::Node*>& out) {
    if (!node->isVisible()) return;
    const auto& kids = node->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], out);
    out.push_back(node);
    for (; i < kids.size(); ++i) drawOrder(kids[i], out);
}

inline bool isBelow(const stage::Node* node, const stage::Node* ancestor) {
    for (auto* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// The opaque node drawn over the centre of `spot`, or null.
inline stage::Node* coverOf(stage::Node* spot) {
    stage::Node* root = spot;
    while (root->getParent()) root = root->getParent();
    std::vector<stage::Node*> order;
    drawOrder(root, order);
    std::stable_sort(order.begin(), order.end(), [](const stage::Node* a, const stage::Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    const auto at = std::find(order.begin(), order.end(), spot);
    if (at == order.end()) return nullptr;
    const auto centre = screenBox(spot).centre();
    for (auto it = at + 1; it != order.end(); ++it)
        if (!isBelow(*it, spot) && paintsOpaque(*it) && screenBox(*it).contains(centre)) return *it;
    return nullptr;
}

inline std::string baseName(const std::string& file) {
    const auto slash = file.find_last_of('/');
    auto name = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

inline std::string describeColour(const stage::Color3B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// "" when the spot is drawn as it should be, else what is wrong.
inline std::string checkClueSpot(stage::Node* node, const ClueSpot& spot) {
    using Kind = ClueSpot::Kind;
    if (!node->isVisibleOnScreen()) return "hidden";
    if (node->getDisplayedOpacity() != 255) return "opacity " + std::to_string(node->getDisplayedOpacity());
    switch (spot.kind) {
        case Kind::Paint: {
            if (!dynamic_cast<stage::ColorLayer*>(node)) return "not a colour layer: " + PlayDriver::describe(node);
            if (node->getColor() != spot.colour)
                return "colour " + describeColour(node->getColor()) + ", not " + describeColour(spot.colour);
            break;
        }
        case Kind::Words: {
            auto* text = dynamic_cast<stage::Text*>(node);
            if (!text) return "not a text: " + PlayDriver::describe(node);
            if (text->getString() != spot.text) return "reads \"" + text->getString() + "\", not \"" + spot.text + "\"";
            if (spot.coloured && node->getColor() != spot.colour)
                return "text colour " + describeColour(node->getColor()) + ", not " + describeColour(spot.colour);
            break;
        }
        case Kind::Picture: {
            auto* image = dynamic_cast<stage::ImageView*>(node);
            if (!image) return "not a picture: " + PlayDriver::describe(node);
            if (baseName(image->getFileName()).find(spot.text) == std::string::npos)
                return "shows \"" + baseName(image->getFileName()) + "\", which does not say " + spot.text;
            break;
        }
        case Kind::Title: {
            auto* button = dynamic_cast<stage::Button*>(node);
            if (!button) return "not a button: " + PlayDriver::describe(node);
            if (button->getTitleText() != spot.text)
                return "title \"" + button->getTitleText() + "\", not \"" + spot.text + "\"";
            break;
        }
    }
    const auto box = screenBox(node);
    if (box.width() <= 0) return "no size";
    const float scale = box.width() / node->getContentSize().width;
    if (std::fabs(scale - spot.scale) > 0.01f)
        return "drawn at scale " + std::to_string(scale) + ", not " + std::to_string(spot.scale);
    if (auto* cover = coverOf(node)) return "covered by " + PlayDriver::describe(cover);
    return "";
}
