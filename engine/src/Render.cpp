#include "stage/Render.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "stage/Engine.h"
#include "stage/Widgets.h"

namespace stage {

namespace {

uint8_t mul(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * unsigned(b) + 127u) / 255u); }

Color4B tinted(const Color4B& c, const Color3B& tint, uint8_t opacity) {
    return Color4B(mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, opacity));
}

// The colour as a tint shows it, fully opaque: what writing or a ground
// is seen as.
Color4B tintedOpaque(const Color4B& c, const Color3B& tint) {
    return Color4B(mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), 255);
}

Color4B withOpacity(const Color3B& c, uint8_t opacity) { return Color4B(c.r, c.g, c.b, opacity); }

Color4B fromFloat(const Color4F& c, uint8_t opacity) {
    auto to = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return Color4B(to(c.r), to(c.g), to(c.b), mul(to(c.a), opacity));
}

bool upright(const Affine& t) { return t.b == 0.f && t.c == 0.f && t.a > 0.f && t.d < 0.f; }

// The picture a boxed node shows, or null when it is not a boxed picture.
const std::string* pictureOf(const Node* node) {
    if (auto* button = dynamic_cast<const Button*>(node)) {
        if (!button->isEnabled() && !button->getDisabledFileName().empty()) return &button->getDisabledFileName();
        if (button->isHighlighted() && !button->getPressedFileName().empty()) return &button->getPressedFileName();
        return &button->getNormalFileName();
    }
    if (auto* image = dynamic_cast<const ImageView*>(node)) return &image->getFileName();
    if (auto* item = dynamic_cast<const MenuItemImage*>(node))
        return item->isSelected() && !item->getSelectedFileName().empty() ? &item->getSelectedFileName()
                                                                           : &item->getNormalFileName();
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) return &sprite->getFileName();
    return nullptr;
}

// At most this many opaque boxes are remembered while culling a frame.
constexpr size_t kMaxCovers = 16;

// Small label text for placeholders, never larger than the box allows.
constexpr float kLabelSize = 14.f;
constexpr float kBorder = 2.f;
constexpr float kEditMargin = 8.f;
// Colours closer than this in every channel melt into each other.
constexpr int kClash = 32;
constexpr size_t kMaxLabels = 4096;
// A parent's last text child not looked for yet.
constexpr int kNotLooked = -2;

Color4B over(const Color4B& top, const Color4B& below, uint8_t alpha) {
    auto mix = [alpha](int t, int b) { return uint8_t((t * alpha + b * (255 - alpha) + 127) / 255); };
    return Color4B(mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255);
}

// Writing on a placeholder reads at this contrast or better (3:1, with a
// little room for rounding).
constexpr float kReadable = 3.05f;

float luminance(const Color4B& c) {
    // Each channel value's linear light, worked out once: frames ask often.
    static const std::array<float, 256> linear = [] {
        std::array<float, 256> table{};
        for (int v = 0; v < 256; ++v) {
            const float f = float(v) / 255.f;
            table[size_t(v)] = f <= 0.03928f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
        }
        return table;
    }();
    return 0.2126f * linear[c.r] + 0.7152f * linear[c.g] + 0.0722f * linear[c.b];
}

