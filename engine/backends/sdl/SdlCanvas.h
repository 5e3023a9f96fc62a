// A canvas over an SDL renderer (a window's, or the software renderer of an
// offscreen surface), with SDL_image pictures and SDL_ttf text.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/Backends.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace stage::sdl {

// The CJK-capable font the texts use; "" when none is installed.
const std::string& fontPath();

class SdlCanvas : public PixelCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);  // not owned
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    int width() const override;
    int height() const override;
    void clear(const Color4B& color) override;
    void fillRect(const Affine& toPixels, const Rect& rect, const Color4B& color) override;
    bool drawPicture(const Affine& toPixels, const Rect& rect, const std::string& file, const Color4B& tint,
                     const Rect* insets) override;
    bool hasPicture(const std::string& file) override;
    void drawText(const Affine& toPixels, const Rect& box, const std::string& text, const TextStyle& style) override;
    float textWidth(const Affine& toPixels, const std::string& text, float fontSize) override;
    void fillCircle(const Affine& toPixels, const Vec2& centre, float radius, const Color4B& color) override;
    void drawSegment(const Affine& toPixels, const Vec2& from, const Vec2& to, float radius,
                     const Color4B& color) override;
    void forgetPictures() override;
    void flush() override;

    size_t cachedTexts() const { return _texts.size(); }

protected:
    // Takes the renderer and the surface it draws on, destroyed after the textures.
    SdlCanvas(SDL_Renderer* renderer, SDL_Surface* ownedSurface);
    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Surface* surface() const { return _surface; }
    // An upright box of pixels, filled or blended.
    virtual void fillPixels(float x0, float y0, float x1, float y1, const Color4B& color);

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        // Where the last line ends (x in pixels) and starts (top), and the line height.
        int lastEnd = 0, lastTop = 0, lineHeight = 0;
        std::list<std::string>::iterator age;
    };
    const Picture* picture(const std::string& file);
    TTF_Font* font(int pixelSize);
    const TextTexture* textTexture(const std::string& text, int pixelSize, int wrapPixels, TextAlign align,
                                   const Color4B& colour);
    // Untextured triangles wait here and go to the renderer in one call.
    void addTriangles(const SDL_Vertex* v, int count, const int* indices, int indexCount);
    void drawCaret(const Affine& t, float x, float top, float height, const Color4B& colour);
    void quad(SDL_Texture* texture, const Affine& t, const Rect& local, float u0, float v0, float u1, float v1,
              const Color4B& color);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface = nullptr;  // owned with the renderer when set
    std::unordered_map<std::string, Picture> _pictures;
    std::map<int, TTF_Font*> _fonts;
    std::unordered_map<std::string, TextTexture> _texts;
    std::list<std::string> _textAges;  // most recently used first
    std::vector<SDL_Vertex> _pendingVertices;
    std::vector<int> _pendingIndices;
    bool _fontMissingLogged = false;
};

// Draws into memory: a software renderer on a surface, no display needed.
class OffscreenCanvas : public SdlCanvas {
public:
    OffscreenCanvas(int width, int height);
    // The pixels drawn so far, with the design mapping they were drawn with.
    Image read(const Affine& designToPixels) const override;
    // The surface drawn on (RGBA bytes), for showing it in a window.
    const SDL_Surface* target() const { return surface(); }

protected:
    // SDL's own blending of boxes is slow; most frames blend a whole screen.
    void fillPixels(float x0, float y0, float x1, float y1, const Color4B& color) override;

private:
    explicit OffscreenCanvas(SDL_Surface* surface);
};

// Writes the image as a PNG; false (and a log line) on failure.
bool savePng(const Image& image, const std::string& path);

}  // namespace stage::sdl
