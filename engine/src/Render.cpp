#include "stage/Render.h"

#include <algorithm>
#include <cmath>

#include "stage/Engine.h"
#include "stage/Widgets.h"

namespace stage {

namespace {

uint8_t mul(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * unsigned(b) + 127u) / 255u); }

Color4B tinted(const Color4B& c, const Color3B& tint, uint8_t opacity) {
    return Color4B(mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, opacity));
}

Color4B withOpacity(const Color3B& c, uint8_t opacity) { return Color4B(c.r, c.g, c.b, opacity); }

Color4B fromFloat(const Color4F& c, uint8_t opacity) {
    auto to = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return Color4B(to(c.r), to(c.g), to(c.b), mul(to(c.a), opacity));
}

bool upright(const Affine& t) { return t.b == 0.f && t.c == 0.f && t.a > 0.f && t.d < 0.f; }

// The picture a boxed node shows, or null when it is not a boxed picture.
const std::string* pictureOf(Node* node) {
    if (auto* button = dynamic_cast<Button*>(node)) {
        if (!button->isEnabled() && !button->getDisabledFileName().empty()) return &button->getDisabledFileName();
        if (button->isHighlighted() && !button->getPressedFileName().empty()) return &button->getPressedFileName();
        return &button->getNormalFileName();
    }
    if (auto* image = dynamic_cast<ImageView*>(node)) return &image->getFileName();
    if (auto* item = dynamic_cast<MenuItemImage*>(node))
        return item->isSelected() && !item->getSelectedFileName().empty() ? &item->getSelectedFileName()
                                                                           : &item->getNormalFileName();
    if (auto* sprite = dynamic_cast<Sprite*>(node)) return &sprite->getFileName();
    return nullptr;
}

// At most this many opaque boxes are remembered while culling a frame.
constexpr size_t kMaxCovers = 16;

// Small label text for placeholders, never larger than the box allows.
constexpr float kLabelSize = 14.f;
constexpr float kBorder = 2.f;
constexpr float kEditMargin = 8.f;

}  // namespace

// ---------------------------------------------------------------- Renderer