float contrast(const Color4B& a, const Color4B& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Whichever of the dark and the light label colour reads better on the colour.
Color4B labelColourOn(const Color4B& ground) {
    const Color4B dark(30, 30, 30, 255), light(250, 250, 250, 255);
    return contrast(dark, ground) >= contrast(light, ground) ? dark : light;
}

// The file's name without folders and extension.
std::string stem(const std::string& file) {
    const auto slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// The colour the name's last colour word names; alpha 0 when none does.
// Words are split at anything but letters and where a capital follows.
Color4B namedColour(const std::string& file) {
    static const struct {
        const char* word;
        Color4B colour;
    } colours[] = {{"red", {214, 64, 64, 255}},      {"green", {70, 166, 84, 255}},   {"blue", {66, 110, 214, 255}},
                   {"yellow", {236, 208, 64, 255}},  {"orange", {236, 140, 52, 255}}, {"purple", {146, 84, 192, 255}},
                   {"violet", {146, 84, 192, 255}},  {"pink", {238, 146, 186, 255}},  {"brown", {146, 98, 60, 255}},
                   {"white", {248, 248, 248, 255}},  {"black", {36, 36, 36, 255}},    {"grey", {150, 150, 150, 255}},
                   {"gray", {150, 150, 150, 255}},   {"gold", {212, 175, 55, 255}},   {"silver", {192, 192, 200, 255}},
                   {"cyan", {64, 196, 208, 255}}};
    const std::string name = stem(file);
    Color4B found(0, 0, 0, 0);
    std::string word;
    auto check = [&] {
        for (const auto& c : colours)
            if (word == c.word) found = c.colour;
        word.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            if (std::isupper(static_cast<unsigned char>(ch)) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])))
                check();
            word += char(std::tolower(static_cast<unsigned char>(ch)));
        } else {
            check();
        }
    }
    check();
    return found;
}

// The colour a picture whose whole name is a plain colour ("black.jpg")
// stands for; alpha 0 for any other name. Such a picture is a fill by intent.
Color4B plainColour(const std::string& file) {
    // Colour words are three to six letters: most names are ruled out here,
    // without building anything.
    const size_t slash = file.find_last_of('/');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = file.find_last_of('.');
    const size_t to = dot == std::string::npos || dot <= from ? file.size() : dot;
    if (to - from < 3 || to - from > 6) return Color4B(0, 0, 0, 0);
    std::string name = file.substr(from, to - from);
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (name == "black") return Color4B(0, 0, 0, 255);
    if (name == "white") return Color4B(255, 255, 255, 255);
    const Color4B named = namedColour(name);
    // The name must be the colour word and nothing more.
    if (!named.a || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) return Color4B(0, 0, 0, 0);
    return named;
}

// The colours of the writing a picture carries: a button's title and the
// texts laid straight on it (empty ones too: they are filled in play).
struct Inks {
    static constexpr int kMax = 8;
    Color4B colour[kMax];
    int count = 0;
    void add(const Color4B& c) {
        for (int i = 0; i < count; ++i)
            if (colour[i].r == c.r && colour[i].g == c.g && colour[i].b == c.b) return;
        if (count < kMax) colour[count++] = c;
    }
};

// Whether the node paints one colour over its box when shown.
bool paintsOneColour(const Node* node) {
    if (const std::string* file = pictureOf(node); file && !file->empty()) return true;
    if (dynamic_cast<const ColorLayer*>(node)) return true;
    auto* panel = dynamic_cast<const Panel*>(node);
    return panel && panel->hasBackgroundColor() && panel->getBackgroundColor().a == 255;
}

// The index of the last text among the children, or -1.
int lastTextAmong(const Node* node) {
    const auto& kids = node->getChildren();
    for (size_t i = kids.size(); i-- > 0;)
        if (dynamic_cast<const Text*>(kids[i])) return int(i);
    return -1;
}

// `index` is the node's place among its parent's children and `lastText`
// the parent's last text child (-1: none): a text drawn after the node over
// its box with nothing painted between them lies straight on it too. Hidden
// and empty texts count, so that a shade does not change as play shows them.
Inks inksOn(const Node* node, size_t index, int lastText) {
    Inks inks;
    if (const Node* parent = node->getParent(); parent && int(index) < lastText) {
        const auto& kids = parent->getChildren();
        const Rect mine = node->getBoundingBox();
        for (size_t j = index + 1; j <= size_t(lastText); ++j) {
            auto* text = dynamic_cast<const Text*>(kids[j]);
            if (!text) continue;
            const Rect b = text->getBoundingBox();
            const Vec2 centre(b.getMidX(), b.getMidY());
            if (!mine.containsPoint(centre)) continue;
            bool covered = false;
            for (size_t k = index + 1; k < j && !covered; ++k)
                covered = paintsOneColour(kids[k]) && kids[k]->getBoundingBox().containsPoint(centre);
            if (covered) continue;
            const Color4B& c = text->getTextColor();
            const Color3B& tint = text->getColor();
            inks.add(tintedOpaque(c, tint));
        }
    }
    if (auto* button = dynamic_cast<const Button*>(node); button && !button->getTitleText().empty()) {
        const Color3B& c = button->getTitleColor();
        inks.add(Color4B(c.r, c.g, c.b, 255));
    }
    const Rect own(0, 0, node->getContentSize().width, node->getContentSize().height);
    for (const Node* child : node->getChildren())
        if (auto* text = dynamic_cast<const Text*>(child)) {
            // A text beside the picture, not on it, asks nothing of it.
            const Rect b = text->getBoundingBox();
            if (!own.containsPoint(Vec2(b.getMidX(), b.getMidY()))) continue;
            const Color4B& c = text->getTextColor();
            inks.add(tintedOpaque(c, child->getColor()));
        }
    return inks;
}

