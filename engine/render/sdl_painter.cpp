// Drawing the list: rectangles as copies, other shapes as cut-up triangles, text from cached
// textures.
#include "engine/render/sdl_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/prepared_rasters.h"
#include "engine/render/text_layout.h"

namespace tb {

namespace {

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

// Cache budgets in screens' worth of pixels, so they follow the output size (a tablet's textures
// are bigger too). Measured with tb_game_bench at 1080 x 1920: the busiest screen draws 8.5 MB
// of sprites (1.02 screens) and the menu 1.8 MB, some of it shared; text at most 1.2 MB (0.15,
// the menu) and 0.9 MB in a game. A tour of every game needs 42 MB and 12 MB in all. 1.3 screens
// of sprites hold the menu and any one game (a tour from the menu through every game and back
// rasterises nothing twice even at 1.2), so going back and forth never rasterises again; only a
// how-to-play card over the busiest game pushes out the menu's icons, which come back once (14
// small rasters). A third of a screen holds the texts; the floors keep small windows from
// thrashing.
constexpr size_t kMaxSprites = 384, kMaxTexts = 512;
constexpr double kSpriteScreens = 1.3, kTextScreens = 0.35;
constexpr size_t kMinSpriteBytes = 4u << 20, kMinTextBytes = 1u << 20;

size_t ScreensOfBytes(int w, int h, double screens) {
  return static_cast<size_t>(static_cast<double>(std::max(w, 0)) * std::max(h, 0) * 4 * screens);
}

}  // namespace

SDL_Vertex ToSdlVertex(const DrawVertex& v, int screenHeight) {
  SDL_Vertex out;
  out.position = {v.pos.x, static_cast<float>(screenHeight) - v.pos.y};
  out.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
  out.tex_coord = {v.uv.x, v.uv.y};  // both have v = 0 at the image's top edge
  return out;
}

Vec2 SpriteDrawSize(const DrawCommand& c) {
  Vec2 size = c.pixelSize;
  if ((size.x <= 0 || size.y <= 0) && !c.vertices.empty()) {  // not given: the vertices' extent
    float minX = c.vertices[0].pos.x, maxX = minX, minY = c.vertices[0].pos.y, maxY = minY;
    for (const DrawVertex& v : c.vertices) {
      minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
      minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
    }
    size = {maxX - minX, maxY - minY};
  }
  return {std::fabs(size.x), std::fabs(size.y)};
}

int TextDrawPixels(const DrawCommand& c) {
  return static_cast<int>(std::lround(c.fontPixels));
}

int TextWrapWidth(const DrawCommand& c) {
  return static_cast<int>(std::floor(c.rectSize.x));
}

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), texts_(renderer) {
  sprites_.KeepFrameTextures(true);
  texts_.KeepFrameTextures(true);
  // A GPU renderer draws flat shapes with the textured program too, through one white pixel:
  // the same pixels, and one program fewer to make ready for the first frame (software GL
  // compiles each on its first draw, about 8 ms of the first frame). SDL's own software renderer
  // blends textured triangles its own way, so there they stay untextured.
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
  flatThroughWhite_ = !software_;
}

SdlPainter::~SdlPainter() {
  UsePrepared(nullptr);
  if (white_)
    SDL_DestroyTexture(white_);
}

SDL_Texture* SdlPainter::FlatTexture() {
  if (!flatThroughWhite_ || white_)
    return white_;
  flatThroughWhite_ = false;  // made once; if it cannot be, shapes stay untextured
  SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (!pixel)
    return nullptr;
  SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
  white_ = SDL_CreateTextureFromSurface(renderer_, pixel);
  SDL_FreeSurface(pixel);
  if (white_) {
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);
  }
  return white_;
}

void SdlPainter::UsePrepared(std::unique_ptr<PreparedRasters> prepared) {
  sprites_.UsePrepared(prepared.get());
  texts_.UsePrepared(prepared.get());
  if (prepared_ && prepared_->Made() > 0)
    Log::Info("render: " + std::to_string(prepared_->Taken()) + " of " +
              std::to_string(prepared_->Made()) + " rasters made ahead were used");
  prepared_ = std::move(prepared);
}

