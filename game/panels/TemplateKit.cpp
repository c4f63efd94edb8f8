#include "game/panels/TemplateKit.h"

#include <algorithm>
#include <utility>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/panels/LookBook.h"

namespace templatekit {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

Object* Rect(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object* o = w.CreateObject(name, parent);
  engine::Transform& t = o->GetTransform();
  t.SetAnchors(anchor, anchor);
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(pos);
  return o;
}

void PivotAt(Object* o, Vec2 pivot) {
  engine::Transform& t = o->GetTransform();
  const Vec2 size = t.SizeDelta(), was = t.Pivot();
  t.SetPivot(pivot);
  t.SetAnchoredPosition(t.AnchoredPosition() + Vec2::Scale(pivot - was, size));
}

Object* Fill(World& w, const std::string& name, Object* parent) {
  Object* o = w.CreateObject(name, parent);
  engine::Transform& t = o->GetTransform();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
  return o;
}

engine::SpritePtr Sprite(World& w, const char* atlas, const std::string& name) {
  const engine::SpriteAtlas* a = w.Get<engine::Resources>().LoadAtlas(atlas);
  return a ? a->GetSprite(name) : nullptr;
}

engine::Image* Img(Object* o, engine::SpritePtr sprite, Color color) {
  auto* img = o->AddComponent<engine::Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

engine::Text* Label(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos,
                    Vec2 size, const std::string& text, int fontSize, Color color) {
  Object* o = Rect(w, name, parent, anchor, pos, size);
  auto* t = o->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

engine::Button* Btn(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos,
                    Vec2 size, engine::SpritePtr sprite, const std::string& caption, int fontSize) {
  Object* o = Rect(w, name, parent, anchor, pos, size);
  auto* img = Img(o, std::move(sprite));
  auto* b = o->AddComponent<engine::Button>();
  b->targetGraphic = img;
  // Captions are bold like the labels the atlas draws on its own buttons.
  if (!caption.empty()) {
    Label(w, "Text", o, kCentre, {0, 0}, size, caption, fontSize, Ink(w, "paper"))->bold = true;
  }
  return b;
}

engine::Button* IconBtn(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos,
                        Vec2 size, engine::SpritePtr plate, std::string_view icon,
                        const std::string& caption, int fontSize) {
  engine::Button* b = Btn(w, name, parent, anchor, pos, size, std::move(plate));
  Object* o = &b->GetObject();
  // The picture fills the plate above the caption's line, the caption runs along its foot.
  const float line = static_cast<float>(fontSize) * 1.25f;
  const float side = std::min(size.x - 24.0f, size.y - line - 16.0f);
  Img(Rect(w, "Icon", o, kCentre, {0, line * 0.5f}, {side, side}), Look(w, icon))->raycastTarget =
      false;
  Label(w, "Text", o, kBottom, {0, line * 0.5f + 6.0f}, {size.x - 12.0f, line}, caption, fontSize,
        Ink(w, "paper"))
      ->bold = true;
  return b;
}

Color Ink(World& w, std::string_view name) {
  return lookbook::Colour(w, name);
}

engine::SpritePtr Look(World& w, std::string_view name) {
  return lookbook::Look(w, name);
}

engine::Button* StyledBtn(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos,
                          Vec2 size, std::string_view style, const std::string& caption,
                          int fontSize) {
  engine::Button* b = Btn(w, name, parent, anchor, pos, size, Look(w, style), caption, fontSize);
  if (style == "buttonAd") AddVideoMark(w, b, size);
  return b;
}

void AddVideoMark(World& w, engine::Button* b, Vec2 size) {
  // The mark sits left of the caption, which moves over to leave it room.
  const float mark = std::min(size.y * 0.42f, 64.0f);
  Object* o = &b->GetObject();
  Img(Rect(w, "VideoMark", o, {0, 0.5f}, {mark * 0.5f + size.y * 0.25f, 0}, {mark, mark * 0.75f}),
      Look(w, "video"))
      ->raycastTarget = false;
  Object* text = o->ChildCount() > 0 ? o->GetChild(0) : nullptr;
  if (text && text->GetComponent<engine::Text>()) {
    engine::Transform& t = text->GetTransform();
    const float inset = mark + size.y * 0.3f;
    t.SetSizeDelta({size.x - inset, size.y});
    t.SetAnchoredPosition({inset * 0.5f, 0});
  }
}

engine::Text* Title(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos,
                    Vec2 size, const std::string& text, int fontSize) {
  engine::Text* t = Label(w, name, parent, anchor, pos, size, text, fontSize, Ink(w, "title"));
  t->bold = true;
  return t;
}

Object* Plate(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  Object* o = Rect(w, name, parent, anchor, pos, size);
  Img(o, Look(w, "plate"))->raycastTarget = false;
  return o;
}

engine::Slider* Bar(World& w, const std::string& name, Object* parent, Vec2 anchor, Vec2 pos,
                    Vec2 size, engine::SpritePtr back, engine::SpritePtr fill) {
  Object* o = Rect(w, name, parent, anchor, pos, size);
  Img(o, std::move(back))->raycastTarget = false;
  Object* f = Fill(w, "Fill", o);
  Img(f, std::move(fill))->raycastTarget = false;
  auto* s = o->AddComponent<engine::Slider>();
  s->fillRect = f;
  s->interactable = false;
  return s;
}

Object* PopUp(World& w, const char* name, Object* parent, Vec2 boxSize, Object** box,
              const std::string& title) {
  Object* root = Fill(w, name, parent);
  root->AddComponent<engine::CanvasGroup>();
  Img(Fill(w, "Dim", root), nullptr, Ink(w, "dim"));
  *box = Rect(w, "Box", root, kCentre, {0, 0}, boxSize);
  // Opaque: whatever is open underneath must not show through the box's text.
  Img(*box, Look(w, "card"));
  Object* t = Rect(w, "Title", *box, kTop, {0, -80}, {boxSize.x - 240, 120});
  Title(w, "Text", t, kCentre, {0, 0}, {boxSize.x - 240, 120}, title, 64);
  return root;
}

engine::Button* CloseButton(World& w, Object* box) {
  return Btn(w, "btn_close", box, {1, 1}, {-70, -70}, {100, 100}, Look(w, "buttonClose"));
}

}  // namespace templatekit
