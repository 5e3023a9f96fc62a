/*
 * Draws boxes, pictures, text, circles and thick lines through an SDL renderer, either one it is
 * given or one over its own memory surface. Callers pass node coordinates and an Affine that maps
 * them to pixels. Untextured triangles gather in a pending list, which quad() flushes before it
 * draws so that overlapping shapes keep their order; flush() has to run after the last shape for
 * held ones to appear. Pictures, fonts and rendered texts are cached in each canvas, failures
 * included. The offscreen canvas fills upright boxes directly in memory and can be read back as an
 * image.
 */
#include "sdl/SdlCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "stage/Files.h"
#include "stage/Log.h"

namespace stage::sdl {

namespace {

constexpr size_t kMaxTexts = 1024;
constexpr float kTwoPi = 6.2831853f;

bool existing(const char* path) {
    SDL_RWops* f = SDL_RWFromFile(path, "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

// Reads the length from the lead byte alone. A stray continuation byte counts as one, and the
// result is cut at the string's end, so a broken tail cannot push an index past it.
size_t utf8Length(const std::string& s, size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - at);
}

// Byte length of the first `count` code points.
size_t utf8Bytes(const std::string& s, int count) {
    size_t at = 0;
    for (int i = 0; i < count && at < s.size(); ++i) at += utf8Length(s, at);
    return at;
}

// Whether the character at `at` is punctuation that closes what stands
// before it (full stops, commas, closing brackets and quotes).
bool closesLine(const std::string& s, size_t at) {
    // Besides closing marks the list has small kana, the long-vowel sign and iteration marks,
    // which Japanese typesetting also keeps off the start of a line. The comparison is by bytes,
    // so `at` must be on a character's first byte.
    static const char* const closers[] = {"。", "，", "、", "！", "？", "：", "；", "）", "」", "』", "】", "》", "〉",
                                          "〕", "］", "｝", "〗", "〙", "’", "”", "…", "ー", "・", "．", "｡", "､",
                                          "ゝ", "ゞ", "々", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ",
                                          "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ",
                                          ".", ",", "!", "?", ":", ";", ")", "]", "}"};
    for (const char* c : closers)
        if (s.compare(at, std::strlen(c), c) == 0) return true;
    return false;
}

// Splits at line feeds, then wraps each line to the width in pixels (0: none),
// at the last space that fits when there is one, else between characters.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int wrap) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string rest = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrap <= 0) {
            lines.push_back(rest);
        } else {
            // Runs at least once, so an empty line, such as one between two line feeds, still
            // yields an entry and keeps its height.
            do {
                int extent = 0, count = 0;
                if (TTF_MeasureUTF8(font, rest.c_str(), wrap, &extent, &count) != 0) count = int(rest.size());
                // At least one character is taken even if none fits, or the loop would never end
                // in a very narrow box.
                size_t cut = utf8Bytes(rest, std::max(count, 1));
                if (cut < rest.size() && rest[cut] != ' ') {
                    // If eight characters of "hello world" fit, the cut at 8 moves back to the
                    // space at 5: the line is "hello", and the space is dropped before "world"
                    // starts the next. A space at index 0 is passed over, as cutting there would
                    // give an empty line.
                    const size_t space = rest.rfind(' ', cut);
                    if (space != std::string::npos && space > 0) cut = space;
                }
                // Closing punctuation never starts a line: it hangs at the
                // end of the line before, as CJK line breaking has it.
                while (cut < rest.size() && closesLine(rest, cut)) cut += utf8Length(rest, cut);
                lines.push_back(rest.substr(0, cut));
                while (cut < rest.size() && rest[cut] == ' ') ++cut;
                rest.erase(0, cut);
            } while (!rest.empty());
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

SDL_Vertex vertex(const Affine& t, float x, float y, const SDL_Color& c, float u, float v) {
    const Vec2 p = t.apply(Vec2(x, y));
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{u, v}};
}

SDL_Surface* makeSurface(int width, int height) {
    // The format SDL's fast blitters expect; converted to RGBA when read.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) log("offscreen surface: %s", SDL_GetError());
    return s;
}

}  // namespace

// Picks the first font that exists, once for the whole process, so a font installed later is not
// noticed. The result is empty when none is there, and callers must allow for that.
const std::string& fontPath() {
    static const std::string path = [] {
        const char* candidates[] = {
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
            "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        };
        for (const char* c : candidates)
            if (existing(c)) return std::string(c);
        return std::string();
    }();
    return path;
}

// ---------------------------------------------------------------- SdlCanvas

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : _renderer(renderer) {
    if (!TTF_WasInit()) TTF_Init();
}

// Takes over both the surface and the renderer drawing into it; the plain constructor leaves its
// renderer to whoever made it. A set _surface tells the destructor which case it has.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Surface* ownedSurface) : SdlCanvas(renderer) {
    _surface = ownedSurface;
}

// Textures go before the renderer, because destroying a renderer also frees its textures and would
// leave the cached pointers dangling. The surface goes last, since the software renderer draws
// into its pixels.
SdlCanvas::~SdlCanvas() {
    forgetPictures();
    for (auto& [key, text] : _texts)
        if (text.texture) SDL_DestroyTexture(text.texture);
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
    if (_surface) {
        if (_renderer) SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
}

int SdlCanvas::width() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlCanvas::height() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

// Indices arrive relative to this shape and are shifted to the shared list: with 4 vertices
// pending, index 2 is stored as 6. Nothing is drawn until flush().
void SdlCanvas::addTriangles(const SDL_Vertex* v, int count, const int* indices, int indexCount) {
    const int base = int(_pendingVertices.size());
    _pendingVertices.insert(_pendingVertices.end(), v, v + count);
    for (int i = 0; i < indexCount; ++i) _pendingIndices.push_back(base + indices[i]);
}

// Sends the held triangles as one untextured draw, then pushes out what SDL itself has queued,
// which matters to code that touches the surface's pixels directly.
void SdlCanvas::flush() {
    if (!_renderer) return;
    if (!_pendingIndices.empty())
        SDL_RenderGeometry(_renderer, nullptr, _pendingVertices.data(), int(_pendingVertices.size()),
                           _pendingIndices.data(), int(_pendingIndices.size()));
    _pendingVertices.clear();
    _pendingIndices.clear();
    SDL_RenderFlush(_renderer);
}

void SdlCanvas::clear(const Color4B& c) {
    if (!_renderer) return;
    // Held triangles would be painted over by the clear, so they are dropped undrawn.
    _pendingVertices.clear();
    _pendingIndices.clear();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

// Common path for boxes, pictures and texts. A null texture means a plain fill; u and v are
// fractions of the texture, with v0 at the box's top edge. Rotated, skewed or mirrored boxes go
// out as two triangles instead of a rectangle.
void SdlCanvas::quad(SDL_Texture* texture, const Affine& t, const Rect& r, float u0, float v0, float u1, float v1,
                     const Color4B& color) {
    if (!_renderer || color.a == 0) return;
    const float x0 = r.getMinX(), x1 = r.getMaxX(), y0 = r.getMinY(), y1 = r.getMaxY();
    // Keeps the order: triangles held back are drawn before this.
    flush();
    // Upright boxes take the renderer's rectangle paths, which are much cheaper.
    if (t.b == 0.f && t.c == 0.f && t.a > 0.f && t.d < 0.f) {
        // t.d is negative, so the highest node y gives the smallest pixel y and (x0, y1) is the
        // top left corner. With d = -2 and a vertical shift of 600, y1 = 100 lands at 400 and y0 =
        // 50 at 500.
        const Vec2 tl = t.apply(Vec2(x0, y1)), br = t.apply(Vec2(x1, y0));
        const SDL_FRect dst{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        if (!texture) {
            fillPixels(tl.x, tl.y, br.x, br.y, color);
        } else {
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            // The copy takes whole texels, so fractions are rounded: u from 0.25 to 0.75 of a
            // 100-wide texture gives x 25 and width 50. A piece that rounds to nothing is skipped.
            const SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)),
                               int(std::lround((u1 - u0) * tw)), int(std::lround((v1 - v0) * th))};
            if (src.w <= 0 || src.h <= 0) return;
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyF(_renderer, texture, &src, &dst);
        }
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    // Texture v runs down while node y runs up.
    const SDL_Vertex v[4] = {vertex(t, x0, y1, c, u0, v0), vertex(t, x1, y1, c, u1, v0), vertex(t, x1, y0, c, u1, v1),
                             vertex(t, x0, y0, c, u0, v1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (!texture) {
        addTriangles(v, 4, indices, 6);
        return;
    }
    // The tint is in the vertices on this route, so modulation left on a cached texture by an
    // earlier upright draw is set back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
}

void SdlCanvas::fillRect(const Affine& t, const Rect& rect, const Color4B& color) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    quad(nullptr, t, rect, 0, 0, 1, 1, color);
}

void SdlCanvas::fillPixels(float x0, float y0, float x1, float y1, const Color4B& color) {
    // Opaque boxes are copied, not blended: most of a frame is such boxes.
    SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRectF(_renderer, &dst);
}

// Loads on first use and keeps the result under the name as given. A failed load is kept as an
// entry without a texture, so it is neither retried nor logged again until forgetPictures()
// empties the cache. Pointers handed out end with that call too.
const SdlCanvas::Picture* SdlCanvas::picture(const std::string& file) {
    auto it = _pictures.find(file);
    if (it == _pictures.end()) {
        Picture p;
        const std::string path = Files::get().fullPathForFilename(file);
        if (!path.empty() && _renderer) {
            if (SDL_Surface* s = IMG_Load(path.c_str())) {
                p.texture = SDL_CreateTextureFromSurface(_renderer, s);
                p.w = s->w;
                p.h = s->h;
                SDL_FreeSurface(s);
                if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            } else {
                log("picture unreadable: %s: %s", file.c_str(), IMG_GetError());
            }
        }
        it = _pictures.emplace(file, p).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

bool SdlCanvas::hasPicture(const std::string& file) { return picture(file) != nullptr; }

bool SdlCanvas::drawPicture(const Affine& t, const Rect& rect, const std::string& file, const Color4B& tint,
                            const Rect* insets) {
    const Picture* p = picture(file);
    if (!p) return false;
    if (!insets) {
        quad(p->texture, t, rect, 0, 0, 1, 1, tint);
        return true;
    }
    // Nine slices: the corners keep their picture size, the middles stretch.
    const float pw = float(p->w), ph = float(p->h);
    // The insets describe the stretchable middle: origin is the left and top border, size the
    // middle itself, and what remains is the right and bottom border. A 30-wide picture with
    // origin 10 and width 10 has 10 on both sides. Clamping keeps the borders inside the picture.
    const float left = std::clamp(insets->origin.x, 0.f, pw), top = std::clamp(insets->origin.y, 0.f, ph);
    const float right = std::clamp(pw - left - insets->size.width, 0.f, pw - left);
    const float bottom = std::clamp(ph - top - insets->size.height, 0.f, ph - top);
    // A box too small for both borders shrinks them together. Borders of 10 and 10 in a width of
    // 10 give a scale of 0.5, so each gets 5, and the middle column has no width and is skipped
    // below. The floor of 1 avoids dividing by zero without borders.
    const float scaleX = std::min(1.f, rect.size.width / std::max(1.f, left + right));
    const float scaleY = std::min(1.f, rect.size.height / std::max(1.f, top + bottom));
    const float xs[4] = {rect.getMinX(), rect.getMinX() + left * scaleX, rect.getMaxX() - right * scaleX, rect.getMaxX()};
    // Runs from the top edge down to match the rows of vs, so a cell's lower edge, its origin, is
    // ys[row + 1].
    const float ys[4] = {rect.getMaxY(), rect.getMaxY() - top * scaleY, rect.getMinY() + bottom * scaleY, rect.getMinY()};
    const float us[4] = {0, left / pw, (pw - right) / pw, 1};
    const float vs[4] = {0, top / ph, (ph - bottom) / ph, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect cell(xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]);
            if (cell.size.width <= 0 || cell.size.height <= 0) continue;
            quad(p->texture, t, cell, us[col], vs[row], us[col + 1], vs[row + 1], tint);
        }
    return true;
}

// Must run while the renderer still exists. The next draw of a picture reads its file again.
void SdlCanvas::forgetPictures() {
    for (auto& [name, p] : _pictures)
        if (p.texture) SDL_DestroyTexture(p.texture);
    _pictures.clear();
}

// Keeps one open font for each pixel size until the canvas goes. A failed opening is kept as null,
// so it is not tried again for that size, and the message is logged once for the whole canvas.
TTF_Font* SdlCanvas::font(int pixelSize) {
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    if (!fontPath().empty()) f = TTF_OpenFont(fontPath().c_str(), pixelSize);
    if (!f && !_fontMissingLogged) {
        _fontMissingLogged = true;
        log("no font for texts: %s", fontPath().empty() ? "none installed" : TTF_GetError());
    }
    _fonts.emplace(pixelSize, f);
    return f;
}

// Renders a whole laid-out text into one texture and caches it, recording in pixels where the last
// line ends so that drawText() can place the caret. Returns null if no texture came about. The
// pointer is for immediate use, as a later call may evict the entry.
const SdlCanvas::TextTexture* SdlCanvas::textTexture(const std::string& text, int pixelSize, int wrap,
                                                     TextAlign align, const Color4B& colour) {
    // Alpha is not part of the key, since drawText() applies it when drawing, so a fading text
    // reuses one texture. Red "Hi" at 24 pixels, unwrapped, with an align value of 0 ends in
    // 24,0,0,16711680.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + ',' + std::to_string(wrap) + ',' + std::to_string(int(align)) + ',' +
           std::to_string((colour.r << 16) | (colour.g << 8) | colour.b);
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        // Marks the text as just used. splice keeps list iterators valid, so the stored age still
        // points to its key.
        _textAges.splice(_textAges.begin(), _textAges, it->second.age);
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture entry;
    if (TTF_Font* f = font(pixelSize)) {
        const auto lines = layoutLines(f, text, wrap);
        const int skip = TTF_FontLineSkip(f);
        std::vector<SDL_Surface*> rendered;
        int width = 1;
        for (const auto& line : lines) {
            // The colour goes into the glyphs: tinting while blitting is slow in software.
            SDL_Surface* s = line.empty() ? nullptr
                                          : TTF_RenderUTF8_Blended(f, line.c_str(),
                                                                   SDL_Color{colour.r, colour.g, colour.b, 255});
            if (s) width = std::max(width, s->w);
            rendered.push_back(s);
        }
        entry.lineHeight = skip;
        entry.lastTop = skip * std::max(0, int(lines.size()) - 1);
        const int lastWidth = rendered.empty() || !rendered.back() ? 0 : rendered.back()->w;
        // With a width of 100 and a last line of 40, that line ends at 70 when centred, at 100
        // when aligned to the end and at 40 otherwise.
        entry.lastEnd = align == TextAlign::Centre ? (width + lastWidth) / 2 : align == TextAlign::End ? width : lastWidth;
        const int height = std::max(1, skip * int(lines.size()));
        SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (all) {
            // Transparent, but with the text's own colour, so that filtering a scaled texture does
            // not mix black into the glyph edges.
            SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, colour.r, colour.g, colour.b, 0));
            for (size_t i = 0; i < rendered.size(); ++i) {
                if (!rendered[i]) continue;
                SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
                const int free = width - rendered[i]->w;
                SDL_Rect at{align == TextAlign::Centre ? free / 2 : align == TextAlign::End ? free : 0, int(i) * skip,
                            rendered[i]->w, rendered[i]->h};
                SDL_BlitSurface(rendered[i], nullptr, all, &at);
            }
            if (_renderer) entry.texture = SDL_CreateTextureFromSurface(_renderer, all);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.w = width;
            entry.h = height;
            SDL_FreeSurface(all);
        }
        for (auto* s : rendered)
            if (s) SDL_FreeSurface(s);
    }
    // Drops the text unused for longest, before the insertion, so the new entry cannot be its own
    // victim. The lookup is used unchecked because both containers hold the same keys; a change to
    // one must be made to the other.
    if (_texts.size() >= kMaxTexts) {
        auto old = _texts.find(_textAges.back());
        if (old->second.texture) SDL_DestroyTexture(old->second.texture);
        _texts.erase(old);
        _textAges.pop_back();
    }
    _textAges.push_front(key);
    entry.age = _textAges.begin();
    auto& placed = _texts.emplace(std::move(key), entry).first->second;
    return placed.texture ? &placed : nullptr;
}

// Measures with the font at the pixel size the transform gives, then divides by the horizontal
// scale to return node units. The base class answers instead when there is no font, the size
// rounds to zero or measuring fails.
float SdlCanvas::textWidth(const Affine& t, const std::string& text, float fontSize) {
    const float sx = std::sqrt(t.a * t.a + t.b * t.b), sy = std::sqrt(t.c * t.c + t.d * t.d);
    const int pixelSize = std::min(512, int(std::lround(fontSize * sy)));
    TTF_Font* f = pixelSize >= 1 && sx > 0 ? font(pixelSize) : nullptr;
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return Canvas::textWidth(t, text, fontSize);
    return float(w) / sx;
}

// Renders at the pixel size the transform leads to, at most 512, then turns the texture's size
// back into node units to align it in the box.
void SdlCanvas::drawText(const Affine& t, const Rect& box, const std::string& text, const TextStyle& style) {
    if ((text.empty() && !style.caret) || style.color.a == 0) return;
    // Pixels per node unit along each axis.
    const float sx = std::sqrt(t.a * t.a + t.b * t.b), sy = std::sqrt(t.c * t.c + t.d * t.d);
    const int pixelSize = int(std::lround(style.fontSize * sy));
    if (pixelSize < 3 || sx <= 0 || sy <= 0) return;
    if (text.empty()) {
        // Only the caret, where the first character would go.
        TTF_Font* f = font(std::min(pixelSize, 512));
        const float h = float(f ? TTF_FontLineSkip(f) : pixelSize) / sy;
        const float x = box.origin.x + (style.horizontal == TextAlign::Centre ? box.size.width / 2
                                        : style.horizontal == TextAlign::End  ? box.size.width
                                                                              : 0.f);
        const float top = box.getMaxY() - (style.vertical == TextAlign::Centre ? (box.size.height - h) / 2
                                           : style.vertical == TextAlign::End  ? box.size.height - h
                                                                               : 0.f);
        drawCaret(t, x, top, h, style.color);
        return;
    }
    // At least 1, because 0 would mean no wrapping at all.
    const int wrap = style.wrap ? std::max(1, int(box.size.width * sx)) : 0;
    const TextTexture* tex = textTexture(text, std::min(pixelSize, 512), wrap, style.horizontal, style.color);
    if (!tex) return;
    const float w = float(tex->w) / sx, h = float(tex->h) / sy;
    const float freeX = box.size.width - w, freeY = box.size.height - h;
    const float x = box.origin.x + (style.horizontal == TextAlign::Centre ? freeX / 2
                                    : style.horizontal == TextAlign::End  ? freeX
                                                                          : 0.f);
    float top = box.getMaxY() - (style.vertical == TextAlign::Centre ? freeY / 2
                                 : style.vertical == TextAlign::End  ? freeY
                                                                     : 0.f);
    // A field being typed into scrolls: its last lines and the caret stay in view.
    if (style.caret && freeY < 0) top = box.getMinY() + h;
    Rect at(x, top - h, w, h);
    // lastTop counts pixels down from the texture's top, so it is subtracted in node space, where
    // y runs up.
    if (style.caret)
        drawCaret(t, x + float(tex->lastEnd) / sx, top - float(tex->lastTop) / sy, float(tex->lineHeight) / sy,
                  style.color);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (style.clip) {
        // Overlap of text and box. If w is 200 and the box shows just the first 100, u1 becomes
        // 0.5 and `at` shrinks to the same half, so glyphs are cut and not squeezed.
        const float left = std::max(at.getMinX(), box.getMinX()), right = std::min(at.getMaxX(), box.getMaxX());
        const float bottom = std::max(at.getMinY(), box.getMinY()), high = std::min(at.getMaxY(), box.getMaxY());
        if (left >= right || bottom >= high) return;
        u0 = (left - at.getMinX()) / w;
        u1 = (right - at.getMinX()) / w;
        v0 = (at.getMaxY() - high) / h;  // texture rows run down from the top
        v1 = (at.getMaxY() - bottom) / h;
        at = Rect(left, bottom, right - left, high - bottom);
    }
    // White leaves the colour alone, as it is already in the glyphs; only the alpha is applied
    // here.
    quad(tex->texture, t, at, u0, v0, u1, v1, Color4B(255, 255, 255, style.color.a));
}

void SdlCanvas::drawCaret(const Affine& t, float x, float top, float height, const Color4B& colour) {
    // Two pixels wide, a line high, a little inset from the line's top and bottom.
    const float sx = std::sqrt(t.a * t.a + t.b * t.b);
    // The width is divided by the scale to stay at two pixels as the zoom changes; the floor
    // prevents a division by zero.
    const float w = 2.f / std::max(sx, 0.001f), inset = height * 0.1f;
    fillRect(t, Rect(x + w * 0.5f, top - height + inset, w, height - 2 * inset), colour);
}

void SdlCanvas::fillCircle(const Affine& t, const Vec2& centre, float radius, const Color4B& color) {
    if (!_renderer || radius <= 0 || color.a == 0) return;
    // The root of the determinant averages the scale of both axes. It sets the number of
    // triangles: a radius of 10 pixels gets 15, while 40 would ask for 60 and is held to 48, the
    // number the arrays below are sized for.
    const float pixels = radius * std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    const int n = std::clamp(int(pixels * 1.5f), 8, 48);
    const SDL_Color c{color.r, color.g, color.b, color.a};
    SDL_Vertex v[49];
    int idx[48 * 3];
    v[0] = vertex(t, centre.x, centre.y, c, 0, 0);
    for (int i = 0; i < n; ++i) {
        const float a = kTwoPi * float(i) / float(n);
        v[i + 1] = vertex(t, centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), c, 0, 0);
        idx[i * 3] = 0;
        idx[i * 3 + 1] = i + 1;
        idx[i * 3 + 2] = i + 1 == n ? 1 : i + 2;
    }
    addTriangles(v, n + 1, idx, n * 3);
}

void SdlCanvas::drawSegment(const Affine& t, const Vec2& from, const Vec2& to, float radius, const Color4B& color) {
    if (!_renderer || radius <= 0 || color.a == 0) return;
    const Vec2 d = to - from;
    const float len = d.length();
    // Written this way round to catch NaN as well as zero, since the length divides below. A
    // segment without length is drawn as a dot.
    if (!(len > 0)) {
        fillCircle(t, from, radius, color);
        return;
    }
    // Thin lines get square ends reaching as far as round ones would: a
    // round end of a few pixels looks the same and costs many triangles.
    const float pixels = radius * std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    const bool thin = pixels <= 4.f;
    // With radius 3, a thin line from x 0 to 10 becomes a box from -3 to 13; a thick one keeps its
    // ends and gets circles there.
    const Vec2 along = thin ? Vec2(d.x / len * radius, d.y / len * radius) : Vec2();
    const Vec2 n(-d.y / len * radius, d.x / len * radius);
    const Vec2 a = from - along, b = to + along;
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const SDL_Vertex v[4] = {vertex(t, a.x + n.x, a.y + n.y, c, 0, 0), vertex(t, b.x + n.x, b.y + n.y, c, 0, 0),
                             vertex(t, b.x - n.x, b.y - n.y, c, 0, 0), vertex(t, a.x - n.x, a.y - n.y, c, 0, 0)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    addTriangles(v, 4, idx, 6);
    if (thin) return;
    fillCircle(t, from, radius, color);
    fillCircle(t, to, radius, color);
}

// ---------------------------------------------------------------- offscreen

OffscreenCanvas::OffscreenCanvas(int width, int height) : OffscreenCanvas(makeSurface(width, height)) {}

// Takes the surface as a parameter because it is needed twice, for the renderer and for the base
// class that comes to own it. If it could not be made, both are null and drawing calls draw
// nothing.
OffscreenCanvas::OffscreenCanvas(SDL_Surface* surface)
    : SdlCanvas(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr, surface) {}

// Edges are rounded to whole pixels and cut to the surface, which the raw pointer writes below
// rely on. The byte order they assume is that of ARGB8888 on a little-endian machine.
void OffscreenCanvas::fillPixels(float fx0, float fy0, float fx1, float fy1, const Color4B& c) {
    SDL_Surface* s = surface();
    if (!s) return;
    const int x0 = std::max(0, int(std::lround(fx0))), x1 = std::min(s->w, int(std::lround(fx1)));
    const int y0 = std::max(0, int(std::lround(fy0))), y1 = std::min(s->h, int(std::lround(fy1)));
    if (x0 >= x1 || y0 >= y1) return;
    SDL_RenderFlush(renderer());  // whatever SDL holds back lies below
    auto* base = static_cast<uint8_t*>(s->pixels);
    if (c.a == 255) {
        const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
        return;
    }
    // Source over, as SDL blends: d = s * a + d * (1 - a), alpha likewise;
    // x / 255 as (x + 128 + ((x + 128) >> 8)) >> 8.
    const uint16_t keep = uint16_t(255u - c.a);
    // Bytes in memory: blue, green, red, alpha.
    const uint16_t add[4] = {uint16_t(c.b * c.a + 128u), uint16_t(c.g * c.a + 128u), uint16_t(c.r * c.a + 128u),
                             uint16_t(255u * c.a + 128u)};
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = base + size_t(y) * size_t(s->pitch) + size_t(x0) * 4;
        int x = x0;
#ifdef __SSE2__
        const __m128i k = _mm_set1_epi16(short(keep));
        const __m128i plus = _mm_setr_epi16(short(add[0]), short(add[1]), short(add[2]), short(add[3]), short(add[0]),
                                            short(add[1]), short(add[2]), short(add[3]));
        const __m128i zero = _mm_setzero_si128();
        for (; x + 4 <= x1; x += 4, p += 16) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // No lane overflows: at worst 255 * a + 255 * (255 - a) + 128 = 65153, and adding its
            // upper byte gives 65407, still within 16 unsigned bits.
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), k), plus);
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), k), plus);
            lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
        }