void SdlPainter::Draw(const DrawList& list) {
  sprites_.BeginFrame();
  texts_.BeginFrame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w != budgetWidth_ || h != budgetHeight_) {
    budgetWidth_ = w;
    budgetHeight_ = h;
    sprites_.SetLimits(kMaxSprites,
                       std::max(kMinSpriteBytes, ScreensOfBytes(w, h, kSpriteScreens)));
    texts_.SetLimits(kMaxTexts, std::max(kMinTextBytes, ScreensOfBytes(w, h, kTextScreens)));
  }
  const Color& cc = list.clearColor;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(cc.r), Channel(cc.g), Channel(cc.b), Channel(cc.a));
  SDL_RenderClear(renderer_);
  // Untextured geometry blends with the draw blend mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Everything the frame draws is looked up first, so that draws can be put together by
  // texture; what the frame uses stays alive until it is drawn, even if the caches drop it.
  resolved_.clear();
  batcher_.Clear();
  for (const DrawCommand& c : list.commands) {
    Resolved r{};
    DrawBox box;
    if (!Resolve(c, h, r, box))
      continue;
    resolved_.push_back(r);
    batcher_.Add(r.texture, box);
  }
  SDL_Texture* last = nullptr;
  textureChanges_ = 0;
  auto draw = [&](const Resolved& r) {
    textureChanges_ += textureChanges_ == 0 || r.texture != last;
    last = r.texture;
    if (r.command->kind == DrawCommand::Kind::Triangles)
      DrawTriangles(*r.command, r.texture, h);
    else
      DrawText(r, h);
  };
  if (batchByTexture_) {
    for (size_t i : batcher_.Order())
      draw(resolved_[i]);
  } else {
    for (const Resolved& r : resolved_)
      draw(r);
  }
  sprites_.EndFrame();
  texts_.EndFrame();
  if (prepared_)
    UsePrepared(nullptr);  // they were for this frame
}

namespace {
// The box around points in SDL's coordinates (y down), a pixel wider all round: copies are
// put on whole pixels, which may reach past the exact shape.
struct BoxBuilder {
  DrawBox box{0, 0, 0, 0};
  bool any = false;
  void Add(float x, float y) {
    if (!any)
      box = {x, y, x, y}, any = true;
    box.Add({x, y, x, y});
  }
  DrawBox Done() const { return {box.minX - 1, box.minY - 1, box.maxX + 1, box.maxY + 1}; }
};
}  // namespace

bool SdlPainter::Resolve(const DrawCommand& c, int screenHeight, Resolved& out, DrawBox& box) {
  out = {&c, nullptr, 0, 0};
  BoxBuilder b;
  const float sh = static_cast<float>(screenHeight);
  if (c.kind == DrawCommand::Kind::Triangles) {
    if (c.vertices.empty())
      return false;
    if (!c.sprite.empty()) {
      const Vec2 size = SpriteDrawSize(c);
      out.texture = sprites_.Get(c.sprite, size.x, size.y);
    }
    if (!out.texture)
      out.texture = FlatTexture();
    for (const DrawVertex& v : c.vertices)
      b.Add(v.pos.x, sh - v.pos.y);
    // An index past the vertices is drawn as SDL's zero vertex.
    if (std::any_of(c.indices.begin(), c.indices.end(),
                    [&](int i) { return i < 0 || static_cast<size_t>(i) >= c.vertices.size(); }))
      b.Add(0, 0);
    box = b.Done();
    return true;
  }
  const TextTexture t = texts_.Get(c.text, TextDrawPixels(c), c.bold, TextWrapWidth(c), c.align);
  if (!t.texture)
    return false;
  out.texture = t.texture;
  out.textWidth = t.width;
  out.textHeight = t.height;
  const TextPlacement p =
      PlaceText(c.rectMin, c.rectSize, t.width, t.height, c.align, screenHeight);
  // The rectangle's corners turned about the pivot as SDL turns them (clockwise, y down).
  const double turn = -static_cast<double>(c.angle) * 3.14159265358979 / 180;
  const float cs = static_cast<float>(std::cos(turn)), sn = static_cast<float>(std::sin(turn));
  const float cx = p.x + p.pivotX, cy = p.y + p.pivotY;
  const std::pair<float, float> corners[4] = {
      {p.x, p.y}, {p.x + p.w, p.y}, {p.x, p.y + p.h}, {p.x + p.w, p.y + p.h}};
  for (const auto& [x, y] : corners) {
    const float dx = x - cx, dy = y - cy;
    b.Add(cx + dx * cs - dy * sn, cy + dx * sn + dy * cs);
  }
  box = b.Done();
  return true;
}

