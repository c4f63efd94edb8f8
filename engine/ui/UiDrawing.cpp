#include "engine/ui/UiDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureDrawers.h"
#include "engine/render/SpriteStrip.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaskImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

FillCut CutOf(const Image& image) {
  FillCut cut;
  switch (image.fillMethod) {
    case ImageFillMethod::None:
      return cut;
    case ImageFillMethod::Horizontal:
      cut.kind = FillCut::Kind::Horizontal;
      break;
    case ImageFillMethod::Vertical:
      cut.kind = FillCut::Kind::Vertical;
      break;
    case ImageFillMethod::Radial360:
      cut.kind = FillCut::Kind::Radial;
      break;
  }
  cut.origin = image.fillOrigin;
  cut.amount = image.FillFraction();
  cut.clockwise = image.fillClockwise;
  return cut;
}

// The atlas label stands in for art; when the game writes its own text on the picture (on the
// object or a direct child), the label would only print the same word twice.
bool HasOwnText(const Object& o) {
  auto has = [](const Object& x) {
    const auto* txt = x.GetComponent<Text>();
    return txt && txt->Enabled() && x.ActiveInHierarchy() && !txt->text.empty();
  };
  if (has(o)) return true;
  for (const auto& child : o.Children()) {
    if (!child->IsDestroyed() && has(*child)) return true;
  }
  return false;
}

// A picture look fitted into the quad's box, whole and centred (a coin stands a little higher:
// its thickness shows below it).
void DrawPictureIn(const SpriteLook& look, const Quad& quad, Color tint, Painter& painter) {
  const Vec2 u = quad.uEnd - quad.origin, v = quad.vEnd - quad.origin;
  const float w = std::sqrt(u.x * u.x + u.y * u.y), h = std::sqrt(v.x * v.x + v.y * v.y);
  Vec2 centre = quad.origin + (u + v) * 0.5f;
  if (look.shape == SpriteShape::Coin) {
    const float r = std::min(w / 2.0f, h / 2.14f);
    centre.y += r * 0.07f;
    DrawPicture(painter, look.shape, centre, r, look.color, tint);
  } else {
    DrawPicture(painter, look.shape, centre, std::min(w / 1.9f, h / 1.2f), look.color, tint);
  }
}

// A look naming a picture the world has a drawer for: the picture fitted into the quad's box,
// centred on a whole pixel so that its parts are found again in the kept looks wherever it
// stands. False (nothing drawn) without such a drawer.
bool DrawNamedPicture(const World& world, const SpriteLook& look, const Quad& quad, Color tint,
                      Painter& painter) {
  if (look.picture.empty() || !look.imageFile.empty()) return false;
  const auto* drawers = world.TryGet<PictureDrawers>();
  const PictureDrawer* drawer = drawers ? drawers->Find(look.picture) : nullptr;
  if (!drawer) return false;
  const Vec2 u = quad.uEnd - quad.origin, v = quad.vEnd - quad.origin;
  const Vec2 half{u.Length() / 2, v.Length() / 2};
  if (half.x < 0.5f || half.y < 0.5f || tint.a <= 0) return true;
  const Vec2 centre = painter.SnapToPixel(quad.origin + (u + v) * 0.5f);
  // A picture is drawn from these values alone: a listing may repeat what it listed for them.
  if (!painter.BeginPart()) return true;
  const uint64_t looks = ValueHash()
                             .Add(world.Serial())
                             .Add(drawer)
                             .Add(drawers->Revision())
                             .Add(centre)
                             .Add(half)
                             .Add(tint)
                             .Add(look.color)
                             .Add(look.shape)
                             .Add(look.label)
                             .Add(look.labelColor)
                             .Add(look.picture)
                             .Value();
  if (!painter.Repeats(looks)) (*drawer)(painter, centre, half, look, tint);
  painter.EndPart();
  return true;
}

// The local box from `l0` to `l1` of a rectangle on the canvas, carried through its rotation
// and scale: origin at l0, u along x, v along y.
Quad LocalQuad(const Transform& tr, Vec2 l0, Vec2 l1) {
  const Vec3 corners[3] = {Vec3(l0), Vec3(Vec2{l1.x, l0.y}), Vec3(Vec2{l0.x, l1.y})};
  Vec3 w[3];
  tr.TransformPoints(corners, w, 3);
  return {w[0].xy(), w[1].xy(), w[2].xy()};
}

