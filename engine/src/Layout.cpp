/*
 * Turns a JSON layout file into a tree of nodes. The loader finds and parses the file, then a
 * Builder walks the document recursively: it makes each node from its type, applies the common and
 * widget properties, and adds the children once they are complete. Props does the typed reading
 * and remembers the first value of the wrong shape. An unknown key is only logged, but an unknown
 * type or a bad value gives up the whole tree, and the log line says where it was.
 */
#include "stage/Layout.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Widgets.h"

namespace stage {

namespace {

using json = nlohmann::json;

// Only collects the first syntax error, for the log line.
class ErrorCatcher : public nlohmann::json_sax<json> {
public:
    // Stays empty unless the parser reports an error; load then logs a general text instead.
    std::string message;
    // Returning true from these callbacks keeps the parser going until it meets the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (!message.empty() && message[0] == '[') {
            const auto close = message.find("] ");
            if (close != std::string::npos) message.erase(0, close + 2);
        }
        // False stops the parse, so a later error cannot overwrite the first message.
        return false;
    }
};

bool contains(std::initializer_list<const char*> keys, const std::string& key) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Decides only which keys pass without a log line; the reading is done in build, create and
// applyCommon. A new common property needs an entry here as well as its read there, or it is
// applied and still logged as ignored.
const std::initializer_list<const char*> kCommonKeys = {
    "type",  "name",    "tag",  "position",       "anchor", "size",    "scale",
    "rotation", "opacity", "visible", "cascadeOpacity", "z",      "globalZ", "color", "children"};
const std::initializer_list<const char*> kWidgetKeys = {"touchEnabled", "enabled"};

// Keys a type adds to the common ones; null for an unknown type.
const std::initializer_list<const char*>* typeKeys(const std::string& type) {
    // Static because the function hands out pointers to these lists, which must stay valid after
    // it returns.
    static const std::initializer_list<const char*> none = {};
    static const std::initializer_list<const char*> file = {"file"};
    static const std::initializer_list<const char*> nine = {"file", "insets"};
    static const std::initializer_list<const char*> button = {"file", "pressed", "disabled", "title", "fontSize"};
    static const std::initializer_list<const char*> text = {"text", "font", "fontSize", "areaSize", "hAlign", "vAlign"};
    static const std::initializer_list<const char*> slider = {"file", "percent"};
    static const std::initializer_list<const char*> panel = {"backgroundColor"};
    static const std::initializer_list<const char*> editBox = {"file", "text", "fontSize", "placeholder",
                                                               "maxLength"};
    if (type == "Node" || type == "Layer" || type == "ColorLayer" || type == "DrawNode") return &none;
    if (type == "Sprite" || type == "ImageView" || type == "ParticleSystem") return &file;
    if (type == "NineSliceSprite") return &nine;
    if (type == "Button") return &button;
    if (type == "Text") return &text;
    if (type == "Slider") return &slider;
    if (type == "Panel") return &panel;
    if (type == "EditBox") return &editBox;
    return nullptr;
}

// A type named here is cast to Widget without a check in build, so it must derive from Widget.
bool isWidgetType(const std::string& type) {
    return type == "ImageView" || type == "Button" || type == "Text" || type == "Slider" || type == "Panel" ||
           type == "EditBox";
}

// Typed reads of one node's properties. An absent key reads as false; a
// present key of the wrong shape records the first error and reads as false.
class Props {
public:
    // Both arguments are kept by reference and must outlive this object; build's own parameters
    // do.
    Props(const json& desc, const std::string& path) : _desc(desc), _path(path) {}
    const std::string& error() const { return _error; }

    bool has(const char* key) const { return _desc.contains(key); }