// A shade of the colour (the same hue, darker or lighter) on which every ink
// reads at 3:1 once the node's tint is applied; the colour itself when they
// already do, the best shade when no shade serves them all.
Color4B readableUnder(const Color4B& colour, const Color3B& tint, const Inks& inks) {
    if (!inks.count) return colour;
    auto worst = [&](const Color4B& c) {
        const Color4B seen = tintedOpaque(c, tint);
        float least = 1e9f;
        for (int i = 0; i < inks.count; ++i) least = std::min(least, contrast(inks.colour[i], seen));
        return least;
    };
    float best = worst(colour);
    if (best >= kReadable) return colour;
    Color4B chosen = colour;
    constexpr int kSteps = 40;
    for (int step = 1; step <= kSteps; ++step) {
        const float k = float(step) / kSteps;
        auto darker = [k](uint8_t v) { return uint8_t(std::lround(float(v) * (1.f - k))); };
        auto lighter = [k](uint8_t v) { return uint8_t(std::lround(float(v) + float(255 - v) * k)); };
        const Color4B shades[2] = {Color4B(darker(colour.r), darker(colour.g), darker(colour.b), 255),
                                   Color4B(lighter(colour.r), lighter(colour.g), lighter(colour.b), 255)};
        for (const Color4B& shade : shades) {
            const float ratio = worst(shade);
            if (ratio > best) best = ratio, chosen = shade;
        }
        if (best >= kReadable) break;
    }
    return chosen;
}