// The band of a strip texture the image's material shows, cut to the image's rectangle. Each
// cell is drawn where it falls in the band, once for each wrap that reaches the window.
void DrawStrip(const Image& image, const Material& material, const SpriteStrip& strip,
               float groupAlpha, Painter& painter) {
  const float band = material.mainTextureScale.y;
  if (!(band > 0) || !(strip.cellHeight > 0)) return;
  Vec2 wmin, wmax;
  image.GetTransform().WorldRect(wmin, wmax);
  if (!painter.PushClip(wmin, wmax)) return;
  const float offset = material.mainTextureOffset.y;
  const float from = std::isfinite(offset) ? offset - std::floor(offset) : 0.0f;
  const float perUnit = (wmax.y - wmin.y) / band;
  const float width = wmax.x - wmin.x;
  const float pad = std::min(width, strip.cellHeight * perUnit) * strip.inset;
  const Color tint = image.EffectiveColor(groupAlpha);
  for (const SpriteStrip::Cell& cell : strip.cells) {
    const Sprite* sprite = cell.sprite.get();
    if (!sprite) continue;
    for (int wrap = -1; wrap <= 1; ++wrap) {
      const float lo = cell.v + static_cast<float>(wrap) - from;
      const float hi = lo + strip.cellHeight;
      if (hi <= 0 || lo >= band) continue;
      const Quad quad = Quad::Box({wmin.x + pad, wmin.y + lo * perUnit + pad},
                                  {wmax.x - pad, wmin.y + hi * perUnit - pad});
      if (DrawNamedPicture(image.GetObject().GetWorld(), sprite->look, quad, tint, painter))
        continue;
      if (IsPicture(sprite->look.shape) && sprite->look.imageFile.empty())
        DrawPictureIn(sprite->look, quad, tint, painter);
      else
        painter.DrawLook(&sprite->look, quad, tint, FillCut{}, !sprite->look.label.empty());
    }
  }
  painter.PopClip();
}

void DrawImage(const Image& image, float groupAlpha, Painter& painter) {
  const Transform& tr = image.GetTransform();
  Vec2 dmin, dmax;
  image.DrawRect(dmin, dmax);
  // Local corners of the drawn box (pivot-relative), carried through rotation and scale.
  Vec2 wmin, wmax;
  tr.WorldRect(wmin, wmax);
  const Vec2 size = tr.RectSize();
  const Vec2 lo = tr.RectMin();
  // DrawRect is in canvas space without rotation; express it as fractions of the rectangle.
  const float fx0 = wmax.x > wmin.x ? (dmin.x - wmin.x) / (wmax.x - wmin.x) : 0.0f;
  const float fx1 = wmax.x > wmin.x ? (dmax.x - wmin.x) / (wmax.x - wmin.x) : 1.0f;
  const float fy0 = wmax.y > wmin.y ? (dmin.y - wmin.y) / (wmax.y - wmin.y) : 0.0f;
  const float fy1 = wmax.y > wmin.y ? (dmax.y - wmin.y) / (wmax.y - wmin.y) : 1.0f;
  const Vec2 l0{lo.x + size.x * fx0, lo.y + size.y * fy0};
  const Vec2 l1{lo.x + size.x * fx1, lo.y + size.y * fy1};
  const Quad quad = LocalQuad(tr, l0, l1);
  const Sprite* sprite = image.sprite.get();
  const FillCut cut = CutOf(image);
  const Color tint = image.EffectiveColor(groupAlpha);
  if (sprite && cut.kind == FillCut::Kind::None &&
      DrawNamedPicture(image.GetObject().GetWorld(), sprite->look, quad, tint, painter)) {
    return;
  }
  if (sprite && IsPicture(sprite->look.shape) && sprite->look.imageFile.empty() &&
      cut.kind == FillCut::Kind::None) {
    DrawPictureIn(sprite->look, quad, tint, painter);
    return;
  }
  painter.DrawLook(sprite ? &sprite->look : nullptr, quad, tint, cut,
                   sprite && !sprite->look.label.empty() && !HasOwnText(image.GetObject()));
}

