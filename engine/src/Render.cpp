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

// Small label text for placeholders, never larger than the box allows.
constexpr float kLabelSize = 14.f;
constexpr float kBorder = 2.f;
constexpr float kEditMargin = 8.f;

}  // namespace

// ---------------------------------------------------------------- Viewport

Viewport::Viewport(const Size& design, int frameWidth, int frameHeight) : _design(design) {
    const float fw = float(frameWidth), fh = float(frameHeight);
    if (design.width > 0 && design.height > 0 && fw > 0 && fh > 0)
        _scale = std::min(fw / design.width, fh / design.height);
    _offset = Vec2((fw - design.width * _scale) * 0.5f, (fh - design.height * _scale) * 0.5f);
    _toPixels.a = _scale;
    _toPixels.d = -_scale;
    _toPixels.tx = _offset.x;
    _toPixels.ty = _offset.y + design.height * _scale;
}

Vec2 Viewport::toDesign(float px, float py) const { return _toPixels.inverse().apply(Vec2(px, py)); }

bool Viewport::containsPixel(float px, float py) const {
    return px >= _offset.x && py >= _offset.y && px <= _offset.x + _design.width * _scale &&
           py <= _offset.y + _design.height * _scale;
}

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
}

void Renderer::drawTree(Node* root, const Affine& designToPixels) {
    _items.clear();
    collect(root, designToPixels, 255, false);
    const bool layered = std::any_of(_items.begin(), _items.end(), [](const Item& i) { return i.globalZ != 0.f; });
    if (layered)
        std::stable_sort(_items.begin(), _items.end(),
                         [](const Item& a, const Item& b) { return a.globalZ < b.globalZ; });
    for (const Item& item : _items) drawNode(item);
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
        std::string file = button->getNormalFileName();
        if (!button->isEnabled() && !button->getDisabledFileName().empty())
            file = button->getDisabledFileName();
        else if (button->isHighlighted() && !button->getPressedFileName().empty())
            file = button->getPressedFileName();
        drawPictureOrPlaceholder(t, box, file, tint);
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
        const std::string& file =
            item->isSelected() && !item->getSelectedFileName().empty() ? item->getSelectedFileName()
                                                                       : item->getNormalFileName();
        drawPictureOrPlaceholder(t, box, file, tint);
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
