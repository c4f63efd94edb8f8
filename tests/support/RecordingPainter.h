// A painter that draws nothing and keeps every command it is given, in order: what was asked
// for, where (the first point or corner, canvas pixels), in which colour and with which text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"

namespace testsupport {

// Each drawing override passes its kind, position, colour and any text to Add, which appends one
// entry to the public `commands` list. Tests then read that list directly or through Count. Sizes,
// radii, shading, fill cuts and flags are dropped, so two calls that differ only in those leave
// equal entries. Nothing empties the list except the test itself.
class RecordingPainter : public engine::Painter {
 public:
  enum class Kind {
    Quad,
    Rect,
    Circle,
    Ellipse,
    Shape,
    Look,
    Mask,
    Text,
    TextBox,
    Label,
    Clip,
    Unclip
  };
  struct Command {
    Kind kind;
    engine::Vec2 at;
    engine::Color color;
    std::string text;
    engine::Vec2 to{};  // a text box's opposite corner
  };
  std::vector<Command> commands;

  // Each comparison adds 1 or 0, so kinds Text, Clip, Text give 2 for Text.
  int Count(Kind kind) const {
    int n = 0;
    for (const Command& c : commands) n += c.kind == kind;
    return n;
  }

  void FillQuad(const engine::Quad& q, engine::Color c) override { Add(Kind::Quad, q.origin, c); }
  void FillRect(engine::Vec2 min, engine::Vec2, engine::Color c, float) override {
    Add(Kind::Rect, min, c);
  }
  void FillCircle(engine::Vec2 centre, float, engine::Color c) override {
    Add(Kind::Circle, centre, c);
  }
  void FillEllipse(engine::Vec2 centre, float, float, engine::Color c) override {
    Add(Kind::Ellipse, centre, c);
  }
  void FillShape(engine::SpriteShape, const engine::Quad& q, engine::Color c,
                 const engine::Shading&) override {
    Add(Kind::Shape, q.origin, c);
  }
  void DrawLook(const engine::SpriteLook*, const engine::Quad& q, engine::Color tint,
                const engine::FillCut&, bool) override {
    Add(Kind::Look, q.origin, tint);
  }
  void DrawMask(const engine::AlphaMask&, const engine::Quad& q, engine::Color c,
                const engine::Shading&) override {
    Add(Kind::Mask, q.origin, c);
  }
  void DrawText(std::string_view text, engine::Vec2 centre, float, engine::Color c, bool) override {
    Add(Kind::Text, centre, c, text);
  }
  // Runs are joined with no separator, so "Win " and "50" are kept as "Win 50". The colour stays a
  // default one.
  void DrawTextBox(const engine::TextBox& box) override {
    std::string text;
    for (const engine::TextRun& r : box.runs) text += r.text;
    Add(Kind::TextBox, box.cornerA, {}, text);
    // Must follow Add, since back() is then this box's own entry.
    commands.back().to = box.cornerB;
  }
  void DrawLabel(std::string_view label, engine::Vec2 centre, engine::Vec2, engine::Color c, float,
                 float) override {
    Add(Kind::Label, centre, c, label);
  }
  // True even for an empty rectangle; no clip area is kept, so later commands outside it are still
  // recorded.
  bool PushClip(engine::Vec2 min, engine::Vec2) override {
    Add(Kind::Clip, min, {});
    return true;
  }
  void PopClip() override { Add(Kind::Unclip, {}, {}); }

 private:
  // Copies the text, because the caller's view may not outlive the call.
  void Add(Kind kind, engine::Vec2 at, engine::Color c, std::string_view text = {}) {
    commands.push_back({kind, at, c, std::string(text)});
  }
};

}  // namespace testsupport