#endif
        // Finishes the last pixels of a row, or the whole row without SSE2, with the same
        // arithmetic, so both ways give equal results. White at alpha 128 over a 0 byte: v is
        // 32768, plus 128 is 32896, and the shift gives 128.
        for (; x < x1; ++x, p += 4)
            for (int i = 0; i < 4; ++i) {
                const unsigned v = add[i] + p[i] * unsigned(keep);
                p[i] = uint8_t((v + (v >> 8)) >> 8);
            }
    }
}

Image OffscreenCanvas::read(const Affine& designToPixels) const {
    SDL_Surface* s = surface();
    if (!s) return Image();
    SDL_RenderFlush(renderer());
    std::vector<uint8_t> rgba(size_t(s->w) * size_t(s->h) * 4);
    SDL_LockSurface(s);
    // Source rows may be padded, so the surface's pitch is passed for them; the output is packed
    // at four bytes a pixel. RGBA32 means red first in memory on either byte order.
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                      s->w * 4);
    SDL_UnlockSurface(s);
    return Image(s->w, s->h, std::move(rgba), designToPixels);
}

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        log("snapshot: nothing drawn for %s", path.c_str());
        return false;
    }
    // The surface borrows the image's pixels without copying, so the image has to outlive it, and
    // freeing the surface leaves them alone. The const_cast only satisfies SDL's signature, as
    // writing a PNG just reads them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba().data()), image.width(),
                                                        image.height(), 32, image.width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("snapshot: %s", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log("snapshot: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace stage::sdl
