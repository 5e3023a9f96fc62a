// What the renderer draws on, and the pixels a drawing gives back.
//
// A canvas works in pixels, y down. Every call gets the transform from the
// node's own space (y up, as nodes use it) to those pixels, so a backend can
// draw rotated and skewed boxes as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/Affine.h"
#include "stage/Base.h"

namespace stage {

struct TextStyle {
    float fontSize = 20.f;  // in node units
    Color4B color;
    TextAlign horizontal = TextAlign::Start;
    TextAlign vertical = TextAlign::Start;  // Start is the top
    // Lines longer than the box's width wrap when set.
    bool wrap = false;
    // Nothing of the text outside the box is drawn when set.
    bool clip = false;
    // A caret after the last character, as a field being typed into shows;
    // drawn also when the text is empty. Text taller than the box then shows
    // its last lines, as such a field scrolls.
    bool caret = false;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Pixel size of the drawing surface.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void clear(const Color4B& color) = 0;

    // The box `rect` of node space, filled.
    virtual void fillRect(const Affine& toPixels, const Rect& rect, const Color4B& color) = 0;
    // The picture stretched over `rect`, multiplied by `tint`. With insets
    // (in picture pixels, x, y, w, h of the middle slice) the edges keep
    // their size. False when the picture cannot be found or read.
    virtual bool drawPicture(const Affine& toPixels, const Rect& rect, const std::string& file, const Color4B& tint,
                             const Rect* insets = nullptr) = 0;
    // Whether the picture can be drawn; cached by name.
    virtual bool hasPicture(const std::string& file) = 0;
    virtual void drawText(const Affine& toPixels, const Rect& box, const std::string& text, const TextStyle& style) = 0;
    // Width in node units of the text on one line at the font size, as
    // drawText would draw it; estimated where no font can measure it.
    virtual float textWidth(const Affine& toPixels, const std::string& text, float fontSize) {
        (void)toPixels;
        // Code points at about half an em each.
        size_t n = 0;
        for (unsigned char c : text) n += (c & 0xC0) != 0x80;
        return float(n) * fontSize * 0.55f;
    }
    virtual void fillCircle(const Affine& toPixels, const Vec2& centre, float radius, const Color4B& color) = 0;
    // A line of the given half width with round ends.
    virtual void drawSegment(const Affine& toPixels, const Vec2& from, const Vec2& to, float radius,
                             const Color4B& color) = 0;
    // Finishes whatever the canvas still holds back, at the end of a frame.
    virtual void flush() {}
    // Drops cached pictures (the package or its search paths changed).
    virtual void forgetPictures() = 0;
};

// A drawn frame: RGBA pixels, rows from the top, and the mapping from design
// coordinates (y up) to its pixels.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba, const Affine& designToPixels)
        : _width(width), _height(height), _rgba(std::move(rgba)), _toPixels(designToPixels) {}

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _rgba.empty(); }
    const std::vector<uint8_t>& rgba() const { return _rgba; }
    // Pixel (x right, y down); transparent black outside.
    Color4B at(int x, int y) const;
    // The pixel under a design point, y up.
    Color4B atDesign(float x, float y) const;
    const Affine& designToPixels() const { return _toPixels; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
    Affine _toPixels;
};

}  // namespace stage
