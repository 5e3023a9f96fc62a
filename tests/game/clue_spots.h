// One laid-out spot of a clue and the check that it is drawn: visible, fully
// opaque, in its colour or with its text, at its scale, and not covered by an
// opaque node drawn after it at its centre; and the probe that a snapshot
// shows it so.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlayDriver.h"
#include "stage/Canvas.h"
#include "stage/Render.h"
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

// ------------------------------------------------------------ pixel probes

inline bool near(const stage::Color4B& c, const stage::Color3B& want, int tolerance) {
    return c.a == 255 && std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// Pixels inside `box` (design space) within `tolerance` of `want`.
inline int countNear(const stage::Image& image, const ScreenBox& box, const stage::Color3B& want, int tolerance) {
    const auto a = image.designToPixels().apply(stage::Vec2(box.x0, box.y0));
    const auto b = image.designToPixels().apply(stage::Vec2(box.x1, box.y1));
    int n = 0;
    for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y)
        for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x)
            if (near(image.at(x, y), want, tolerance)) ++n;
    return n;
}

inline std::string describePixel(const stage::Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

inline stage::Color3B times(const stage::Color3B& a, const stage::Color3B& b) {
    return stage::Color3B(uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255));
}

// "" when the snapshot shows the spot as laid out, else what it shows.
inline std::string probeClueSpot(const stage::Image& image, stage::Node* node, const ClueSpot& spot) {
    using Kind = ClueSpot::Kind;
    const auto box = screenBox(node);
    const float w = box.width(), h = box.y1 - box.y0;
    switch (spot.kind) {
        case Kind::Paint: {
            // Off the centre, clear of any text drawn on the paint.
            const stage::Vec2 at(box.x0 + std::max(2.f, 0.2f * w), box.y0 + std::max(2.f, 0.2f * h));
            const auto c = image.atDesign(at.x, at.y);
            if (!near(c, spot.colour, 2)) return "paint shows " + describePixel(c) + ", not " + describeColour(spot.colour);
            // A shrunken spot ends where its scale says.
            if (spot.scale < 1.f) {
                const auto outside = image.atDesign(box.x1 + 3, (box.y0 + box.y1) / 2);
                if (near(outside, spot.colour, 2)) return "paint reaches beyond its scaled size";
            }
            break;
        }
        case Kind::Words: {
            auto* text = dynamic_cast<stage::Text*>(node);
            const auto& ink4 = text->getTextColor();
            const auto ink = times(stage::Color3B(ink4.r, ink4.g, ink4.b), node->getColor());
            if (countNear(image, box, ink, 24) < 8) return "no ink of " + describeColour(ink) + " in the text's box";
            break;
        }
        case Kind::Title: {
            auto* button = dynamic_cast<stage::Button*>(node);
            if (countNear(image, box, button->getTitleColor(), 24) < 8) return "no title ink in the button";
            break;
        }
        case Kind::Picture: {
            auto* picture = dynamic_cast<stage::ImageView*>(node);
            const auto fill4 = stage::Renderer::placeholderColour(picture->getFileName());
            const auto fill = times(stage::Color3B(fill4.r, fill4.g, fill4.b), node->getColor());
            const auto c = image.atDesign((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
            if (!near(c, fill, 2)) return "box shows " + describePixel(c) + ", not the placeholder of its file";
            // The file's name along the top.
            const ScreenBox top{box.x0, box.y1 - 24, box.x1, box.y1};
            if (countNear(image, top, stage::Color3B(40, 40, 40), 30) < 8) return "no name along the top";
            break;
        }
    }
    return "";
}