// The digits of a picture that stands for a number ("number_3.png"), or "":
// its placeholder shows the number, which the name alone tells.
std::string numberOf(const std::string& file) {
    const std::string name = stem(file);
    const std::string prefix = "number_";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return "";
    const std::string digits = name.substr(prefix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ? digits : "";
}

// Whether a picture among the children covers at least half the box: a
// frame under an item leaves the naming to the item.
bool coveredByChild(Node* node, const Rect& box) {
    const float area = box.size.width * box.size.height;
    if (area <= 0) return false;
    for (Node* child : node->getChildren()) {
        if (!child->isVisible() || child->getOpacity() == 0) continue;
        const std::string* file = pictureOf(child);
        if (!file || file->empty()) continue;
        const Rect b = child->getBoundingBox();
        const float w = std::min(b.getMaxX(), box.getMaxX()) - std::max(b.getMinX(), box.getMinX());
        const float h = std::min(b.getMaxY(), box.getMaxY()) - std::max(b.getMinY(), box.getMinY());
        if (w > 0 && h > 0 && w * h >= area * 0.5f) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- Renderer

Color4B Renderer::placeholderColour(const std::string& file) {
    if (const Color4B plain = plainColour(file); plain.a) return plain;
    const Color4B named = namedColour(file);
    if (named.a) return named;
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

Color4B Renderer::placeholderColour(const std::string& file, const Color4B& ground) {
    const Color4B c = placeholderColour(file);
    if (plainColour(file).a) return c;  // a fill stays the colour it was asked in
    if (ground.a == 0 || std::abs(c.r - ground.r) >= kClash || std::abs(c.g - ground.g) >= kClash ||
        std::abs(c.b - ground.b) >= kClash)
        return c;
    // Light colours get darker, dark ones lighter.
    if (luminance(c) > 0.2f)
        return Color4B(uint8_t(c.r * 0.6f), uint8_t(c.g * 0.6f), uint8_t(c.b * 0.6f), 255);
    return Color4B(uint8_t(c.r + (255 - c.r) / 2), uint8_t(c.g + (255 - c.g) / 2), uint8_t(c.b + (255 - c.b) / 2), 255);
}

Color4B Renderer::placeholderColour(const Node* node) {
    const std::string* file = pictureOf(node);
    if (!file || file->empty()) return Color4B(0, 0, 0, 0);
    // The ground is what the nearest ancestor that paints one colour paints,
    // as the frame is drawn; it does not know opacity or real pictures.
    Color4B ground(0, 0, 0, 0);
    for (const Node* p = node->getParent(); p && !ground.a; p = p->getParent()) {
        const Color3B& tint = p->getColor();
        if (const std::string* own = pictureOf(p); own && !own->empty()) {
            const Color4B c = placeholderColour(p);
            ground = tintedOpaque(c, tint);
        } else if (dynamic_cast<const ColorLayer*>(p)) {
            ground = Color4B(tint.r, tint.g, tint.b, 255);
        } else if (auto* panel = dynamic_cast<const Panel*>(p); panel && panel->hasBackgroundColor()) {
            if (panel->getBackgroundColor().a == 255) ground = panel->getBackgroundColor();
        }
    }
    return placeholderColour(*file, ground, node);
}

Color4B Renderer::placeholderColour(const std::string& file, const Color4B& ground, const Node* node) {
    size_t index = 0;
    int lastText = -1;
    if (const Node* parent = node->getParent()) {
        const auto& kids = parent->getChildren();
        index = size_t(std::find(kids.begin(), kids.end(), node) - kids.begin());
        lastText = lastTextAmong(parent);
    }
    return placeholderColour(file, ground, node, index, lastText);
}

Color4B Renderer::placeholderColour(const std::string& file, const Color4B& ground, const Node* node, size_t index,
                                    int lastText) {
    const Color4B c = placeholderColour(file, ground);
    if (plainColour(file).a) return c;
    return readableUnder(c, node->getColor(), inksOn(node, index, lastText));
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
    _field.clear();
    _into = &_items;
    _editing = EditBox::getEditing();
    // The surface is cleared to black before the scene.
    int none = -1;
    collect(root, designToPixels, 255, false, Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 255), 0, none);
    const bool layered = std::any_of(_items.begin(), _items.end(), [](const Item& i) { return i.globalZ != 0.f; });
    if (layered)
        std::stable_sort(_items.begin(), _items.end(),
                         [](const Item& a, const Item& b) { return a.globalZ < b.globalZ; });
    cull();
    for (size_t i = 0; i < _items.size(); ++i)
        if (!_skip[i]) drawNode(_items[i]);
    // The field being typed into lies over everything, as a phone's own
    // text field shows above the app.
    for (const Item& item : _field) drawNode(item);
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

void Renderer::collect(Node* node, const Affine& parentToPixels, uint8_t parentOpacity, bool parentCascades,
                       const Color4B& groundBase, const Color4B& groundSeen, size_t index, int& lastText) {
    if (!node->isVisible()) return;
    std::vector<Item>* const outer = _into;
    if (node == _editing) _into = &_field;
    const Affine t = node->nodeToParentTransform().then(parentToPixels);
    const uint8_t opacity = parentCascades ? mul(node->getOpacity(), parentOpacity) : node->getOpacity();
    const auto& children = node->getChildren();
    // What the node paints as one colour, if anything: its children lie on
    // it, and a placeholder that would melt into it takes another shade.
    Color4B fill(0, 0, 0, 0), own(0, 0, 0, 0);
    const Color3B& tint = node->getColor();
    const std::string* file = pictureOf(node);
    if (file && !file->empty()) {
        if (!_canvas.hasPicture(*file)) {
            // The siblings are looked through once, and only for a placeholder.
            if (lastText == kNotLooked) lastText = node->getParent() ? lastTextAmong(node->getParent()) : -1;
            fill = placeholderColour(*file, groundBase, node, index, lastText);
            own = tintedOpaque(fill, tint);
        } else {
            own.a = 1;  // a real picture: its colours are not known
        }
    } else if (children.empty()) {
        // Nothing lies on it: what it paints matters to no one.
    } else if (dynamic_cast<ColorLayer*>(node)) {
        own = Color4B(tint.r, tint.g, tint.b, 255);
    } else if (auto* panel = dynamic_cast<Panel*>(node); panel && panel->hasBackgroundColor()) {
        const Color4B& c = panel->getBackgroundColor();
        // A faint panel is not what its children are seen on.
        if (c.a == 255) own = Color4B(c.r, c.g, c.b, 255);
    }
    Color4B base = groundBase, seen = groundSeen;
    if (own.a == 255 && opacity > 0) {
        base = own;
        seen = groundSeen.a ? over(own, groundSeen, opacity) : (opacity == 255 ? own : Color4B(0, 0, 0, 0));
    } else if (own.a == 1 && opacity > 0) {
        base = seen = Color4B(0, 0, 0, 0);
    }
    int texts = kNotLooked;
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], t, opacity, node->isCascadeOpacityEnabled(), base, seen, i, texts);
    // Fully transparent nodes cost nothing; their children may still show.
    if (opacity > 0) _into->push_back({node, t, opacity, node->getGlobalZOrder(), fill, groundSeen});
    for (; i < children.size(); ++i)
        collect(children[i], t, opacity, node->isCascadeOpacityEnabled(), base, seen, i, texts);
    _into = outer;
}

void Renderer::drawPictureOrPlaceholder(const Item& item, const Rect& box, const std::string& file,
                                        const Color4B& tint, const Rect* insets) {
    if (box.size.width <= 0 || box.size.height <= 0 || file.empty()) return;
    const Affine& t = item.toPixels;
    if (_canvas.drawPicture(t, box, file, tint, insets)) return;
    const Color4B colour = item.fill.a ? item.fill : placeholderColour(file);
    const Color4B fill(mul(colour.r, tint.r), mul(colour.g, tint.g), mul(colour.b, tint.b), tint.a);
    _canvas.fillRect(t, box, fill);
    // A plain colour is a fill by intent: no border, no name.
    if (plainColour(file).a) return;
    const float w = box.size.width, h = box.size.height, x = box.origin.x, y = box.origin.y;
    const float e = std::min({kBorder, w / 2, h / 2});
    const Color4B edge(uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), tint.a);
    _canvas.fillRect(t, Rect(x, y, w, e), edge);
    _canvas.fillRect(t, Rect(x, y + h - e, w, e), edge);
    _canvas.fillRect(t, Rect(x, y + e, e, h - 2 * e), edge);
    _canvas.fillRect(t, Rect(x + w - e, y + e, e, h - 2 * e), edge);
    // A frame under an item, or a field's own background, leaves the naming out.
    if (coveredByChild(item.node, box) || dynamic_cast<EditBox*>(item.node->getParent())) return;
    const Label& label = fitLabel(file, t, box);
    if (label.text.empty()) return;
    // The label reads on the box as it shows over what lies below, and stays
    // whole from a quarter of the box's opacity up: a faint box still says
    // what it is.
    const Color4B seen = item.under.a ? over(Color4B(fill.r, fill.g, fill.b, 255), item.under, tint.a)
                                      : Color4B(fill.r, fill.g, fill.b, 255);
    TextStyle style;
    const float sy = std::sqrt(t.c * t.c + t.d * t.d);
    style.fontSize = label.pixels / std::max(sy, 0.001f);
    style.color = labelColourOn(seen);
    style.color.a = uint8_t(std::min(255, int(tint.a) * 4));
    style.clip = true;
    if (label.number) {
        style.horizontal = style.vertical = TextAlign::Centre;
        _canvas.drawText(t, box, label.text, style);
        return;
    }
    // In the top-left corner, clear of titles and clues centred on the box.
    const float m = e + 2.f;
    _canvas.drawText(t, Rect(x + m, y, std::max(0.f, w - 2 * m), h - m), label.text, style);
}

const Renderer::Label& Renderer::fitLabel(const std::string& file, const Affine& t, const Rect& box) {
    const float sx = std::sqrt(t.a * t.a + t.b * t.b), sy = std::sqrt(t.c * t.c + t.d * t.d);
    const int pw = int(std::lround(box.size.width * sx)), ph = int(std::lround(box.size.height * sy));
    std::string key = file;
    key += '|' + std::to_string(pw) + 'x' + std::to_string(ph);
    if (auto it = _labels.find(key); it != _labels.end()) return it->second;
    if (_labels.size() >= kMaxLabels) _labels.clear();
    Label& label = _labels[key];
    if (sx <= 0 || sy <= 0) return label;
    // Measured at a size in pixels, in node units.
    auto width = [&](const std::string& text, float pixels) { return _canvas.textWidth(t, text, pixels / sy) * sx; };
    const float e = std::min({kBorder * sx, pw / 2.f, ph / 2.f}), m = e + 2.f * sx;
    const float room = float(pw) - 2 * m;
    if (const std::string digits = numberOf(file); !digits.empty()) {
        // A number picture shows its number, as large as the box allows.
        float pixels = float(ph) * 0.7f;
        const float wide = width(digits, pixels);
        if (wide > room && wide > 0) pixels *= room / wide;
        if (pixels >= kMinLabelPixels * 0.8f) label = {digits, pixels, true};
        return label;
    }
    if (float(ph) < kMinLabelPixels + 2.f || room < kMinLabelPixels) return label;
    const float full = std::clamp(std::min(kLabelSize * sy, float(ph) * 0.8f), kMinLabelPixels, float(ph));
    const float high = float(ph) - m;
    const std::string name = stem(file);
    // The name's words with the "_" after each: a long name breaks there.
    std::vector<std::string> words;
    for (size_t from = 0; from < name.size();) {
        const size_t at = name.find('_', from);
        const size_t end = at == std::string::npos ? name.size() : at + 1;
        words.push_back(name.substr(from, end - from));
        from = end;
    }
    // The words packed into lines at a size, "" when they do not fit; with
    // `split`, a word wider than the box is cut between its characters.
    auto pack = [&](float pixels, bool split) -> std::string {
        std::vector<std::string> pieces;
        for (const std::string& word : words) {
            // Pieces of a letter or two say nothing: only a box a few letters wide cuts words.
            if (!split || width(word, pixels) <= room || room < 3.f * pixels) {
                pieces.push_back(word);
                continue;
            }
            std::string piece;
            for (size_t at = 0; at < word.size();) {
                size_t next = at + 1;
                while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
                const std::string more = piece + word.substr(at, next - at);
                if (!piece.empty() && width(more, pixels) > room) {
                    pieces.push_back(piece);
                    piece = word.substr(at, next - at);
                } else {
                    piece = more;
                }
                at = next;
            }
            if (!piece.empty()) pieces.push_back(piece);
        }
        std::string lines, line;
        int count = 1;
        for (const std::string& piece : pieces) {
            if (!line.empty() && width(line + piece, pixels) > room) {
                lines += line + '\n';
                line.clear();
                ++count;
            }
            line += piece;
            if (width(line, pixels) > room) return "";
        }
        lines += line;
        return float(count) * pixels * 1.25f <= high ? lines : "";
    };
    // The whole name on one line, else on as many as it needs broken at its
    // words, else cut inside them, at the largest size that fits; only then
    // its end ("…queen"), which tells pictures of one room apart.
    for (bool split : {false, true})
        for (float pixels = full; pixels >= kMinLabelPixels; pixels -= 1.f) {
            if (!split && width(name, pixels) <= room) {
                label = {name, pixels, false};
                return label;
            }
            if (std::string lines = pack(pixels, split); !lines.empty()) {
                label = {lines, pixels, false};
                return label;
            }
        }
    std::vector<std::string> tries;
    for (size_t at = name.find('_'); at != std::string::npos && at + 1 < name.size(); at = name.find('_', at + 1))
        tries.push_back("\xE2\x80\xA6" + name.substr(at + 1));
    if (tries.empty()) tries.push_back(name);
    for (const std::string& text : tries) {
        const float wide = width(text, full);
        float pixels = full;
        if (wide > room) pixels = wide > 0 ? std::floor(full * room / wide) : full;
        if (pixels >= kMinLabelPixels) {
            label = {text, pixels, false};
            return label;
        }
    }
    // Nothing fits whole: the shortest end at the smallest size, cut at the box.
    label = {tries.back(), kMinLabelPixels, false};
    return label;
}

void Renderer::drawEditField(const Item& item, EditBox* edit) {
    const Affine& t = item.toPixels;
    const Size& size = edit->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // A field in its own right over its background: a frame, the text so far
    // and the caret after it, whole whatever fades around them.
    const Rect box(0, 0, size.width, size.height);
    if (!edit->getBackground()) _canvas.fillRect(t, box, Color4B(255, 255, 255, 255));
    const float sx = std::sqrt(t.a * t.a + t.b * t.b), sy = std::sqrt(t.c * t.c + t.d * t.d);
    const float ex = 2.f / std::max(sx, 0.001f), ey = 2.f / std::max(sy, 0.001f);
    const Color4B frame(90, 120, 200, 255);
    _canvas.fillRect(t, Rect(0, 0, size.width, ey), frame);
    _canvas.fillRect(t, Rect(0, size.height - ey, size.width, ey), frame);
    _canvas.fillRect(t, Rect(0, ey, ex, size.height - 2 * ey), frame);
    _canvas.fillRect(t, Rect(size.width - ex, ey, ex, size.height - 2 * ey), frame);
    const Rect inner(kEditMargin, kEditMargin, std::max(0.f, size.width - 2 * kEditMargin),
                     std::max(0.f, size.height - 2 * kEditMargin));
    TextStyle style;
    style.wrap = true;
    style.clip = true;
    const bool empty = edit->getText().empty();
    if (empty && !edit->getPlaceHolder().empty()) {
        style.fontSize = edit->getPlaceholderFontSize();
        style.color = withOpacity(edit->getPlaceholderFontColor(), 128);
        _canvas.drawText(t, inner, edit->getPlaceHolder(), style);
    }
    style.fontSize = edit->getFontSize();
    style.color = withOpacity(edit->getFontColor(), 255);
    style.caret = true;
    _canvas.drawText(t, inner, edit->getText(), style);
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
        if (edit->isEditing()) {
            drawEditField(item, edit);
            return;
        }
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
        drawPictureOrPlaceholder(item, box, *pictureOf(button), tint);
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
        drawPictureOrPlaceholder(item, box, slider->getBarFileName(), tint);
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
        drawPictureOrPlaceholder(item, box, image->getFileName(), tint);
        return;
    }
    if (auto* panel = dynamic_cast<Panel*>(node)) {
        if (!panel->hasBackgroundColor()) return;
        const Color4B& c = panel->getBackgroundColor();
        _canvas.fillRect(t, box, Color4B(c.r, c.g, c.b, mul(c.a, op)));
        return;
    }
    if (auto* menuItem = dynamic_cast<MenuItemImage*>(node)) {
        drawPictureOrPlaceholder(item, box, *pictureOf(menuItem), tint);
        return;
    }
    if (auto* nine = dynamic_cast<NineSliceSprite*>(node)) {
        const Rect& insets = nine->getInsets();
        const bool sliced = insets.size.width > 0 || insets.size.height > 0 || insets.origin.x > 0 || insets.origin.y > 0;
        drawPictureOrPlaceholder(item, box, nine->getFileName(), tint, sliced ? &insets : nullptr);
        return;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        drawPictureOrPlaceholder(item, box, sprite->getFileName(), tint);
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
