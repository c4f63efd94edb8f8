// The game as a player sees it, drawn headless at the phone's 540 x 960, past the loading screen
// with the welcome gift closed, and the checks the screen tests share: the contrast of a box of
// the picture, and a screen's layout (texts and buttons clear of each other, texts on the
// screen, on their plates, uncovered and legible on what lies under them). To look at the
// pictures: ROLLHAVEN_KEEP_SHOTS=/some/folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "engine/render/Painter.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/kestrel/core/KS_MenuPanel.h"
#include "game/kestrel/core/KS_UIManager.h"
#include "game/panels/LookBook.h"
#include "game/panels/PanelManager.h"
#include "support/TempFolder.h"

namespace screentest {

// A rectangle in canvas pixels (1080 x 1920, origin bottom-left).
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
  bool Contains(float x, float y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
  // Inside `b`, give or take `slack` pixels.
  bool Inside(const Box& b, float slack) const {
    return x0 >= b.x0 - slack && y0 >= b.y0 - slack && x1 <= b.x1 + slack && y1 <= b.y1 + slack;
  }
};

// The object's rectangle on the canvas as its transform places it, before any mask cuts it.
inline Box WorldBox(const engine::Object& o) {
  engine::Vec2 min, max;
  o.GetTransform().WorldRect(min, max);
  return {min.x, min.y, max.x, max.y};
}

// The object's rectangle as drawn, cut to the rectangles of the masks above it. A text is
// drawn upright, centred where its rectangle is, whatever its turn.
inline Box Drawn(const engine::Object& o) {
  const engine::Transform& t = o.GetTransform();
  Box b = WorldBox(o);
  if (o.GetComponent<engine::Text>()) {
    const engine::Vec2 size = t.RectSize();
    const engine::Vec2 c = t.TransformPoint(engine::Vec3(t.RectMin() + size * 0.5f)).xy();
    const engine::Vec3 scale = t.LossyScale();
    const float hx = std::abs(size.x * scale.x) / 2, hy = std::abs(size.y * scale.y) / 2;
    b = {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
  }
  for (const engine::Object* up = o.Parent(); up; up = up->Parent()) {
    if (!up->GetComponent<engine::RectMask>()) continue;
    const Box m = WorldBox(*up);
    b = {std::max(b.x0, m.x0), std::max(b.y0, m.y0), std::min(b.x1, m.x1), std::min(b.y1, m.y1)};
  }
  return b;
}

// The object's rectangle as turned on the canvas: its four corners, counter-clockwise.
struct Outline {
  engine::Vec2 p[4];
  // Whether the two convex outlines share an area (no edge of either separates them).
  bool Overlaps(const Outline& o) const {
    auto separated = [](const Outline& a, const Outline& b) {
      for (int i = 0; i < 4; ++i) {
        const engine::Vec2 e = a.p[(i + 1) % 4] - a.p[i];
        const engine::Vec2 n{-e.y, e.x};
        float lo = 1e9f, hi = -1e9f, alo = 1e9f, ahi = -1e9f;
        for (const engine::Vec2& q : b.p) {
          const float d = n.x * q.x + n.y * q.y;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
        for (const engine::Vec2& q : a.p) {
          const float d = n.x * q.x + n.y * q.y;
          alo = std::min(alo, d);
          ahi = std::max(ahi, d);
        }
        if (hi <= alo + 0.01f || lo >= ahi - 0.01f) return true;
      }
      return false;
    };
    return !separated(*this, o) && !separated(o, *this);
  }
  bool Contains(float x, float y) const {
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
      const engine::Vec2 a = p[i], b = p[(i + 1) % 4];
      const float c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
      pos |= c > 0;
      neg |= c < 0;
    }
    return !(pos && neg);
  }
};

inline Outline Turned(const engine::Object& o) {
  const engine::Transform& t = o.GetTransform();
  const engine::Vec2 lo = t.RectMin(), size = t.RectSize();
  Outline out;
  const engine::Vec2 corners[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
  for (int i = 0; i < 4; ++i) out.p[i] = t.TransformPoint(engine::Vec3(corners[i])).xy();
  return out;
}

// The object's outline as drawn: a text's upright box, anything else's turned rectangle.
inline Outline Shape(const engine::Object& o) {
  if (!o.GetComponent<engine::Text>()) return Turned(o);
  const Box b = Drawn(o);
  return {{{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}};
}

// Whether two objects share drawn pixels: their rectangles as cut by masks and as drawn.
inline bool Overlap(const engine::Object& a, const engine::Object& b) {
  return Drawn(a).Overlaps(Drawn(b)) && Shape(a).Overlaps(Shape(b));
}

// Whether an image covers the point: in its cut and turned rectangle, and not a wedge or a bar
// that fills part of it only.
inline bool Covers(const engine::Object& image, float x, float y) {
  const auto* i = image.GetComponent<engine::Image>();
  if (i && i->fillMethod != engine::ImageFillMethod::None && i->FillFraction() < 1) return false;
  return Drawn(image).Contains(x, y) && Shape(image).Contains(x, y);
}

// Copies a screenshot into ROLLHAVEN_KEEP_SHOTS (made when missing) as NAME.png, when that is set.
inline void KeepShot(const std::filesystem::path& shot, const std::string& name) {
  const char* keep = std::getenv("ROLLHAVEN_KEEP_SHOTS");
  if (!keep || !*keep) return;
  std::filesystem::create_directories(keep);
  std::filesystem::copy_file(shot, std::filesystem::path(keep) / (name + ".png"),
                             std::filesystem::copy_options::overwrite_existing);
}

inline bool IsAncestor(const engine::Object* up, const engine::Object& o) {
  for (const engine::Object* p = o.Parent(); p; p = p->Parent())
    if (p == up) return true;
  return false;
}

class ScreensTest : public ::testing::Test {
 protected:
  // In cash mode the remote configuration turns the exchange on before loading ends, as it
  // does for a player the game pays in cash.
  explicit ScreensTest(bool cashMode = false, int width = app::Options::kDefaultWidth,
                       int height = app::Options::kDefaultHeight) {
    options.width = width;
    options.height = height;
    options.headless = true;
    // ROLLHAVEN_SHOT_SIZE=1080x1920 draws the screens at another size, to look at them there
    // (the checks are written for the phone's size).
    if (const char* size = std::getenv("ROLLHAVEN_SHOT_SIZE")) {
      int w = 0, h = 0;
      if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        options.width = w;
        options.height = h;
      }
    }
    options.dataDir = folder / "data";
    options.seed = 5;
    runner = std::make_unique<app::GameRunner>(options);
    runner->UseScriptedHttp();
    runner->AddHttpReply("https://", 404, "none");
    if (cashMode)
      runner->AddHttpReply("https://config.rollhaven.example/rollhaven-android.json", 200,
                           R"({"Cash": true,"Interval": 30})");
    std::string error;
    EXPECT_TRUE(runner->Prepare(&error)) << error;
    EXPECT_TRUE(runner->Start(&error)) << error;
    runner->Frames(720);  // past the loading screen; the welcome gift is open
    PanelManager::Instance->ClosePanel(PanelType::Reward);
    runner->Frames(60);
  }

  // Into the Kestrel layer on its dice board with the exchange on, the menu bar as a cash-mode
  // player sees it.
  KS_MenuPanel& EnterTheLayerOnDice() {
    KS_MenuPanel& menu = *KS_UIManager::Instance->MenuPanel;
    GameManager::Instance->SetShowExchange(true);
    menu.Init();
    runner->Frames(10);
    menu.OnScratchOutButtonClick();
    menu.OnDiceButtonClick();
    runner->Frames(60);
    return menu;
  }

  // Into the Kestrel layer and on to the game its menu button `open` shows.
  KS_MenuPanel& EnterTheLayerOn(void (KS_MenuPanel::*open)()) {
    KS_MenuPanel& menu = *KS_UIManager::Instance->MenuPanel;
    menu.OnScratchOutButtonClick();
    runner->Frames(10);
    (menu.*open)();
    runner->Frames(60);
    return menu;
  }

  // The screenshot's pixels, kept in ROLLHAVEN_KEEP_SHOTS as NAME.png when that is set.
  std::vector<uint8_t> Shot(const std::string& name, bool keepIt = true) {
    const std::string shot = folder / (name + ".png");
    std::string error;
    EXPECT_TRUE(runner->Screenshot(shot, &error)) << error;
    if (keepIt) KeepShot(shot, name);
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    EXPECT_TRUE(engine::PngWriter::Read(shot, w, h, px, &error)) << error;
    EXPECT_EQ(w, options.width);
    EXPECT_EQ(h, options.height);
    return px;
  }

  // The highest contrast between two pixels of the screen's top strip, over the gold and cash
  // counters and the settings button (outside every panel's card).
  float TopStripContrast(const std::vector<uint8_t>& px) const {
    return Contrast(px, 0, 5, 400, 80);
  }

  // The highest contrast between two pixels of a box of the screenshot (pixels, from the top).
  float Contrast(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) const {
    float lo = 1, hi = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float l = PixelLuminance(px, x, y);
        lo = std::min(lo, l);
        hi = std::max(hi, l);
      }
    }
    return (hi + 0.05f) / (lo + 0.05f);
  }

  float PixelLuminance(const std::vector<uint8_t>& px, int x, int y) const {
    const uint8_t* p = &px[(static_cast<std::size_t>(y) * options.width + x) * 4];
    return lookbook::Luminance({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1});
  }

  // The median luminance of the screenshot's pixels under a canvas box: what a text in that
  // box stands on, the glyphs covering much less than half of it.
  float BackgroundLuminance(const std::vector<uint8_t>& px, const Box& b) const {
    const float scale = static_cast<float>(options.width) / 1080.0f;
    const int x0 = std::clamp(static_cast<int>(b.x0 * scale), 0, options.width);
    const int x1 = std::clamp(static_cast<int>(b.x1 * scale), 0, options.width);
    const int y0 = std::clamp(options.height - static_cast<int>(b.y1 * scale), 0, options.height);
    const int y1 = std::clamp(options.height - static_cast<int>(b.y0 * scale), 0, options.height);
    std::vector<float> l;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) l.push_back(PixelLuminance(px, x, y));
    if (l.empty()) return 0;
    std::nth_element(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(l.size() / 2), l.end());
    return l[l.size() / 2];
  }

