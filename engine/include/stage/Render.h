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

namespace stage {

// Show-all fit of the design area into a frame: one uniform scale, centred,
// with bars where the shapes differ.
class Viewport {
public:
    Viewport() = default;
    Viewport(const Size& design, int frameWidth, int frameHeight);
    float scale() const { return _scale; }
    // Pixel offset of the design area's top-left corner.
    Vec2 offset() const { return _offset; }
    const Size& design() const { return _design; }
    // Design (y up) to frame pixels (y down).
    const Affine& designToPixels() const { return _toPixels; }
    // A frame pixel back to design coordinates.
    Vec2 toDesign(float px, float py) const;
    bool containsPixel(float px, float py) const;

private:
    Size _design{640.f, 1136.f};
    float _scale = 1.f;
    Vec2 _offset;
    Affine _toPixels;
};

class Renderer {
public:
    explicit Renderer(Canvas& canvas) : _canvas(canvas) {}

    // Clears the canvas to the bar colour and draws what the engine shows now.
    void drawFrame(const Viewport& viewport);
    // Draws one tree with its root at design space.
    void drawTree(Node* root, const Affine& designToPixels);

    // Nodes drawn in the last frame (skipped ones not counted).
    size_t drawnLastFrame() const { return _drawn; }

    static Color4B placeholderColour(const std::string& file);

private:
    struct Item {
        Node* node;
        Affine toPixels;
        uint8_t opacity;
        float globalZ;
    };
    void collect(Node* node, const Affine& parentToPixels, uint8_t parentOpacity, bool parentCascades);
    void drawNode(const Item& item);
    void drawPictureOrPlaceholder(const Affine& t, const Rect& box, const std::string& file, const Color4B& tint,
                                  const Rect* insets = nullptr);

    Canvas& _canvas;
    std::vector<Item> _items;
    size_t _drawn = 0;
    std::unordered_map<std::string, Color4B> _placeholderColours;
    std::unordered_map<std::string, std::string> _baseNames;
};

}  // namespace stage
