// Draws the scene graph on a canvas.
//
// The running scene (and, during a scene fade, the scene the fade shows,
// under the fade colour) is drawn in draw order: global z first, then the
// tree, a node's children below local z 0 before it and the rest after it.
// Visibility hides a whole branch; opacity follows the nodes' displayed
// opacity. Pictures the package lacks are drawn as labelled placeholders,
// in shades their writing reads on; a plain-colour picture is a flat fill.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "stage/Base.h"
#include "stage/Canvas.h"
#include "stage/Node.h"
#include "stage/Viewport.h"

namespace stage {

class EditBox;

class Renderer {
public:
    explicit Renderer(Canvas& canvas) : _canvas(canvas) {}

    // Clears the canvas to the bar colour and draws what the engine shows now.
    void drawFrame(const Viewport& viewport);
    // Draws one tree with its root at design space.
    void drawTree(Node* root, const Affine& designToPixels);

    // Nodes drawn in the last frame (skipped ones not counted).
    size_t drawnLastFrame() const { return _drawn; }
    // Nodes wholly under an opaque box drawn later are skipped (on by default).
    void setCulling(bool on) { _culling = on; }

    // The colour a missing picture is drawn in: the colour its name names
    // (coat_red.png is red), else one its name picks. A name that is a
    // plain colour alone (black.jpg) is a flat fill in that colour, which
    // no ground or writing changes.
    static Color4B placeholderColour(const std::string& file);
    // The same on a ground of the given colour (alpha 0: not known): a
    // colour that would melt into the ground takes another shade.
    static Color4B placeholderColour(const std::string& file, const Color4B& ground);
    // The same for the picture of a node on that ground: a shade of it (the
    // same hue, darker or lighter) that the node's title and the texts laid
    // straight on it read on at 3:1 or better, with the node's tint applied.
    // Texts lie straight on it as its children, or as siblings drawn after
    // it over its box with nothing painted between.
    static Color4B placeholderColour(const std::string& file, const Color4B& ground, const Node* node);
    // The colour the node's placeholder is drawn in before its tint (alpha 0
    // when it shows no picture), on the ground its nearest ancestor that
    // paints one colour gives, as a frame of placeholders draws it.
    static Color4B placeholderColour(const Node* node);

    // Placeholder labels never get smaller than this on screen, in pixels.
    static constexpr float kMinLabelPixels = 10.f;

private:
    struct Item {
        Node* node;
        Affine toPixels;
        uint8_t opacity;
        float globalZ;
        Color4B fill;   // a placeholder's colour; alpha 0 for others
        Color4B under;  // what it is drawn over, as far as known; alpha 0 when not
    };
    struct PixelBox {
        float x0, y0, x1, y1;
    };
    // A label fitted to a box: the text and its size in pixels.
    struct Label {
        std::string text;
        float pixels = 0;
        bool number = false;  // a number picture's number, centred and large
    };
    // `index` is the node's place among its siblings; `lastText`, shared by
    // the siblings, the place of their last text, looked for when first needed.
    void collect(Node* node, const Affine& parentToPixels, uint8_t parentOpacity, bool parentCascades,
                 const Color4B& groundBase, const Color4B& groundSeen, size_t index, int& lastText);
    // The shade for a node that is child `index` of a parent whose last text
    // child is `lastText` (-1: none).
    static Color4B placeholderColour(const std::string& file, const Color4B& ground, const Node* node, size_t index,
                                     int lastText);
    void cull();
    // Pixels the item may touch; false when not known (texts may overflow).
    bool extent(const Item& item, PixelBox& box) const;
    // Pixels the item surely covers with opaque colour.
    bool opaqueBox(const Item& item, PixelBox& box);
    void drawNode(const Item& item);
    void drawPictureOrPlaceholder(const Item& item, const Rect& box, const std::string& file, const Color4B& tint,
                                  const Rect* insets = nullptr);
    const Label& fitLabel(const std::string& file, const Affine& t, const Rect& box);
    // The edit box being typed into, drawn as a field over everything.
    void drawEditField(const Item& item, EditBox* edit);

    Canvas& _canvas;
    std::vector<Item> _items;
    // The open edit box and what lies in it, drawn after everything else.
    std::vector<Item> _field;
    std::vector<Item>* _into = &_items;
    Node* _editing = nullptr;
    std::vector<bool> _skip;
    std::vector<PixelBox> _covers;
    bool _culling = true;
    size_t _drawn = 0;
    std::unordered_map<std::string, Label> _labels;
};

}  // namespace stage
