/*
 * Checks how Resources turns paths below a root folder into JSON, text, atlases, sprites, textures
 * and audio clips. Each fixture test writes its files into its own temporary folder, which SetUp
 * makes the root, and then loads them by path, mostly without an extension. A missing file gives
 * an empty result without an error, while damaged content logs one, and TearDown compares the
 * number of error lines with expectedErrors. Loaded results are cached, so files must be written
 * before the first load that needs them.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/WavBytes.h"
#include "engine/scene/World.h"
#include "support/HostileJson.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::Resources;
using engine::SpriteShape;
using engine::Vec2;
using engine::World;
using namespace std::string_literals;

// The first 24 bytes of a PNG: signature and the IHDR chunk's size fields, which is all the
// loader reads.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  // The explicit length is needed because the literal starts with a zero byte; without it the
  // string would be empty. The value is 13, the length of the IHDR data.
  s += std::string("\0\0\0\x0d", 4);
  s += "IHDR";
  for (uint32_t v : {w, h}) {
    // PNG stores sizes with the highest byte first, so 256 becomes the bytes 0, 0, 1, 0.
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  return s + std::string(17, '\0');
}

class ResourcesTest : public testsupport::WorldFixture {
 protected:
  void SetUp() override { res().SetRoot(dir.Path()); }
  // Checks the error count before the base class tears down. An error line that a test did not
  // announce fails it even if all its own checks passed.
  void TearDown() override {
    EXPECT_EQ(world->GetLog().Count(LogLevel::Error), expectedErrors) << "unexpected error lines";
    WorldFixture::TearDown();
  }
  Resources& res() { return world->Get<Resources>(); }

  testsupport::TempFolder dir;
  // The number of error lines the log must hold when the test ends. It counts from the last
  // Clear() of the log, so a test that clears the log starts again from 0.
  std::size_t expectedErrors = 0;
};

TEST_F(ResourcesTest, JsonByPathBelowTheRoot) {
  dir.Write("Config.json", R"({"bricks": 28})");
  dir.Write("KS_ConfigAssets/KS_Dice_Config.json", R"([{"brickType": 0}])");
  auto config = res().LoadJson("Config");
  ASSERT_TRUE(config);
  EXPECT_EQ((*config)["bricks"], 28);
  auto dice = res().LoadJson("KS_ConfigAssets/KS_Dice_Config");
  ASSERT_TRUE(dice);
  EXPECT_EQ((*dice)[0]["brickType"], 0);
  EXPECT_TRUE(res().LoadJson("KS_ConfigAssets/KS_Dice_Config.json"));  // no double ".json"
}

TEST_F(ResourcesTest, MissingJsonIsQuietDamagedJsonIsAnError) {
  ExpectError("Resources Error : ");
  EXPECT_FALSE(res().LoadJson("Nope"));
  EXPECT_FALSE(res().LoadJson("No/Such/Folder"));
  // A missing file, or one in a missing folder, leaves no line of any level, so callers can probe
  // for optional files.
  EXPECT_TRUE(world->GetLog().Lines().empty());

  dir.Write("Broken.json", R"({"a": )");
  EXPECT_FALSE(res().LoadJson("Broken"));
  EXPECT_TRUE(world->GetLog().Contains(LogLevel::Error, "Broken.json"));
  expectedErrors = 1;
}

TEST_F(ResourcesTest, LoadedDocumentsAreCachedUntilTheRootChanges) {
  dir.Write("C.json", R"({"v": 1})");
  EXPECT_EQ((*res().LoadJson("C"))["v"], 1);
  dir.Write("C.json", R"({"v": 2})");
  // The file on disk now says 2, but the cached document is returned.
  EXPECT_EQ((*res().LoadJson("C"))["v"], 1);
  // Setting the root drops the cache even when the path is the same as before, so this also serves
  // as a reload.
  res().SetRoot(dir.Path());
  EXPECT_EQ((*res().LoadJson("C"))["v"], 2);
}

TEST_F(ResourcesTest, TextTriesThePathThenTxt) {
  dir.Write("notes/a.txt", "hello");
  dir.Write("notes/b", "raw");
  // No file has the bare name "notes/a", so ".txt" is added; "notes/b" exists as it stands and is
  // read directly.
  EXPECT_EQ(res().LoadText("notes/a"), "hello");
  EXPECT_EQ(res().LoadText("notes/b"), "raw");
  EXPECT_FALSE(res().LoadText("notes/c"));
}

TEST_F(ResourcesTest, AtlasGivesSpritesWithTheirLooks) {
  dir.Write("images/icon_gold.png", PngHeader(64, 48));
  dir.Write("KS_SpriteAltas/Main.json", R"({"sprites": {
    "icon_gold": {"color": "#FFD700", "shape": "circle", "label": "G", "labelColor": "#000000",
                  "image": "images/icon_gold.png"},
    "icon_cash": {"color": "#00FF0080", "shape": "roundRect", "label": "$", "size": [96, 80],
                  "image": "images/missing.png"},
    "plain": {}
  }})");
  const engine::SpriteAtlas* atlas = res().LoadAtlas("KS_SpriteAltas/Main");
  ASSERT_NE(atlas, nullptr);
  // Names come in the order of the document, not sorted: sorting would put icon_cash first.
  EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"icon_gold", "icon_cash", "plain"}));
  EXPECT_EQ(res().LoadAtlas("KS_SpriteAltas/Main"), atlas);  // cached

  auto gold = atlas->GetSprite("icon_gold");
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->name, "icon_gold");
  EXPECT_EQ(gold->atlas, "KS_SpriteAltas/Main");
  // The hex byte D7 is 215, and a colour of six digits gets full alpha.
  EXPECT_EQ(gold->look.color, Color(1.0f, 215 / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(gold->look.shape, SpriteShape::Circle);
  EXPECT_EQ(gold->look.label, "G");
  EXPECT_EQ(gold->look.imageFile, "images/icon_gold.png");
  EXPECT_EQ(gold->size, Vec2(64, 48));  // no size given: the image's

  auto cash = atlas->GetSprite("icon_cash");
  ASSERT_TRUE(cash);
  EXPECT_EQ(cash->look.shape, SpriteShape::RoundRect);
  // The last two of eight digits are the alpha: hex 80 is 128.
  EXPECT_FLOAT_EQ(cash->look.color.a, 128 / 255.0f);
  EXPECT_EQ(cash->look.imageFile, "");  // named but not there: the look stands in
  EXPECT_EQ(cash->size, Vec2(96, 80));

  auto plain = atlas->GetSprite("plain");
  ASSERT_TRUE(plain);
  // An empty entry is still a valid sprite: white and 100 x 100.
  EXPECT_EQ(plain->look.color, Color::White());
  EXPECT_EQ(plain->size, Vec2(100, 100));

  EXPECT_EQ(atlas->GetSprite("nope"), nullptr);
}

TEST_F(ResourcesTest, BadAtlasEntriesKeepDefaultsWithAnErrorEach) {
  ExpectError("SpriteAtlas ");
  ExpectError("Resources Error : ");
  dir.Write("atlases/Bad.json", R"({"sprites": {
    "a": {"color": "gold", "shape": "blob", "size": [10], "label": 5},
    "b": 42,
    "c": {"label": "ok"}
  }})");
  const engine::SpriteAtlas* atlas = res().LoadAtlas("atlases/Bad");
  ASSERT_NE(atlas, nullptr);
  // "a" stays although its fields are wrong, each bad field falling back to its default. "b" is a
  // number rather than an object, so the whole entry is dropped.
  EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"a", "c"}));
  auto a = atlas->GetSprite("a");
  EXPECT_EQ(a->look.color, Color::White());
  EXPECT_EQ(a->look.shape, SpriteShape::RoundRect);
  EXPECT_EQ(a->size, Vec2(100, 100));
  EXPECT_EQ(a->look.label, "");
  expectedErrors = 5;  // four fields of "a", entry "b"
}

TEST_F(ResourcesTest, MissingDamagedOrForeignAtlas) {
  ExpectError("SpriteAtlas ");
  ExpectError("Resources Error : ");
  EXPECT_EQ(res().LoadAtlas("atlases/None"), nullptr);
  // A missing atlas is as quiet as missing JSON. The two files written next exist but cannot be
  // used, so each logs one error.
  EXPECT_EQ(world->GetLog().Count(LogLevel::Error), 0u);
  dir.Write("atlases/Broken.json", "{\"sprites\": {");
  dir.Write("atlases/Config.json", R"({"bricks": 28})");
  EXPECT_EQ(res().LoadAtlas("atlases/Broken"), nullptr);
  // This file is valid JSON; it is refused because it has no "sprites" object.
  EXPECT_EQ(res().LoadAtlas("atlases/Config"), nullptr);
  expectedErrors = 2;
}

TEST_F(ResourcesTest, HostileDocumentsAndAtlasesAreRefusedWithALineNamingThem) {
  ExpectError("SpriteAtlas ");
  ExpectError("Resources Error : ");
  int i = 0;
  for (const auto& doc : testsupport::HostileJsonDocuments()) {
    SCOPED_TRACE(doc.name);
    // Clearing for every document makes the counts below belong to this document alone.
    world->GetLog().Clear();
    const std::string name = "Doc" + std::to_string(i++);
    dir.Write(name + ".json", doc.text);
    EXPECT_EQ(res().LoadJson(name).has_value(), doc.parses);
    EXPECT_EQ(world->GetLog().Count(LogLevel::Error), doc.parses ? 0u : 1u);
    // None holds a "sprites" object, so none is an atlas: each is one line naming it.
    world->GetLog().Clear();
    // Asking for the atlas has to log its own line even when LoadJson has just refused the same
    // file.
    EXPECT_EQ(res().LoadAtlas(name), nullptr);
    EXPECT_EQ(world->GetLog().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(world->GetLog().Contains(LogLevel::Error, name + ".json"));
  }
  // Looking a sprite up reads every file mentioning "sprites" quietly.
  world->GetLog().Clear();
  // The search passes over damaged files without an error line. As the log was cleared just
  // before, expectedErrors can stay 0.
  EXPECT_EQ(res().LoadSprite("a"), nullptr);
  EXPECT_EQ(world->GetLog().Count(LogLevel::Error), 0u);
}

TEST_F(ResourcesTest, LooseSpriteFromAFileOrAnAtlasEntryOfThatName) {
  dir.Write("Sprites/coin.png", PngHeader(32, 32));
  // The file b is written before a, so getting the ring from a shows that the order follows the
  // paths and not the time of writing.
  dir.Write("atlases/b.json", R"({"sprites": {"Sprites/star": {"shape": "star"}}})");
  dir.Write("atlases/a.json", R"({"sprites": {"Sprites/star": {"shape": "ring"}}})");
  // The text contains "sprites", but its value is a number. The search for a sprite must skip this
  // file without logging an error.
  dir.Write("Config.json", R"({"note": "mentions \"sprites\" but is no atlas", "sprites": 3})");

  auto coin = res().LoadSprite("Sprites/coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_EQ(coin->look.imageFile, "Sprites/coin.png");
  EXPECT_EQ(coin->size, Vec2(32, 32));

  auto star = res().LoadSprite("Sprites/star");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->look.shape, SpriteShape::Ring);  // atlases are searched in path order
  // The atlas is named by its path below the root without ".json", the same form LoadAtlas takes.
  EXPECT_EQ(star->atlas, "atlases/a");

  EXPECT_EQ(res().LoadSprite("Sprites/none"), nullptr);
  EXPECT_EQ(res().LoadSprite(""), nullptr);
}

TEST_F(ResourcesTest, TexturesFromImagesOrAtlasLooks) {
  dir.Write("SpecialBrick/coinA.png", PngHeader(256, 128));
  dir.Write("atlases/t.json", R"({"sprites": {"SpecialBrick/coinB": {"color": "#FF0000",
                                   "size": [64, 32]}}})");
  auto a = res().LoadTexture("SpecialBrick/coinA");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width, 256);
  EXPECT_EQ(a->height, 128);
  EXPECT_EQ(a->file, "SpecialBrick/coinA.png");
  // Textures compare by pointer here: a second load returns the same object.
  EXPECT_EQ(res().LoadTexture("SpecialBrick/coinA"), a);

  auto b = res().LoadTexture("SpecialBrick/coinB");
  // With no image file, the atlas entry supplies the size and colour, and the empty file name
  // shows that there is no image to read.
  ASSERT_TRUE(b);
  EXPECT_EQ(b->width, 64);
  EXPECT_EQ(b->file, "");
  EXPECT_EQ(b->color, Color(1, 0, 0, 1));
  EXPECT_EQ(res().LoadTexture("SpecialBrick/none"), nullptr);
}

TEST_F(ResourcesTest, AudioClipsFromFilesOrTheManifest) {
  testing_res::WavLayout layout;
  layout.sampleRate = 8000;
  layout.frames = 4000;  // half a second
  dir.Write("AudioClips/Dice.wav", testing_res::MakeWav(layout));
  // The content is not real audio and causes no error; the length comes from the JSON file beside
  // it, named after the full file name with ".json" added.
  dir.Write("AudioClips/Music.ogg", "OggS...");
  dir.Write("AudioClips/Music.ogg.json", R"({"duration": 12.5})");
  dir.Write("audio.json", R"({"AudioClips/Jump": {"duration": 0.25},
                              "AudioClips/Dice": {"duration": 9}})");

  auto dice = res().LoadAudioClip("AudioClips/Dice");
  ASSERT_TRUE(dice);
  EXPECT_EQ(dice->name, "Dice");
  EXPECT_EQ(dice->path, "AudioClips/Dice");
  EXPECT_DOUBLE_EQ(dice->duration, 0.5);  // the header wins over the manifest
  EXPECT_EQ(dice->file, "AudioClips/Dice.wav");

  auto music = res().LoadAudioClip("AudioClips/Music");
  ASSERT_TRUE(music);
  EXPECT_DOUBLE_EQ(music->duration, 12.5);
  EXPECT_EQ(music->file, "AudioClips/Music.ogg");

  // This clip exists only in the manifest, so it has a length but no file.
  auto jump = res().LoadAudioClip("AudioClips/Jump");
  ASSERT_TRUE(jump);
  EXPECT_DOUBLE_EQ(jump->duration, 0.25);
  EXPECT_EQ(jump->file, "");

  EXPECT_EQ(res().LoadAudioClip("AudioClips/None"), nullptr);
  EXPECT_EQ(res().LoadAudioClip("AudioClips/Dice"), dice);
}

TEST_F(ResourcesTest, DamagedAudioFallsBackWithAnError) {
  ExpectError("Resources Error : ");
  // The s suffix makes a std::string that keeps the zero bytes; as a plain literal the text would
  // end at the first of them.
  dir.Write("AudioClips/Bad.wav", "RIFF\x10\0\0\0WAVEjunkjunk"s);
  dir.Write("AudioClips/Worse.wav", "not a wav at all");
  dir.Write("audio.json", R"({"AudioClips/Bad": {"duration": 0.4},
                              "AudioClips/NoLength": {"duration": "long"}})");
  auto bad = res().LoadAudioClip("AudioClips/Bad");
  ASSERT_TRUE(bad);
  // The header cannot be read, so the length comes from the manifest entry instead.
  EXPECT_DOUBLE_EQ(bad->duration, 0.4);
  EXPECT_EQ(bad->file, "");  // the window plays a tone instead of the broken file

  auto worse = res().LoadAudioClip("AudioClips/Worse");
  ASSERT_TRUE(worse);
  // Neither the header nor the manifest gives a length, so the fixed fallback is used and a clip
  // is still returned.
  EXPECT_DOUBLE_EQ(worse->duration, Resources::kFallbackClipSeconds);

  auto noLength = res().LoadAudioClip("AudioClips/NoLength");
  ASSERT_TRUE(noLength);
  EXPECT_DOUBLE_EQ(noLength->duration, Resources::kFallbackClipSeconds);
  expectedErrors = 4;  // Bad's header, Worse's header and missing length, NoLength's entry
}

TEST(ResourcesRoot, EnvironmentVariableComesFirst) {
  testsupport::TempFolder dir;
  const char* old = std::getenv("ROLLHAVEN_ASSETS");
  // Copied at once because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("ROLLHAVEN_ASSETS", dir.Path().c_str(), 1);
  EXPECT_EQ(Resources::FindRoot(), dir.Path());
  // Pointing at nothing falls through to the next candidates (the source tree at least).
  setenv("ROLLHAVEN_ASSETS", (dir / "missing").c_str(), 1);
  // Collects the candidates in the order they were tried, so the folder from the variable comes
  // first even though it does not exist.
  std::vector<std::string> tried;
  std::string root = Resources::FindRoot(&tried);
  EXPECT_FALSE(root.empty());
  EXPECT_EQ(tried.front(), dir / "missing");
  // The environment belongs to the whole process, so the old value is put back for later tests. A
  // variable that was not set is removed rather than left as an empty string.
  if (old) {
    setenv("ROLLHAVEN_ASSETS", saved.c_str(), 1);
  } else {
    unsetenv("ROLLHAVEN_ASSETS");
  }
}

}  // namespace

// Sizes from a damaged image header or atlas entry must not turn into negative or wrapped
// texture sizes: they count as unknown, or keep the default, with an error for the atlas.
TEST_F(ResourcesTest, SizesBeyondAnyScreenAreNotTaken) {
  ExpectError("SpriteAtlas ");
  ExpectError("Resources Error : ");
  // Read as signed 32-bit numbers these sizes would be -1 and the lowest negative value. Both have
  // to come out as 0, meaning unknown.
  dir.Write("huge.png", PngHeader(0xFFFFFFFFu, 0x80000000u));
  // 1e39 is too large even for a float, while 3e9 fits a float but exceeds the largest 32-bit int,
  // 2147483647, so the two entries test different limits.
  dir.Write("atlases/h.json", R"({"sprites": {"wide": {"size": [1e39, 32]},
                                               "far": {"size": [3e9, 3e9]}}})");
  auto huge = res().LoadTexture("huge");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->width, 0);
  EXPECT_EQ(huge->height, 0);
  for (const char* name : {"wide", "far"}) {
    SCOPED_TRACE(name);
    auto t = res().LoadTexture(name);
    ASSERT_TRUE(t);
    // One bad number discards the whole size: "wide" gets the default height of 100 as well, not
    // its valid 32.
    EXPECT_EQ(t->width, 100);
    EXPECT_EQ(t->height, 100);
  }
  // One error for each atlas entry; the image with the oversized header logs none.
  expectedErrors = 2;
}