// A wiped layer over its whole rectangle, the mask's rows running up the rectangle.
void DrawMaskImage(const MaskImage& image, float groupAlpha, Painter& painter) {
  const Transform& tr = image.GetTransform();
  const Vec2 lo = tr.RectMin();
  const Quad quad = LocalQuad(tr, lo, lo + tr.RectSize());
  Color c = image.EffectiveColor(groupAlpha);
  c.a *= image.LayerAlpha();
  if (c.a <= 0.0f) return;
  painter.DrawMask(image.mask, quad, c, image.shading);
}

// The transform's rotation on the canvas is none (scale and mirroring aside).
bool IsUpright(const Transform& tr) {
  const Quat q = tr.Rotation();
  return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
}

// An image is drawn with its own look; a strip texture on its material scrolls over it.
void DrawImageWithStrip(const Image& image, float groupAlpha, Painter& painter) {
  DrawImage(image, groupAlpha, painter);
  const Material* material = image.material.get();
  const auto* strip =
      material ? dynamic_cast<const SpriteStrip*>(material->mainTexture.get()) : nullptr;
  if (strip) DrawStrip(image, *material, *strip, groupAlpha, painter);
}

// A text's box without its runs: where it is laid out and how.
bool TextPlaceOf(const Text& text, TextBox& box) {
  const Transform& tr = text.GetTransform();
  const Vec2 size = tr.RectSize();
  const Vec2 lo = tr.RectMin();
  box = TextBox{};
  const Vec3 corners[2] = {Vec3(lo), Vec3(lo + size)};
  Vec3 w[2];
  tr.TransformPoints(corners, w, 2);
  box.cornerA = w[0].xy();
  box.cornerB = w[1].xy();
  if (!IsUpright(tr)) {
    // Text is laid out upright: a turned box is drawn upright about its centre, as wide and
    // tall as its turned sides are long, so a label on a turning wheel stays readable and one
    // on a card turning about its vertical axis narrows away with the card.
    const Quad turned = LocalQuad(tr, lo, lo + size);
    const Vec2 width = turned.uEnd - turned.origin, height = turned.vEnd - turned.origin;
    const Vec2 half{width.Length() / 2, height.Length() / 2};
    if (half.x < 0.5f || half.y < 0.5f) return false;
    const Vec2 centre = turned.origin + (width + height) * 0.5f;
    box.cornerA = centre - half;
    box.cornerB = centre + half;
  }
  box.localHeight = size.y;
  box.anchor = text.alignment;
  box.wrap = true;
  return true;
}

void AddRuns(const Text& text, TextBox& box) {
  if (text.richText) {
    box.runs = text.Runs();
  } else {
    TextRun run;
    run.text = text.text;
    run.size = static_cast<float>(text.fontSize);
    run.color = text.color;
    run.bold = text.bold;
    box.runs = {run};
  }
}

void DrawText(const Text& text, float groupAlpha, Painter& painter) {
  if (text.text.empty()) return;
  const Color col = text.EffectiveColor(groupAlpha);
  if (col.a <= 0.0f) return;
  TextBox box;
  if (!TextPlaceOf(text, box)) return;
  const float alpha = text.color.a > 0 ? col.a / Clamp01(text.color.a) : col.a;
  box.alpha = Clamp01(alpha);
  const Color tint = text.Tint();
  // The text is drawn from its place and these values alone: a listing may repeat what it
  // listed for them, with no need to part it into runs again.
  if (!painter.BeginPart()) return;
  const uint64_t looks = ValueHash()
                             .Add(box.cornerA)
                             .Add(box.cornerB)
                             .Add(box.localHeight)
                             .Add(box.anchor)
                             .Add(box.alpha)
                             .Add(box.wrap)
                             .Add(tint)
                             .Add(text.text)
                             .Add(text.fontSize)
                             .Add(text.color)
                             .Add(text.bold)
                             .Add(text.richText)
                             .Value();
  if (!painter.Repeats(looks)) {
    AddRuns(text, box);
    // The runs carry the text's own colour; the tint and group alpha come on top.
    for (TextRun& r : box.runs) {
      r.color = {r.color.r * tint.r, r.color.g * tint.g, r.color.b * tint.b, r.color.a};
    }
    painter.DrawTextBox(box);
  }
  painter.EndPart();
}