void SdlPainter::DrawTriangles(const DrawCommand& c, SDL_Texture* texture, int screenHeight) {
  if (copyRectangles_) {
    const bool flat = !texture || texture == white_;
    if (AsRectCopies(c, screenHeight, copies_) &&
        std::all_of(copies_.begin(), copies_.end(), [&](RectCopy& r) {
          if (flat)
            r.source = {0, 0, 1, 1};  // one colour wherever it is taken from
          return CanCopy(r, texture);
        })) {
      for (const RectCopy& r : copies_)
        DrawCopy(r, texture);
      return;
    }
  }
  // SDL's software rasteriser maps textures wrongly on large triangles (the sprite comes out
  // sheared and repeated), and it draws two triangles that form an upright rectangle as a plain
  // copy, which mirrors a quarter-turned sprite. So every triangle is cut until no edge is longer
  // than kMaxEdge pixels, and each is drawn on its own.
  vertices_.clear();
  const size_t n = c.indices.empty() ? c.vertices.size() - c.vertices.size() % 3 : c.indices.size();
  for (size_t i = 0; i + 2 < n; i += 3) {
    auto at = [&](size_t k) {
      size_t idx = c.indices.empty() ? k : static_cast<size_t>(c.indices[k]);
      return idx < c.vertices.size() ? ToSdlVertex(c.vertices[idx], screenHeight) : SDL_Vertex{};
    };
    Subdivide(at(i), at(i + 1), at(i + 2), 0);
  }
  for (size_t t = 0; t + 2 < vertices_.size(); t += 3)
    SDL_RenderGeometry(renderer_, texture, vertices_.data() + t, 3, nullptr, 0);
}

namespace {
SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  SDL_Vertex m;
  m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
  m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
  m.color = {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b),
             avg(a.color.a, b.color.a)};
  return m;
}
float Dist2(const SDL_Vertex& a, const SDL_Vertex& b) {
  float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
  return dx * dx + dy * dy;
}
}  // namespace

void SdlPainter::Subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                           int depth) {
  const float ab = Dist2(a, b), bc = Dist2(b, c), ca = Dist2(c, a);
  const float longest = std::max(ab, std::max(bc, ca));
  if (depth >= 10 || longest <= kMaxEdge * kMaxEdge) {
    vertices_.insert(vertices_.end(), {a, b, c});
    return;
  }
  // Split the longest edge at its middle.
  if (longest == ab) {
    SDL_Vertex m = Mid(a, b);
    Subdivide(a, m, c, depth + 1);
    Subdivide(m, b, c, depth + 1);
  } else if (longest == bc) {
    SDL_Vertex m = Mid(b, c);
    Subdivide(a, b, m, depth + 1);
    Subdivide(a, m, c, depth + 1);
  } else {
    SDL_Vertex m = Mid(c, a);
    Subdivide(a, b, m, depth + 1);
    Subdivide(m, b, c, depth + 1);
  }
}