    // As in the other reads, `out` is written only on success, so a default set by the caller
    // survives an absent or wrong value.
    bool text(const char* key, std::string& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!v->is_string()) return fail(key, "must be a string");
        out = v->get<std::string>();
        return true;
    }
    bool flag(const char* key, bool& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!v->is_boolean()) return fail(key, "must be true or false");
        out = v->get<bool>();
        return true;
    }
    bool number(const char* key, float& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!v->is_number()) return fail(key, "must be a number");
        out = v->get<float>();
        return true;
    }
    bool whole(const char* key, int& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!isWhole(*v)) return fail(key, "must be a whole number");
        // Goes through double because a whole number may be written as 3 or 3.0. isWhole has
        // already checked the range, so the conversion to int cannot overflow.
        out = int(v->get<double>());
        return true;
    }
    bool byte(const char* key, uint8_t& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!isByte(*v)) return fail(key, "must be a whole number from 0 to 255");
        out = uint8_t(v->get<int>());
        return true;
    }
    // [a, b], or with `single` also one number for both.
    bool pair(const char* key, float& a, float& b, const char* shape, bool single = false) {
        const json* v = find(key);
        if (!v) return false;
        // With `single`, 2 gives a = b = 2, while [2, 3] gives a = 2 and b = 3. Without it a bare
        // number is an error.
        if (single && v->is_number()) {
            a = b = v->get<float>();
            return true;
        }
        if (!isNumbers(*v, 2)) return fail(key, std::string("must be ") + shape);
        a = (*v)[0].get<float>();
        b = (*v)[1].get<float>();
        return true;
    }
    // One of the names; `out` is its index.
    bool choice(const char* key, std::initializer_list<const char*> names, int& out, const char* shape) {
        std::string name;
        // text() records the error for a value that is not a string; an absent key comes back
        // false with no error.
        if (!text(key, name)) return false;
        int i = 0;
        for (const char* n : names) {
            if (name == n) {
                out = i;
                return true;
            }
            ++i;
        }
        // Matching is exact, so "Left" ends here when only "left" is offered.
        return fail(key, std::string("must be ") + shape);
    }
    bool rect(const char* key, Rect& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!isNumbers(*v, 4)) return fail(key, "must be [x, y, width, height]");
        out = Rect((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>());
        return true;
    }
    bool color3(const char* key, Color3B& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!isBytes(*v, 3, 3)) return fail(key, "must be [r, g, b], each 0 to 255");
        out = Color3B(uint8_t((*v)[0].get<int>()), uint8_t((*v)[1].get<int>()), uint8_t((*v)[2].get<int>()));
        return true;
    }
    bool color4(const char* key, Color4B& out) {
        const json* v = find(key);
        if (!v) return false;
        if (!isBytes(*v, 3, 4)) return fail(key, "must be [r, g, b] or [r, g, b, a], each 0 to 255");
        // Alpha defaults to opaque: [10, 20, 30] gives (10, 20, 30, 255), and [10, 20, 30, 128]
        // keeps its 128.
        out = Color4B(uint8_t((*v)[0].get<int>()), uint8_t((*v)[1].get<int>()), uint8_t((*v)[2].get<int>()),
                      v->size() == 4 ? uint8_t((*v)[3].get<int>()) : uint8_t(255));
        return true;
    }