Color4B Renderer::placeholderColour(const std::string& file) {
    // FNV-1a of the name picks a hue; light enough that clues drawn on top read.
    uint32_t h = 2166136261u;
    for (unsigned char c : file) h = (h ^ c) * 16777619u;
    const float hue = float(h % 360u) / 60.f;
    const float s = 0.35f, v = 0.85f;
    const float c = v * s, x = c * (1.f - std::fabs(std::fmod(hue, 2.f) - 1.f)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (int(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto to = [m](float f) { return uint8_t(std::lround((f + m) * 255.f)); };
    return Color4B(to(r), to(g), to(b), 255);
}

void Renderer::drawFrame(const Viewport& viewport) {
    _drawn = 0;
    _canvas.clear(Color4B(0, 0, 0, 255));
    auto& engine = Engine::get();
    Scene* shown = engine.getRunningScene();
    float veil = 0.f;
    if (engine.isInTransition()) {
        // The old scene fades into the colour, then the new one out of it.
        const float p = engine.getFadeProgress();
        if (p < 0.5f) {
            shown = engine.getOutgoingScene();
            veil = p * 2.f;
        } else {
            veil = (1.f - p) * 2.f;
        }
    }
    const Affine& t = viewport.designToPixels();
    if (shown) drawTree(shown, t);
    if (veil > 0.f) {
        const Size d = viewport.design();
        _canvas.fillRect(t, Rect(0, 0, d.width, d.height),
                         withOpacity(engine.getFadeColor(), uint8_t(std::lround(std::min(veil, 1.f) * 255.f))));
    }
    _canvas.flush();
}

void Renderer::drawTree(Node* root, const Affine& designToPixels) {
    _items.clear();
    collect(root, designToPixels, 255, false);
    const bool layered = std::any_of(_items.begin(), _items.end(), [](const Item& i) { return i.globalZ != 0.f; });
    if (layered)
        std::stable_sort(_items.begin(), _items.end(),
                         [](const Item& a, const Item& b) { return a.globalZ < b.globalZ; });
    cull();
    for (size_t i = 0; i < _items.size(); ++i)
        if (!_skip[i]) drawNode(_items[i]);
}

void Renderer::cull() {
    _skip.assign(_items.size(), false);
    if (!_culling) return;
    _covers.clear();
    for (size_t i = _items.size(); i-- > 0;) {
        PixelBox b;
        if (extent(_items[i], b)) {
            const bool hidden = std::any_of(_covers.begin(), _covers.end(), [&](const PixelBox& c) {
                return c.x0 <= b.x0 && c.y0 <= b.y0 && c.x1 >= b.x1 && c.y1 >= b.y1;
            });
            if (hidden) {
                _skip[i] = true;
                continue;
            }
        }
        if (_covers.size() < kMaxCovers && opaqueBox(_items[i], b)) _covers.push_back(b);
    }
}

bool Renderer::extent(const Item& item, PixelBox& box) const {
    Node* node = item.node;
    Rect local(0, 0, node->getContentSize().width, node->getContentSize().height);
    if (auto* draw = dynamic_cast<DrawNode*>(node)) {
        bool any = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        auto grow = [&](const Vec2& p, float r) {
            if (!any) x0 = p.x - r, y0 = p.y - r, x1 = p.x + r, y1 = p.y + r;
            x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r), x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
            any = true;
        };
        for (const auto& s : draw->getSegments()) {
            // Thin lines reach one radius past their ends.
            grow(s.from, s.radius * 2), grow(s.to, s.radius * 2);
        }
        for (const auto& d : draw->getDots()) grow(d.at, d.radius);
        if (!any) return false;
        local = Rect(x0, y0, x1 - x0, y1 - y0);
    } else if (dynamic_cast<ColorLayer*>(node) || dynamic_cast<Panel*>(node)) {
    } else if (pictureOf(node)) {
        auto* button = dynamic_cast<Button*>(node);
        if (button && !button->getTitleText().empty()) return false;  // a title may reach past the box
    } else {
        return false;
    }
    const Affine& t = item.toPixels;
    const Vec2 corners[4] = {t.apply(Vec2(local.getMinX(), local.getMinY())), t.apply(Vec2(local.getMaxX(), local.getMinY())),
                             t.apply(Vec2(local.getMinX(), local.getMaxY())), t.apply(Vec2(local.getMaxX(), local.getMaxY()))};
    box = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        box.x0 = std::min(box.x0, c.x), box.y0 = std::min(box.y0, c.y);
        box.x1 = std::max(box.x1, c.x), box.y1 = std::max(box.y1, c.y);
    }
    // A pixel more on each side for rounding and smoothing.
    box = {std::floor(box.x0) - 1, std::floor(box.y0) - 1, std::ceil(box.x1) + 1, std::ceil(box.y1) + 1};
    return true;
}

bool Renderer::opaqueBox(const Item& item, PixelBox& box) {
    Node* node = item.node;
    const Size& size = node->getContentSize();
    if (item.opacity != 255 || !upright(item.toPixels) || size.width <= 0 || size.height <= 0) return false;
    bool opaque = false;
    if (dynamic_cast<ColorLayer*>(node)) {
        opaque = true;
    } else if (auto* panel = dynamic_cast<Panel*>(node)) {
        opaque = panel->hasBackgroundColor() && panel->getBackgroundColor().a == 255;
    } else if (const std::string* file = pictureOf(node)) {
        // A placeholder is opaque; a real picture may not be.
        opaque = !file->empty() && !_canvas.hasPicture(*file);
    }
    if (!opaque) return false;
    const Affine& t = item.toPixels;
    const Vec2 tl = t.apply(Vec2(0, size.height)), br = t.apply(Vec2(size.width, 0));
    // Exactly the pixels a box fill sets.
    box = {std::round(tl.x), std::round(tl.y), std::round(br.x), std::round(br.y)};
    return true;
}

void Renderer::collect(Node* node, const Affine& parentToPixels, uint8_t parentOpacity, bool parentCascades) {
    if (!node->isVisible()) return;
    const Affine t = node->nodeToParentTransform().then(parentToPixels);
    const uint8_t opacity = parentCascades ? mul(node->getOpacity(), parentOpacity) : node->getOpacity();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], t, opacity, node->isCascadeOpacityEnabled());
    // Fully transparent nodes cost nothing; their children may still show.
    if (opacity > 0) _items.push_back({node, t, opacity, node->getGlobalZOrder()});
    for (; i < children.size(); ++i) collect(children[i], t, opacity, node->isCascadeOpacityEnabled());
}