  // The shown texts, buttons and images under `root`, each with its place in drawing order.
  struct Part {
    const engine::Object* object;
    int order;
  };
  struct Parts {
    std::vector<Part> texts, buttons, images;
  };
  // `behind`: subtrees left out, as a lock's dim covers them on purpose.
  static Parts Walk(const engine::Object& root,
                    const std::vector<const engine::Object*>& behind = {}) {
    Parts parts;
    int order = 0;
    std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
      if (!o.ActiveInHierarchy() || engine::CanvasGroup::EffectiveAlpha(o) < 0.1f) return;
      if (std::find(behind.begin(), behind.end(), &o) != behind.end()) return;
      ++order;
      if (const auto* t = o.GetComponent<engine::Text>();
          t && t->Enabled() && !t->PlainText().empty() && t->color.a > 0.1f && !Drawn(o).Empty())
        parts.texts.push_back({&o, order});
      if (const auto* b = o.GetComponent<engine::Button>(); b && b->Enabled())
        parts.buttons.push_back({&o, order});
      if (const auto* i = o.GetComponent<engine::Image>(); i && i->Enabled() && i->color.a > 0.5f)
        parts.images.push_back({&o, order});
      for (const auto& child : o.Children()) walk(*child);
    };
    walk(root);
    return parts;
  }

  // What a text is written on: the picture drawn just before it under its middle (a plate laid
  // under the label), else its parent's picture; null when it stands on neither.
  static const engine::Object* PlateOf(const engine::Object& text) {
    const engine::Object* parent = text.Parent();
    if (!parent) return nullptr;
    auto pictured = [](const engine::Object* o) {
      const auto* i = o ? o->GetComponent<engine::Image>() : nullptr;
      return i && i->sprite && o->ActiveSelf();
    };
    const engine::Object* before = nullptr;
    for (const auto& child : parent->Children()) {
      if (child.get() == &text) break;
      before = child.get();
    }
    const Box box = Drawn(text);
    if (pictured(before) && Drawn(*before).Contains((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2))
      return before;
    return pictured(parent) ? parent : nullptr;
  }

  // The layout faults of the screen under `root` as drawn in `px`: two texts or two buttons
  // sharing pixels, a text off the screen, off the plate or button it is written on, under an
  // image drawn over its middle, or too faint on what lies under it (a contrast below 3).
  // Expects at least `minTexts` texts, so that the walk is known to have found the screen.
  // The subtrees in `behind` lie under a dim on purpose and are left out.
  void ExpectClearLayout(const engine::Object& root, const std::vector<uint8_t>& px,
                         const std::string& what, std::size_t minTexts,
                         const std::vector<const engine::Object*>& behind = {}) const {
    const Parts parts = Walk(root, behind);
    EXPECT_GE(parts.texts.size(), minTexts) << what;
    const Box screen{0, 0, 1080, 1920};
    for (const auto* list : {&parts.texts, &parts.buttons})
      for (std::size_t i = 0; i < list->size(); ++i)
        for (std::size_t j = i + 1; j < list->size(); ++j)
          EXPECT_FALSE(Overlap(*(*list)[i].object, *(*list)[j].object))
              << what << ": " << (*list)[i].object->Name() << " and " << (*list)[j].object->Name()
              << " in " << (*list)[i].object->Parent()->Name() << " and "
              << (*list)[j].object->Parent()->Name();
    for (const Part& part : parts.texts) {
      const engine::Object& o = *part.object;
      const auto& text = *o.GetComponent<engine::Text>();
      const std::string name = what + ": " + o.Name() + " \"" + text.PlainText() + "\"";
      const Box box = Drawn(o);
      EXPECT_TRUE(box.Inside(screen, 1)) << name << " off the screen";
      if (const engine::Object* plate = PlateOf(o)) {
        EXPECT_TRUE(box.Inside(Drawn(*plate), 2)) << name << " off " << plate->Name();
      }
      // An image drawn later over the text's middle hides it (a corner badge does not).
      const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
      for (const Part& image : parts.images) {
        if (image.order > part.order && !IsAncestor(&o, *image.object)) {
          EXPECT_FALSE(Covers(*image.object, cx, cy)) << name << " under " << image.object->Name();
        }
      }
      const float under = BackgroundLuminance(px, box);
      const float ink = lookbook::Luminance(text.color);
      const float contrast = (std::max(under, ink) + 0.05f) / (std::min(under, ink) + 0.05f);
      EXPECT_GE(contrast, 3.0f) << name << " illegible: ink " << ink << " on " << under << " in ("
                                << box.x0 << ", " << box.y0 << ")-(" << box.x1 << ", " << box.y1
                                << ")";
    }
  }

  // The shown texts and buttons under `root` keep clear of everything shown under `over` (a
  // bar drawn over the screen): its texts, buttons and pictures.
  static void ExpectClearOf(const engine::Object& root, const engine::Object& over,
                            const std::string& what) {
    const Parts mine = Walk(root), theirs = Walk(over);
    EXPECT_FALSE(theirs.images.empty()) << what << ": nothing of " << over.Name() << " is up";
    std::vector<const engine::Object*> top;
    for (const auto* list : {&theirs.texts, &theirs.buttons, &theirs.images})
      for (const Part& p : *list)
        if (!p.object->GetComponent<engine::Image>() ||
            p.object->GetComponent<engine::Image>()->sprite)
          top.push_back(p.object);
    for (const auto* list : {&mine.texts, &mine.buttons})
      for (const Part& p : *list)
        for (const engine::Object* o : top)
          EXPECT_FALSE(Overlap(*p.object, *o))
              << what << ": " << p.object->Name() << " under " << over.Name() << "/" << o->Name();
  }

  // A finger's tap target and the smallest legible type on a phone of 540 x 960: 44 and 12
  // screen pixels, twice that on the canvas.
  static constexpr float kMinTapSide = 88;
  static constexpr float kMinType = 24;

  // Every control shown under `root`, whether it takes a tap just now or not, is at least a
  // finger's tap target.
  static void ExpectTapTargets(const engine::Object& root, const std::string& what,
                               std::size_t minButtons = 1) {
    const Parts parts = Walk(root);
    for (const Part& part : parts.buttons) {
      const Box box = Drawn(*part.object);
      if (box.Empty()) continue;  // turned edge-on (a card's back while its face shows)
      EXPECT_GE(box.x1 - box.x0, kMinTapSide - 0.5f) << what << ": " << part.object->Name();
      EXPECT_GE(box.y1 - box.y0, kMinTapSide - 0.5f) << what << ": " << part.object->Name();
    }
    EXPECT_GE(parts.buttons.size(), minButtons) << what;
  }

  // Every text shown under `root` is drawn at a legible size, and so is every word an atlas
  // look writes on its picture. A look's word starts at a share of the picture's height and
  // shrinks until it fits a share of its width (bold capitals and digits taken as 0.75 of the
  // size wide).
  // `behind`: subtrees left out.
  static void ExpectLegibleType(const engine::Object& root, const std::string& what,
                                const std::vector<const engine::Object*>& behind = {}) {
    const Parts parts = Walk(root, behind);
    for (const Part& part : parts.texts) {
      const auto& text = *part.object->GetComponent<engine::Text>();
      const float size =
          static_cast<float>(text.fontSize) * std::abs(part.object->GetTransform().LossyScale().y);
      EXPECT_GE(size, kMinType) << what << ": " << part.object->Name() << " \"" << text.PlainText()
                                << "\"";
    }
    for (const Part& part : parts.images) {
      const auto& image = *part.object->GetComponent<engine::Image>();
      if (!image.sprite || image.sprite->look.label.empty() ||
          !image.sprite->look.imageFile.empty())
        continue;
      if (engine::IsPicture(image.sprite->look.shape) || OwnText(*part.object)) continue;
      engine::Vec2 min, max;
      image.DrawRect(min, max);
      if (Drawn(*part.object).Empty()) continue;
      const engine::SpriteShape shape = image.sprite->look.shape;
      const bool pointed = shape == engine::SpriteShape::Star ||
                           shape == engine::SpriteShape::Triangle ||
                           shape == engine::SpriteShape::Diamond;
      const float chars = static_cast<float>(image.sprite->look.label.size());
      const float size = std::min((pointed ? 0.24f : 0.42f) * (max.y - min.y),
                                  (pointed ? 0.5f : 0.8f) * (max.x - min.x) / (0.75f * chars));
      EXPECT_GE(size, kMinType) << what << ": " << part.object->Name() << " writes \""
                                << image.sprite->look.label << "\"";
    }
  }

  // Whether the object or a child writes its own text, which the atlas's word then leaves to.
  static bool OwnText(const engine::Object& o) {
    auto has = [](const engine::Object& x) {
      const auto* t = x.GetComponent<engine::Text>();
      return t && t->Enabled() && x.ActiveInHierarchy() && !t->text.empty();
    };
    if (has(o)) return true;
    for (const auto& child : o.Children())
      if (has(*child)) return true;
    return false;
  }

  // Whether the text's glyphs stay in its rectangle: the screen drawn with the text hidden
  // differs from `px` nowhere outside the rectangle (give or take two screen pixels).
  void ExpectTextInItsBox(engine::Text& text, const std::vector<uint8_t>& px,
                          const std::string& what) {
    const bool was = text.Enabled();
    text.SetEnabled(false);
    const std::vector<uint8_t> without = Shot("without_text", false);
    text.SetEnabled(was);
    const Box box = Drawn(text.GetObject());
    const float scale = static_cast<float>(options.width) / 1080.0f;
    const int x0 = static_cast<int>(box.x0 * scale) - 2, x1 = static_cast<int>(box.x1 * scale) + 2;
    const int y0 = options.height - static_cast<int>(box.y1 * scale) - 2;
    const int y1 = options.height - static_cast<int>(box.y0 * scale) + 2;
    int outside = 0;
    for (int y = 0; y < options.height; ++y) {
      for (int x = 0; x < options.width; ++x) {
        if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
        const std::size_t i = (static_cast<std::size_t>(y) * options.width + x) * 4;
        outside += std::abs(px[i] - without[i]) + std::abs(px[i + 1] - without[i + 1]) +
                       std::abs(px[i + 2] - without[i + 2]) >
                   24;
      }
    }
    EXPECT_EQ(outside, 0) << what << ": \"" << text.PlainText() << "\" spills out of "
                          << text.GetObject().Name();
  }

  testsupport::TempFolder folder;
  app::Options options;
  std::unique_ptr<app::GameRunner> runner;
};

// The game of a player it pays in cash: the exchange, the Kestrel menu bar and the board's
// cash-mode entries are on.
class CashScreensTest : public ScreensTest {
 protected:
  CashScreensTest() : ScreensTest(true) {}
};

}  // namespace screentest