namespace {
// SDL's software renderer turns or mirrors a copy through temporary surfaces the size of the
// turned picture's bounding box, made and freed on every draw: a big turned sprite (the
// labyrinth's maze, a rotator's wheel) then needs several megabytes more at every frame, the
// process's peak. Past this size the triangles draw it, in place.
constexpr double kMaxTurnedCopyBytes = 1 << 20;

double TurnedBoxBytes(const RectCopy& r) {
  const double t = r.angle * 3.14159265358979 / 180;
  const double c = std::fabs(std::cos(t)), s = std::fabs(std::sin(t));
  const double w = std::fabs(r.area.w), h = std::fabs(r.area.h);
  return (w * c + h * s + 2) * (w * s + h * c + 2) * 4;
}
}  // namespace

bool SdlPainter::CanCopy(const RectCopy& r, SDL_Texture* texture) {
  if (!texture)
    return !r.turned;  // no turned fill: the software renderer's flat shapes have no texture
  if (software_ && (r.turned || r.quarterTurn || r.flip != 0) &&
      TurnedBoxBytes(r) > kMaxTurnedCopyBytes)
    return false;
  if (WholeTexture(r.source))
    return true;
  // A part is copied from whole texels; a GPU draws the triangles' own texture coordinates at
  // the same cost, and closer (a sliced panel's edges were up to 40/255 off in the window).
  if (r.turned || !software_)
    return false;
  // A part under half a texel wide would copy nothing, where the triangles stretch one texel.
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const SDL_Rect texels = SourceTexels(r.source, w, h);
  return texels.w > 0 && texels.h > 0;
}

void SdlPainter::DrawCopy(const RectCopy& r, SDL_Texture* texture) {
  // SDL's software renderer puts copies and filled rectangles on whole pixels by cutting off
  // the fraction; given the pixels a triangle would fill, it fills those.
  const SDL_FRect area = software_ ? CoveredPixels(r.area) : r.area;
  const SDL_Color& k = r.color;
  if (!texture) {
    // An opaque fill is a plain store: the software renderer's blending fill costs about ten
    // times as much per pixel, and most fills (backgrounds, panels) are opaque.
    if (k.a == 255)
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_RenderFillRectF(renderer_, &area);
    if (k.a == 255)
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(texture, k.a);
  // Scaled smoothly, the software renderer's copy goes through two temporary surfaces per call;
  // its triangles take the nearest texel, and so does its copy then. A turned copy goes through
  // them anyway, and taking the nearest texel there leaves its edges jagged and speckled (a
  // ring or a hexagon at any angle), so it is turned smoothly.
  if (software_)
    SDL_SetTextureScaleMode(texture, r.turned ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_Rect texels;
  const SDL_Rect* src = nullptr;
  if (!WholeTexture(r.source)) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    texels = SourceTexels(r.source, w, h);
    src = &texels;
  }
  const auto flip = static_cast<SDL_RendererFlip>(r.flip);
  if (r.turned) {
    SDL_RenderCopyExF(renderer_, texture, nullptr, &r.area, r.angle, nullptr, flip);
    return;
  }
  const SDL_FRect dst = r.quarterTurn ? BeforeQuarterTurn(area) : area;
  const SDL_FPoint pivot{0, dst.h};
  if (r.quarterTurn)
    SDL_RenderCopyExF(renderer_, texture, src, &dst, 90.0, &pivot, flip);
  else if (flip != SDL_FLIP_NONE)
    SDL_RenderCopyExF(renderer_, texture, src, &dst, 0.0, nullptr, flip);
  else
    SDL_RenderCopyF(renderer_, texture, src, &dst);
}

void SdlPainter::DrawText(const Resolved& r, int screenHeight) {
  const DrawCommand& c = *r.command;
  SDL_SetTextureColorMod(r.texture, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b));
  SDL_SetTextureAlphaMod(r.texture, Channel(c.color.a));
  TextPlacement p =
      PlaceText(c.rectMin, c.rectSize, r.textWidth, r.textHeight, c.align, screenHeight);
  SDL_FRect dst{p.x, p.y, p.w, p.h};
  SDL_FPoint pivot{p.pivotX, p.pivotY};
  // Our angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
  SDL_RenderCopyExF(renderer_, r.texture, nullptr, &dst, -static_cast<double>(c.angle), &pivot,
                    SDL_FLIP_NONE);
}

}  // namespace tb
