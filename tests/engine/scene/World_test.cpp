#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using engine::Component;
using engine::Object;
using engine::Ref;
using engine::World;

// Records its lifecycle hooks into a shared journal.
struct Journal : Component {
  std::vector<std::string>* out = nullptr;
  std::string tag;
  void Note(const std::string& what) {
    if (out) out->push_back(tag + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

struct WorldTest : testsupport::WorldFixture {
  std::vector<std::string> log;  // outlives the world, whose teardown still writes to it
};

TEST_F(WorldTest, LifecycleOrderOfAComponent) {
  Object* o = world->CreateObject("a");
  {
    World::BuildScope scope(*world);
    auto* j = o->AddComponent<Journal>();
    j->out = &log;  // set after AddComponent, as a template does: Awake must see it
    j->tag = "a";
  }
  world->Step();
  world->Step();
  o->SetActive(false);
  world->Destroy(o);
  world->Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update",
                                           "a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldTest, AwakeWaitsForFirstActivation) {
  Object* o = world->CreateObject("a");
  o->SetActive(false);
  auto* j = o->AddComponent<Journal>();
  j->out = &log;
  j->tag = "a";
  world->Step();
  EXPECT_TRUE(log.empty());
  o->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

TEST_F(WorldTest, DestroyCountsAtOnceAndFreesAtEndOfFrame) {
  Object* parent = world->CreateObject("p");
  Object* child = world->CreateObject("c", parent);
  auto* comp = child->AddComponent<Journal>();
  Ref<Object> refChild(child);
  Ref<Journal> refComp(comp);
  world->Destroy(parent);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refComp);
  EXPECT_EQ(world->Find("p"), nullptr);
  EXPECT_EQ(parent->ChildCount(), 1u);  // memory stays until the frame ends
  world->Step();
  EXPECT_TRUE(world->Roots().empty());
  world->Destroy(refChild.get());  // a handle to a destroyed object gives null: a no-op
}

TEST_F(WorldTest, DestroyingAChildAndItsParentInOneFrame) {
  Object* parent = world->CreateObject("p");
  Object* child = world->CreateObject("c", parent);
  world->Destroy(child);
  world->Destroy(parent);
  world->Step();
  EXPECT_TRUE(world->Roots().empty());
}

// Adds or removes siblings from inside Update: the pass must not trip over it.
struct Spawner : Component {
  int* updates = nullptr;
  Object* victim = nullptr;
  bool spawned = false;
  void Update() override {
    if (updates) ++*updates;
    if (!spawned) {
      spawned = true;
      GetWorld().CreateObject("spawned")->AddComponent<Spawner>();
      if (victim) GetWorld().Destroy(victim);
    }
  }
};

TEST_F(WorldTest, UpdatePassToleratesAddedAndRemovedSiblings) {
  int firstUpdates = 0, secondUpdates = 0;
  auto* first = world->CreateObject("first")->AddComponent<Spawner>();
  auto* second = world->CreateObject("second")->AddComponent<Spawner>();
  first->updates = &firstUpdates;
  second->updates = &secondUpdates;
  first->victim = &second->GetObject();
  world->Step();
  EXPECT_EQ(firstUpdates, 1);
  EXPECT_EQ(secondUpdates, 0);  // destroyed before its turn: skipped
  world->Step();
  EXPECT_EQ(firstUpdates, 2);
  // first, the copy it spawned in frame 1, and the one that copy spawned in frame 2.
  EXPECT_EQ(world->ComponentCount(), 3u);
}

// Starts but has no Update of its own: the world stops visiting it once it has started.
struct StartOnly : Component {
  std::vector<std::string>* out = nullptr;
  std::string tag;
  void Start() override { out->push_back(tag + ":Start"); }
};

TEST_F(WorldTest, ComponentsWithoutAnUpdateStillStartWhenTheyWakeAndLeaveTheOthersInOrder) {
  auto add = [&](const char* name, bool active) {
    Object* o = world->CreateObject(name);
    o->SetActive(active);
    auto* s = o->AddComponent<StartOnly>();
    s->out = &log;
    s->tag = name;
    return o;
  };
  Object* idle = add("idle", true);
  Object* late = add("late", false);  // starts only once it is switched on, frames later
  auto* ticking = world->CreateObject("ticking")->AddComponent<Journal>();
  ticking->out = &log;
  ticking->tag = "ticking";
  world->Step();
  world->Step();
  late->SetActive(true);
  world->Destroy(idle);  // already left out of the update pass; freeing it must not trip it
  world->Step();
  add("spawned", true);
  world->Step();
  EXPECT_EQ(log, (std::vector<std::string>{"idle:Start", "ticking:Start", "ticking:Update",
                                           "ticking:Update", "late:Start", "ticking:Update",
                                           "spawned:Start", "ticking:Update"}));
}

// Switches another component on or off from its Update.
struct Switcher : Component {
  Component* target = nullptr;
  bool on = true;
  int updates = 0;
  void Update() override {
    ++updates;
    if (target) target->SetEnabled(on);
  }
};

// The update pass keeps a list while nothing changes; changes made during the pass still
// count for the components after the one that made them, as they are reached.
TEST_F(WorldTest, ComponentsSwitchedDuringTheUpdatePassCountWhenTheyAreReached) {
  auto* early = world->CreateObject("early")->AddComponent<Switcher>();
  auto* switcher = world->CreateObject("switcher")->AddComponent<Switcher>();
  auto* late = world->CreateObject("late")->AddComponent<Switcher>();
  world->Step();
  world->Step();
  EXPECT_EQ(late->updates, 2);
  switcher->target = late;
  switcher->on = false;
  world->Step();  // switched off before its turn: skipped at once
  EXPECT_EQ(late->updates, 2);
  world->Step();
  EXPECT_EQ(late->updates, 2);
  switcher->on = true;
  world->Step();  // on again before its turn: updated in the same frame
  EXPECT_EQ(late->updates, 3);
  switcher->target = early;
  switcher->on = false;
  world->Step();  // its turn had passed: updated this frame, not the next
  EXPECT_EQ(early->updates, 6);
  world->Step();
  EXPECT_EQ(early->updates, 6);
  switcher->target = nullptr;
  early->SetEnabled(true);
  world->Step();
  EXPECT_EQ(early->updates, 7);
  EXPECT_EQ(switcher->updates, 8);
  EXPECT_EQ(late->updates, 6);
}

TEST_F(WorldTest, FindByPathAndName) {
  Object* canvas = world->CreateObject("Canvas");
  Object* panel = world->CreateObject("Panel", canvas);
  Object* button = world->CreateObject("Button", panel);
  EXPECT_EQ(world->Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(canvas->Find("Panel/Button"), button);
  EXPECT_EQ(world->Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
  panel->SetActive(false);
  EXPECT_EQ(world->FindByName("Button"), button);  // inactive objects are found when alone
  EXPECT_FALSE(button->ActiveInHierarchy());
}

TEST_F(WorldTest, SiblingOrder) {
  Object* p = world->CreateObject("p");
  Object* a = world->CreateObject("a", p);
  Object* b = world->CreateObject("b", p);
  Object* c = world->CreateObject("c", p);
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(0), b);
  EXPECT_EQ(p->GetChild(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(p->GetChild(0), c);
  EXPECT_EQ(p->GetChild(9), nullptr);
}

struct Receiver : Component {
  std::string got;
  void Awake() override {
    RegisterMessage("OnData", [this](const std::string& text) { got = text; });
  }
};

TEST_F(WorldTest, MessagesByObjectNameArriveInTheQueueStep) {
  ExpectError("no receiver");
  auto* r = world->CreateObject("AppsBridge")->AddComponent<Receiver>();
  world->SendMessage("AppsBridge", "OnData", "hello");
  EXPECT_EQ(r->got, "");
  world->Step();
  EXPECT_EQ(r->got, "hello");
  world->SendMessage("Nobody", "OnData", "x");
  world->Step();
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "no receiver"));
}

struct Thrower : Component {
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(WorldTest, AThrowingHookIsLoggedNotPropagated) {
  ExpectError("boom");
  world->CreateObject("t")->AddComponent<Thrower>();
  EXPECT_NO_THROW(world->Step());
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(WorldTest, TemplatesBuildFreshCopiesAndUnknownPathsFail) {
  ExpectError("Panel/Missing");
  world->RegisterTemplate("Panel/Test", [this](World& w, Object* parent) {
    Object* root = w.CreateObject("Panel_Test", parent);
    auto* j = root->AddComponent<Journal>();
    j->out = &log;
    j->tag = "t";
    w.CreateObject("Child", root);
    return root;
  });
  Object* a = world->Instantiate("Panel/Test");
  Object* b = world->Instantiate("Panel/Test");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a->Find("Child"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"t:Awake", "t:OnEnable", "t:Awake", "t:OnEnable"}));
  EXPECT_EQ(world->Instantiate("Panel/Missing"), nullptr);
  EXPECT_TRUE(world->GetLog().Contains(engine::LogLevel::Error, "Panel/Missing"));
}

using TransformTest = testsupport::WorldFixture;

TEST_F(TransformTest, RectAnchorsAndWorldPositions) {
  Object* canvas = world->CreateObject("Canvas");
  auto& ct = canvas->GetTransform();
  ct.MakeRect();
  ct.SetSizeDelta({1080, 1920});
  ct.SetPivot({0, 0});
  ct.SetAnchors({0, 0}, {0, 0});
  Object* child = world->CreateObject("c", canvas);
  auto& t = child->GetTransform();
  ASSERT_TRUE(t.IsRect());
  t.SetAnchors({1, 1}, {1, 1});  // top-right corner
  t.SetAnchoredPosition({-100, -50});
  EXPECT_FLOAT_EQ(t.Position().x, 980);
  EXPECT_FLOAT_EQ(t.Position().y, 1870);
  t.SetAnchors({0, 0}, {1, 1});  // stretch
  t.SetSizeDelta({0, 0});
  EXPECT_FLOAT_EQ(t.RectSize().x, 1080);
  t.SetPosition({10, 20, 0});
  EXPECT_FLOAT_EQ(t.Position().x, 10);
  EXPECT_FLOAT_EQ(t.Position().y, 20);
}

TEST_F(TransformTest, SetParentKeepsWorldPosition) {
  Object* a = world->CreateObject("a");
  a->GetTransform().SetPosition({5, 0, 0});
  a->GetTransform().SetLocalScale({2, 2, 2});
  Object* b = world->CreateObject("b");
  b->GetTransform().SetPosition({7, 1, 0});
  b->SetParent(a, true);
  EXPECT_NEAR(b->GetTransform().Position().x, 7, 1e-5);
  EXPECT_NEAR(b->GetTransform().LocalPosition().x, 1, 1e-5);
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->GetTransform().Position().x, 1, 1e-5);
}

// World figures are kept between changes (a frame asks for them twice): every kind of change
// to a transform, to one of its parents or to its place in the tree shows in the next answer,
// which equals the answer of the same tree never asked before.
TEST(TransformKept, EveryChangeShowsInTheWorldFigures) {
  struct Tree {
    World world;
    Object* canvas = world.CreateObject("Canvas");
    Object* holder = world.CreateObject("Holder", canvas);
    Object* child = world.CreateObject("Child", holder);
    Object* other = world.CreateObject("Other", canvas);
    Tree() {
      canvas->GetTransform().MakeRect();
      canvas->GetTransform().SetSizeDelta({1080, 1920});
      canvas->GetTransform().SetPivot({0, 0});
      holder->GetTransform().MakeRect();
      holder->GetTransform().SetSizeDelta({400, 300});
      child->GetTransform().MakeRect();
      child->GetTransform().SetAnchors({0, 0}, {1, 1});
      child->GetTransform().SetSizeDelta({-20, -20});
      other->GetTransform().MakeRect();
      other->GetTransform().SetAnchoredPosition({200, 100});
    }
    struct Figures {
      engine::Vec2 min, max;
      engine::Vec3 position, corner;
    };
    Figures Ask() const {
      Figures f;
      const engine::Transform& t = child->GetTransform();
      t.WorldRect(f.min, f.max);
      f.position = t.Position();
      f.corner = t.TransformPoint({10, 5, 0});
      return f;
    }
  };
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
  };
  using engine::Vec2;
  using engine::Vec3;
  const Case cases[] = {
      {"anchored",
       [](Tree& t) {
         t.child->GetTransform().SetAnchoredPosition({7, 3});
       }},
      {"size",
       [](Tree& t) {
         t.child->GetTransform().SetSizeDelta({30, 10});
       }},
      {"pivot",
       [](Tree& t) {
         t.child->GetTransform().SetPivot({0, 1});
       }},
      {"anchors",
       [](Tree& t) {
         t.child->GetTransform().SetAnchors({0.5f, 0}, {1, 0.5f});
       }},
      {"scale",
       [](Tree& t) {
         t.child->GetTransform().SetLocalScale({0.5f, 2, 1});
       }},
      {"turn",
       [](Tree& t) {
         t.child->GetTransform().SetLocalEulerAngles({0, 0, 30});
       }},
      {"rotation",
       [](Tree& t) {
         t.child->GetTransform().SetLocalRotation(engine::Quat::Euler({0, 0, 45}));
       }},
      {"world rotation",
       [](Tree& t) {
         t.child->GetTransform().SetRotation(engine::Quat::Euler({0, 0, 60}));
       }},
      {"local position",
       [](Tree& t) {
         t.child->GetTransform().SetLocalPosition({5, 6, 0});
       }},
      {"world position",
       [](Tree& t) {
         t.child->GetTransform().SetPosition({300, 400, 0});
       }},
      {"parent moved",
       [](Tree& t) {
         t.holder->GetTransform().SetAnchoredPosition({-50, 80});
       }},
      {"parent resized",
       [](Tree& t) {
         t.holder->GetTransform().SetSizeDelta({200, 600});
       }},
      {"parent turned",
       [](Tree& t) {
         t.holder->GetTransform().SetLocalEulerAngles({0, 0, 90});
       }},
      {"top resized",
       [](Tree& t) {
         t.canvas->GetTransform().SetSizeDelta({540, 960});
       }},
      {"new parent", [](Tree& t) { t.child->SetParent(t.other, false); }},
      {"new parent, kept place", [](Tree& t) { t.child->SetParent(t.other, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree asked, fresh;
    // Twice, so that the second answer is a kept one.
    asked.Ask();
    asked.Ask();
    c.change(asked);
    c.change(fresh);
    const Tree::Figures a = asked.Ask(), f = fresh.Ask();
    EXPECT_EQ(a.min, f.min);
    EXPECT_EQ(a.max, f.max);
    EXPECT_EQ(a.position, f.position);
    EXPECT_EQ(a.corner, f.corner);
  }
}

}  // namespace

// OnDestroy that destroys another object, or adds to or moves under a going object: whatever
// goes with the frame's destroys gets its hooks first and is never touched once freed.
struct DestroyHook : Component {
  std::function<void()> onDestroy;
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

TEST_F(WorldTest, DestroysMadeDuringTheFlushRunTheirHooksBeforeFreeing) {
  struct Case {
    const char* name;
    // Given the *world, the object being destroyed and a bystander, acts from OnDestroy.
    std::function<void(World&, Object* going, Object* other)> act;
    bool otherGoes;
  };
  const std::vector<Case> cases = {
      {"destroys another object", [](World& w, Object*, Object* other) { w.Destroy(other); }, true},
      {"moves an object under the going one",
       [](World&, Object* going, Object* other) { other->SetParent(going, false); }, true},
      {"adds a component to the going object",
       [](World&, Object* going, Object*) { going->AddComponent<Journal>(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeWorld();  // a fresh world for each case, the last one's teardown written off
    log.clear();
    Object* going = world->CreateObject("going");
    Object* other = world->CreateObject("other");
    auto* hook = going->AddComponent<DestroyHook>();
    auto* watched = other->AddComponent<Journal>();
    watched->out = &log;
    watched->tag = "other";
    hook->onDestroy = [this, going, other, &c] { c.act(*world, going, other); };
    world->Destroy(going);
    world->Step();
    world->Step();  // the next frame walks every component that is left
    EXPECT_EQ(world->ComponentCount(), c.otherGoes ? 0u : 1u);
    EXPECT_EQ(!log.empty() && log.back() == "other:OnDestroy", c.otherGoes);
    EXPECT_EQ(world->Find("other") == nullptr, c.otherGoes);
  }
}

TEST_F(WorldTest, ObjectsMovedUnderADestroyedParentGoWithIt) {
  Object* parent = world->CreateObject("p");
  Object* moved = world->CreateObject("m");
  auto* j = moved->AddComponent<Journal>();
  j->out = &log;
  j->tag = "m";
  world->Destroy(parent);
  moved->SetParent(parent, false);
  world->Step();
  world->Step();
  EXPECT_TRUE(world->Roots().empty());
  EXPECT_EQ(world->ComponentCount(), 0u);
  EXPECT_EQ(log.back(), "m:OnDestroy");
}

TEST_F(WorldTest, AComponentAddedToADestroyedObjectIsDeadAtOnce) {
  Object* o = world->CreateObject("o");
  world->Destroy(o);
  auto* j = o->AddComponent<Journal>();
  j->out = &log;
  Ref<Journal> ref(j);
  EXPECT_FALSE(ref);
  world->Step();
  world->Step();
  EXPECT_EQ(world->ComponentCount(), 0u);
  EXPECT_TRUE(log.empty());  // it never lived: no hooks
}