void Renderer::drawPictureOrPlaceholder(const Affine& t, const Rect& box, const std::string& file,
                                        const Color4B& tint, const Rect* insets) {
    if (box.size.width <= 0 || box.size.height <= 0 || file.empty()) return;
    if (_canvas.drawPicture(t, box, file, tint, insets)) return;
    auto colour = _placeholderColours.find(file);
    if (colour == _placeholderColours.end()) {
        colour = _placeholderColours.emplace(file, placeholderColour(file)).first;
        const auto slash = file.find_last_of('/');
        _baseNames.emplace(file, slash == std::string::npos ? file : file.substr(slash + 1));
    }
    const Color4B fill(mul(colour->second.r, tint.r), mul(colour->second.g, tint.g), mul(colour->second.b, tint.b),
                       tint.a);
    _canvas.fillRect(t, box, fill);
    const float w = box.size.width, h = box.size.height, x = box.origin.x, y = box.origin.y;
    const float e = std::min({kBorder, w / 2, h / 2});
    const Color4B edge(uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), tint.a);
    _canvas.fillRect(t, Rect(x, y, w, e), edge);
    _canvas.fillRect(t, Rect(x, y + h - e, w, e), edge);
    _canvas.fillRect(t, Rect(x, y + e, e, h - 2 * e), edge);
    _canvas.fillRect(t, Rect(x + w - e, y + e, e, h - 2 * e), edge);
    const float size = std::min(kLabelSize, h * 0.8f);
    if (size < 6.f) return;
    TextStyle style;
    style.fontSize = size;
    style.color = Color4B(40, 40, 40, tint.a);
    style.clip = true;
    // In the top-left corner, clear of titles and clues centred on the box.
    const float m = e + 2.f;
    _canvas.drawText(t, Rect(x + m, y, std::max(0.f, w - 2 * m), h - m), _baseNames[file], style);
}