private:
    // The pointer leads into the parsed document and is good only while that lives. Null means the
    // key is absent, which is not an error.
    const json* find(const char* key) const {
        auto it = _desc.find(key);
        return it == _desc.end() ? nullptr : &*it;
    }
    bool fail(const char* key, const std::string& what) {
        // Later errors are dropped, so the log names the first one, for example: root.children[2]:
        // "tag" must be a whole number. The false result lets a read end with "return fail(...)".
        if (_error.empty()) _error = _path + ": \"" + key + "\" " + what;
        return false;
    }
    static bool isWhole(const json& v) {
        // Also true for unsigned values. The limits are those of a 32-bit int, so 3000000000 is
        // refused although it is an integer.
        if (v.is_number_integer()) return v.get<double>() >= -2147483648.0 && v.get<double>() <= 2147483647.0;
        if (!v.is_number_float()) return false;
        const double d = v.get<double>();
        // 1e2 is stored as a float and passes as 100; 2.5 differs from its floor and fails.
        return std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0;
    }
    // isWhole comes first, so 12.5 is refused although it lies between 0 and 255.
    static bool isByte(const json& v) { return isWhole(v) && v.get<double>() >= 0 && v.get<double>() <= 255; }
    static bool isNumbers(const json& v, size_t n) {
        if (!v.is_array() || v.size() != n) return false;
        for (const auto& e : v)
            if (!e.is_number()) return false;
        return true;
    }
    static bool isBytes(const json& v, size_t minN, size_t maxN) {
        if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
        for (const auto& e : v)
            if (!isByte(e)) return false;
        return true;
    }

    const json& _desc;
    const std::string& _path;
    std::string _error;
};

// One Builder serves one load. The recursive build calls share its error, so a reason found deep
// in the tree reaches load unchanged. The layout name is held by reference and must outlive the
// Builder.
class Builder {
public:
    explicit Builder(const std::string& layout) : _layout(layout) {}
    const std::string& error() const { return _error; }

    // The node, autoreleased, or null with `error()` set.
    Node* build(const json& desc, const std::string& path) {
        if (!desc.is_object()) return fail(path + ": a node must be an object");
        // An object without "type" becomes a plain Node, which can serve to group children.
        std::string type = "Node";
        if (desc.contains("type")) {
            if (!desc["type"].is_string()) return fail(path + ": \"type\" must be a string");
            type = desc["type"].get<std::string>();
        }
        const auto* extra = typeKeys(type);
        if (!extra) return fail(path + ": unknown type \"" + type + "\"");
        const bool widget = isWidgetType(type);
        for (const auto& item : desc.items()) {
            const std::string& key = item.key();
            // "touchEnabled" on a Sprite, say, is logged and skipped, since a Sprite is not a
            // widget; the rest of the node is still built.
            if (contains(kCommonKeys, key) || contains(*extra, key) || (widget && contains(kWidgetKeys, key)))
                continue;
            log("layout %s: %s: key \"%s\" ignored for %s", _layout.c_str(), path.c_str(), key.c_str(),
                type.c_str());
        }

        Props props(desc, path);
        Node* node = create(type, props);
        // Tested before the null check, so a wrongly shaped property is named instead of the
        // vaguer "could not make" message.
        if (!props.error().empty()) return fail(props.error());
        if (!node) return fail(path + ": could not make a " + type);
        node->setLayoutName(_layout);
        // Starts from the node's own order, so a missing "z" leaves it as the type set it.
        int z = node->getLocalZOrder();
        applyCommon(node, props, z);
        if (widget) applyWidget(static_cast<Widget*>(node), props);
        // Needed a second time, because the common and widget properties are read after the first
        // test.
        if (!props.error().empty()) return fail(props.error());
        // Stored on the node so that the parent can read it back when adding this one; on the root
        // it stays for whoever adds the tree.
        node->setLocalZOrder(z);

        if (desc.contains("children")) {
            const json& children = desc["children"];
            if (!children.is_array()) return fail(path + ": \"children\" must be an array");
            for (size_t i = 0; i < children.size(); ++i) {
                // The path grows with the depth, as in root.children[0].children[3], and serves
                // only the messages.
                Node* child = build(children[i], path + ".children[" + std::to_string(i) + "]");
                // The failing child has already set the shared error, so nothing is added to it
                // here. The null passes up through each parent to load.
                if (!child) return nullptr;
                node->addChild(child, child->getLocalZOrder());
            }
        }
        return node;
    }

private:
    Node* fail(const std::string& reason) {
        // Keeps the first reason, like the one in Props.
        if (_error.empty()) _error = reason;
        return nullptr;
    }