// `groupAlpha`: the product of the alphas of the groups on the object and above it.
void DrawOwn(const Object& o, float groupAlpha, Painter& painter) {
  for (const auto& c : o.Components()) {
    if (!c->IsAlive() || !c->Enabled()) continue;
    if (const auto* img = ComponentAs<const Image>(c.get()))
      DrawImageWithStrip(*img, groupAlpha, painter);
    else if (const auto* layer = ComponentAs<const MaskImage>(c.get()))
      DrawMaskImage(*layer, groupAlpha, painter);
    else if (const auto* txt = ComponentAs<const Text>(c.get()))
      DrawText(*txt, groupAlpha, painter);
  }
}

void DrawUiObjectIn(const Object& o, CanvasGroup::Alphas& groups, Painter& painter) {
  if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
  // A part begins before the object's alpha is found: one passed over needs none.
  if (!painter.BeginPart()) return;
  const std::size_t mark = groups.Push(o);
  const float alpha = groups.Product();
  if (alpha > 0.0f) {
    if (o.GetTransform().IsRect()) DrawOwn(o, alpha, painter);
    const auto* mask = o.GetComponent<RectMask>();
    if (!mask || !mask->Enabled() || !o.GetTransform().IsRect()) {
      for (const auto& child : o.Children()) DrawUiObjectIn(*child, groups, painter);
    } else {
      // Children draw inside the mask's window (and inside any window around it).
      Vec2 wmin, wmax;
      o.GetTransform().WorldRect(wmin, wmax);
      if (painter.PushClip(wmin, wmax)) {
        for (const auto& child : o.Children()) DrawUiObjectIn(*child, groups, painter);
        painter.PopClip();
      }
    }
  }
  groups.Pop(mark);
  painter.EndPart();
}

bool IsBackdrop(const Object& o) {
  if (!o.ActiveInHierarchy() || o.ChildCount() > 0) return false;
  const auto* img = o.GetComponent<Image>();
  if (!img || img->raycastTarget) return false;
  const Vec2 size = o.GetTransform().RectSize();
  return size.x >= Canvas::kReferenceWidth * 0.9f && size.y >= Canvas::kReferenceHeight * 0.9f;
}

}  // namespace

bool TextBoxOf(const Text& text, TextBox& box) {
  if (!TextPlaceOf(text, box)) return false;
  AddRuns(text, box);
  return true;
}

void DrawUiObject(const Object& o, Painter& painter) {
  CanvasGroup::Alphas groups(o);
  DrawUiObjectIn(o, groups, painter);
}

void DrawCanvases(World& world, Painter& painter, const std::function<void()>& behindUi,
                  const std::vector<Canvas*>* given) {
  std::vector<Canvas*> found;
  if (!given) found = Canvas::TopLevelCanvases(world);
  const std::vector<Canvas*>& canvases = given ? *given : found;
  std::size_t skip = 0;
  if (!canvases.empty()) {
    const Object& bottom = canvases.front()->GetObject();
    if (bottom.ActiveInHierarchy() && CanvasGroup::EffectiveAlpha(bottom) > 0) {
      while (skip < bottom.ChildCount() && IsBackdrop(*bottom.GetChild(skip))) {
        DrawUiObject(*bottom.GetChild(skip), painter);
        ++skip;
      }
    }
  }
  if (behindUi) behindUi();
  for (std::size_t ci = 0; ci < canvases.size(); ++ci) {
    const Object& o = canvases[ci]->GetObject();
    if (ci == 0 && skip > 0) {
      const float alpha = o.ActiveInHierarchy() ? CanvasGroup::EffectiveAlpha(o) : 0.0f;
      if (alpha <= 0.0f) continue;
      DrawOwn(o, alpha, painter);
      for (std::size_t i = skip; i < o.ChildCount(); ++i) DrawUiObject(*o.GetChild(i), painter);
    } else {
      DrawUiObject(o, painter);
    }
  }
}

}  // namespace engine
