// Draws the scene graph on a canvas.
//
// The running scene (and, during a scene fade, the scene the fade shows,
// under the fade colour) is drawn in draw order: global z first, then the
// tree, a node's children below local z 0 before it and the rest after it.
// Visibility hides a whole branch; opacity follows the nodes' displayed
// opacity. Pictures the package lacks are drawn as labelled placeholders.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "stage/Base.h"
#include "stage/Canvas.h"
#include "stage/Node.h"
#include "stage/Viewport.h"

namespace stage {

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

    static Color4B placeholderColour(const std::string& file);

private:
    struct Item {
        Node* node;
        Affine toPixels;
        uint8_t opacity;
        float globalZ;
    };
    struct PixelBox {
        float x0, y0, x1, y1;
    };
    void collect(Node* node, const Affine& parentToPixels, uint8_t parentOpacity, bool parentCascades);
    void cull();
    // Pixels the item may touch; false when not known (texts may overflow).
    bool extent(const Item& item, PixelBox& box) const;
    // Pixels the item surely covers with opaque colour.
    bool opaqueBox(const Item& item, PixelBox& box);
    void drawNode(const Item& item);
    void drawPictureOrPlaceholder(const Affine& t, const Rect& box, const std::string& file, const Color4B& tint,
                                  const Rect* insets = nullptr);

    Canvas& _canvas;
    std::vector<Item> _items;
    std::vector<bool> _skip;
    std::vector<PixelBox> _covers;
    bool _culling = true;
    size_t _drawn = 0;
    std::unordered_map<std::string, Color4B> _placeholderColours;
    std::unordered_map<std::string, std::string> _baseNames;
};

}  // namespace stage