    static Node* create(const std::string& type, Props& p) {
        std::string file;
        // The lookup cannot be null, because build has already refused unknown types. For types
        // without a "file" key the name stays empty.
        if (contains(*typeKeys(type), "file")) p.text("file", file);
        if (type == "Node") return Node::create();
        if (type == "Layer") return Layer::create();
        if (type == "DrawNode") return DrawNode::create();
        if (type == "ColorLayer") {
            Color3B color;
            uint8_t opacity = 255;
            // Both reads are done before the test; placed inside it, the second would be skipped
            // whenever the first had decided the result. Color [10, 20, 30] with opacity 128 makes
            // the layer with (10, 20, 30, 128), and applyCommon then sets the same two values
            // again.
            const bool colored = p.color3("color", color);
            const bool opaque = p.byte("opacity", opacity);
            if (!colored && !opaque) return ColorLayer::create();
            return ColorLayer::create(Color4B(color.r, color.g, color.b, opacity));
        }
        if (type == "Sprite") return file.empty() ? Sprite::create() : Sprite::create(file);
        if (type == "NineSliceSprite") {
            auto* sprite = NineSliceSprite::create(file);
            Rect insets;
            // A null sprite skips the insets and is returned as it is; build turns it into an
            // error.
            if (sprite && p.rect("insets", insets)) sprite->setInsets(insets);
            return sprite;
        }
        if (type == "ParticleSystem") return ParticleSystem::create(file);
        if (type == "ImageView") return file.empty() ? ImageView::create() : ImageView::create(file);
        if (type == "Button") {
            std::string pressed, disabled, title;
            p.text("pressed", pressed);
            p.text("disabled", disabled);
            // States that are not given are passed as empty names.
            auto* button = Button::create(file, pressed, disabled);
            float fontSize = 0;
            if (button && p.text("title", title)) button->setTitleText(title);
            if (button && p.number("fontSize", fontSize)) button->setTitleFontSize(fontSize);
            return button;
        }
        if (type == "Text") {
            std::string text, font;
            // Stays in force when "fontSize" is absent.
            float fontSize = Text::DEFAULT_FONT_SIZE;
            p.text("text", text);
            p.text("font", font);
            p.number("fontSize", fontSize);
            auto* label = Text::create(text, font, fontSize);
            float w = 0, h = 0;
            if (label && p.pair("areaSize", w, h, "[width, height]")) label->setTextAreaSize(Size(w, h));
            // "center" and "centre" both name the middle.
            static const TextAlign aligns[] = {TextAlign::Start, TextAlign::Centre, TextAlign::Centre, TextAlign::End};
            // choice() gives an index into its list of names, and the same index picks from
            // `aligns`, so the two must keep the same order. "centre" is index 2 and gives Centre;
            // "right" and "bottom" are index 3 and give End.
            int align = 0;
            if (label && p.choice("hAlign", {"left", "center", "centre", "right"}, align, "\"left\", \"center\" or \"right\""))
                label->setHorizontalAlign(aligns[align]);
            if (label && p.choice("vAlign", {"top", "center", "centre", "bottom"}, align, "\"top\", \"center\" or \"bottom\""))
                label->setVerticalAlign(aligns[align]);
            return label;
        }
        if (type == "Slider") {
            auto* slider = Slider::create();
            int percent = 0;
            if (slider && !file.empty()) slider->loadBarTexture(file);
            if (slider && p.whole("percent", percent)) slider->setPercent(percent);
            return slider;
        }
        if (type == "Panel") {
            auto* panel = Panel::create();
            Color4B background;
            if (panel && p.color4("backgroundColor", background)) panel->setBackgroundColor(background);
            return panel;
        }
        if (type == "EditBox") {
            float w = 0, h = 0;
            // The box takes its size when it is created, so "size" is read here as well as in
            // applyCommon. Without the key it starts at 0 by 0.
            p.pair("size", w, h, "[width, height]");
            auto* box = EditBox::create(Size(w, h), file.empty() ? nullptr : NineSliceSprite::create(file));
            std::string text, placeholder;
            float fontSize = 0;
            int maxLength = 0;
            if (!box) return nullptr;
            if (p.text("text", text)) box->setText(text);
            if (p.text("placeholder", placeholder)) box->setPlaceHolder(placeholder);
            if (p.number("fontSize", fontSize)) box->setFontSize(fontSize);
            if (p.whole("maxLength", maxLength)) box->setMaxLength(maxLength);
            return box;
        }
        return nullptr;
    }