void Renderer::drawNode(const Item& item) {
    Node* node = item.node;
    const Affine& t = item.toPixels;
    const uint8_t op = item.opacity;
    const Size& size = node->getContentSize();
    const Rect box(0, 0, size.width, size.height);
    const Color3B& colour = node->getColor();
    const Color4B tint = withOpacity(colour, op);
    ++_drawn;

    if (auto* edit = dynamic_cast<EditBox*>(node)) {
        const bool empty = edit->getText().empty();
        if (empty && edit->getPlaceHolder().empty()) return;
        TextStyle style;
        style.fontSize = empty ? edit->getPlaceholderFontSize() : edit->getFontSize();
        style.color = withOpacity(empty ? edit->getPlaceholderFontColor() : edit->getFontColor(), op);
        style.wrap = true;
        const Rect inner(kEditMargin, kEditMargin, std::max(0.f, size.width - 2 * kEditMargin),
                         std::max(0.f, size.height - 2 * kEditMargin));
        _canvas.drawText(t, inner, empty ? edit->getPlaceHolder() : edit->getText(), style);
        return;
    }
    if (auto* button = dynamic_cast<Button*>(node)) {
        drawPictureOrPlaceholder(t, box, *pictureOf(button), tint);
        if (!button->getTitleText().empty()) {
            TextStyle style;
            style.fontSize = button->getTitleFontSize();
            style.color = withOpacity(button->getTitleColor(), op);
            style.horizontal = style.vertical = TextAlign::Centre;
            _canvas.drawText(t, box, button->getTitleText(), style);
        }
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(node)) {
        drawPictureOrPlaceholder(t, box, slider->getBarFileName(), tint);
        if (size.width <= 0) return;
        const float x = size.width * float(slider->getPercent()) / 100.f;
        const float thumb = std::max(size.height * 0.6f, 10.f);
        _canvas.fillRect(t, Rect(0, size.height * 0.4f, x, size.height * 0.2f), Color4B(70, 110, 200, op));
        _canvas.fillCircle(t, Vec2(x, size.height * 0.5f), thumb, Color4B(60, 60, 60, op));
        return;
    }
    if (auto* text = dynamic_cast<Text*>(node)) {
        if (text->getString().empty()) return;
        TextStyle style;
        style.fontSize = text->getFontSize();
        style.color = tinted(text->getTextColor(), colour, op);
        const bool area = text->getTextAreaSize().width > 0 && text->getTextAreaSize().height > 0;
        if (area) {
            style.horizontal = text->getHorizontalAlign();
            style.vertical = text->getVerticalAlign();
            style.wrap = true;
        } else {
            // The measured box only estimates the glyphs: keep them centred in it.
            style.horizontal = style.vertical = TextAlign::Centre;
        }
        _canvas.drawText(t, box, text->getString(), style);
        return;
    }
    if (auto* image = dynamic_cast<ImageView*>(node)) {
        drawPictureOrPlaceholder(t, box, image->getFileName(), tint);
        return;
    }
    if (auto* panel = dynamic_cast<Panel*>(node)) {
        if (!panel->hasBackgroundColor()) return;
        const Color4B& c = panel->getBackgroundColor();
        _canvas.fillRect(t, box, Color4B(c.r, c.g, c.b, mul(c.a, op)));
        return;
    }
    if (auto* item = dynamic_cast<MenuItemImage*>(node)) {
        drawPictureOrPlaceholder(t, box, *pictureOf(item), tint);
        return;
    }
    if (auto* nine = dynamic_cast<NineSliceSprite*>(node)) {
        const Rect& insets = nine->getInsets();
        const bool sliced = insets.size.width > 0 || insets.size.height > 0 || insets.origin.x > 0 || insets.origin.y > 0;
        drawPictureOrPlaceholder(t, box, nine->getFileName(), tint, sliced ? &insets : nullptr);
        return;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        drawPictureOrPlaceholder(t, box, sprite->getFileName(), tint);
        return;
    }
    if (dynamic_cast<ColorLayer*>(node)) {
        _canvas.fillRect(t, box, tint);
        return;
    }
    if (auto* draw = dynamic_cast<DrawNode*>(node)) {
        for (const auto& s : draw->getSegments())
            _canvas.drawSegment(t, s.from, s.to, s.radius, fromFloat(s.color, op));
        for (const auto& d : draw->getDots()) _canvas.fillCircle(t, d.at, d.radius, fromFloat(d.color, op));
        return;
    }
    if (auto* particles = dynamic_cast<ParticleSystem*>(node)) {
        if (!particles->isActive()) return;
        // A ring of dots spreading out once a second, from the virtual clock.
        const float phase = float(std::fmod(Engine::get().getTime(), 1.0));
        const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
        const float reach = 8.f + 40.f * phase;
        const uint8_t alpha = mul(op, uint8_t(255.f * (1.f - 0.7f * phase)));
        constexpr int kDots = 12;
        for (int i = 0; i < kDots; ++i) {
            const float a = float(i) * 6.2831853f / kDots;
            _canvas.fillCircle(t, Vec2(centre.x + reach * std::cos(a), centre.y + reach * std::sin(a)), 4.f,
                               Color4B(255, 230, 120, alpha));
        }
        return;
    }
    --_drawn;  // plain nodes, layers and scenes draw nothing themselves
}

}  // namespace stage