    static void applyCommon(Node* node, Props& p, int& z) {
        std::string name;
        int tag = Node::INVALID_TAG;
        // Shared by several reads below; each value is used only right after a read that
        // succeeded, so nothing left from an earlier key is applied.
        float a = 0, b = 0, number = 0;
        uint8_t opacity = 255;
        bool on = false;
        Color3B color;
        if (p.pair("size", a, b, "[width, height]")) node->setContentSize(Size(a, b));
        if (p.pair("anchor", a, b, "[x, y]")) node->setAnchorPoint(Vec2(a, b));
        if (p.pair("position", a, b, "[x, y]")) node->setPosition(Vec2(a, b));
        if (p.pair("scale", a, b, "a number or [x, y]", true)) {
            node->setScaleX(a);
            node->setScaleY(b);
        }
        if (p.number("rotation", number)) node->setRotation(number);
        if (p.byte("opacity", opacity)) node->setOpacity(opacity);
        if (p.color3("color", color)) node->setColor(color);
        if (p.flag("visible", on)) node->setVisible(on);
        if (p.flag("cascadeOpacity", on)) node->setCascadeOpacityEnabled(on);
        if (p.text("name", name)) node->setName(name);
        if (p.whole("tag", tag)) node->setTag(tag);
        if (p.number("globalZ", number)) node->setGlobalZOrder(number);
        // Not applied here: build sets it once all properties have been read without an error.
        p.whole("z", z);
    }

    static void applyWidget(Widget* widget, Props& p) {
        bool on = false;
        if (p.flag("touchEnabled", on)) widget->setTouchEnabled(on);
        if (p.flag("enabled", on)) widget->setEnabled(on);
    }

    const std::string& _layout;
    std::string _error;
};

}  // namespace

// Swaps the extension for the layout one: "menu" and "menu.json" both give "menu.layout.json". A
// dot in a folder name does not count, so "ui.v2/menu" gives "ui.v2/menu.layout.json". Only the
// last extension is cut, so names are given without ".layout.json".
std::string LayoutLoader::fileNameFor(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? name.substr(0, dot) : name) + ".layout.json";
}

Node* LayoutLoader::load(const std::string& name) {
    const std::string path = Files::get().fullPathForFilename(fileNameFor(name));
    if (path.empty()) {
        log("layout not found: %s", name.c_str());
        return nullptr;
    }
    // A file that cannot be read comes back as empty text, which is not valid JSON, so it ends in
    // the malformed branch below.
    const std::string text = Files::get().getStringFromFile(path);
    // Without exceptions a syntax error gives a discarded value, which carries no message.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        ErrorCatcher catcher;
        // Parses the same text again only to learn what was wrong and where; a valid file never
        // pays for this.
        json::sax_parse(text, &catcher);
        log("layout malformed: %s: %s", name.c_str(),
            catcher.message.empty() ? "not valid JSON" : catcher.message.c_str());
        return nullptr;
    }
    Builder builder(name);
    // "root" starts the path shown in error messages. A document whose top level is an array or a
    // bare value is refused by build.
    Node* root = builder.build(doc, "root");
    if (!root) {
        log("layout malformed: %s: %s", name.c_str(), builder.error().c_str());
        return nullptr;
    }
    // The tree is autoreleased, so a caller that wants to keep it must take hold of it, for
    // example by adding it to a parent.
    return root;
}

}  // namespace stage
