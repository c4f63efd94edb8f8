/*
 * Plays sounds, coin flights, pulses and bobbing props in a running game and checks the state they
 * leave behind. Most tests start the whole game, trigger an effect through the manager or by
 * activating an object, then step frames or real time until it has moved or ended. What an effect
 * keeps between runs matters as much as its motion: pooled sound sources, looked-up clips and the
 * sprites chosen at a first flight.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "game/core/AudioManager.h"
#include "game/core/CoinCollect.h"
#include "game/core/PingPong.h"
#include "game/core/SpecialProps.h"

namespace {

using gametest::GameFixture;

class Effects : public GameFixture {};

TEST_F(Effects, SoundsShareAGrowingPoolAndHonourTheSoundSwitch) {
  GameManager& game = StartGame();
  AudioManager& audio = *AudioManager::Instance;
  ASSERT_TRUE(audio.musicSource);
  EXPECT_TRUE(audio.musicSource->isPlaying());
  EXPECT_TRUE(audio.musicSource->loop);
  audio.PlayerSound("Jump");
  audio.PlayerSound("Jump");
  ASSERT_EQ(audio.soundSources.size(), 2u);
  WaitReal(0.3);  // "Jump" lasts 0.25 s
  audio.PlayerSound("Dice");
  // Both sources have finished by now, so "Dice" takes the first idle one and the pool stays at
  // two.
  EXPECT_EQ(audio.soundSources.size(), 2u);
  EXPECT_TRUE(audio.soundSources[0]->isPlaying());
  EXPECT_FALSE(audio.soundSources[1]->isPlaying());

  engine::AudioSource* loop = audio.PlayerSoundLoop("Spin");
  ASSERT_NE(loop, nullptr);
  // Source 0 is still busy with "Dice", so the loop gets source 1, and it holds that source until
  // it is stopped.
  EXPECT_EQ(loop, audio.soundSources[1].get());
  WaitReal(2.0);
  EXPECT_TRUE(loop->isPlaying());
  game.SetSoundOn(false);
  audio.PlayerSound("Jump");  // the first source is free again, and starts muted
  EXPECT_TRUE(audio.soundSources[0]->mute);
  audio.PlayerSound("Jump");  // all busy: a new source, muted from the start
  ASSERT_EQ(audio.soundSources.size(), 3u);
  EXPECT_TRUE(audio.soundSources[2]->mute);
  loop->Stop();
  game.SetMusicOn(false);
  EXPECT_TRUE(audio.musicSource->mute);
  // A sound without a clip plays nothing and is looked up once.
  audio.PlayerSound("NoSuchSound");
  // The count has to come first: operator[] on the next line would itself insert a null entry and
  // hide a missing one.
  EXPECT_EQ(audio.clipCache.count("NoSuchSound"), 1u);
  EXPECT_EQ(audio.clipCache["NoSuchSound"], nullptr);
}

TEST_F(Effects, CoinsFlyToTheCounterAndTheEffectHidesItself) {
  GameManager& game = StartGame();
  engine::Object* counter = world->CreateObject("GoldCounter");
  counter->GetTransform().SetPosition({900, 1800, 0});
  game.goldTrans = counter;
  game.AddGold(100);
  ASSERT_TRUE(game.coinCollect->ActiveSelf());
  int frames = 0;
  // The limit of 600 frames turns a flight that never ends into a failed check instead of a hang.
  while (game.coinCollect->ActiveSelf() && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(game.coinCollect->ActiveSelf());
  auto* coins = game.coinCollect->GetComponent<CoinCollect>();
  EXPECT_LT(engine::Vec3::Distance(coins->coins.back()->GetTransform().Position(), {900, 1800, 0}),
            0.1f);
  EXPECT_EQ(coins->coinImages[0]->sprite, coins->goldSprite);
  // Cash mode switched on later does not change the cash sprite chosen at the first flight.
  game.cashTrans = counter;
  // This first cash flight, made while cash mode is off, is the one that picks "cashA".
  game.AddCash(5);
  const auto cashSprite = coins->cashSprite;
  ASSERT_TRUE(cashSprite);
  EXPECT_EQ(cashSprite->name, "cashA");
  // The first flight must be over before the next AddCash, so that the second one starts from a
  // hidden effect.
  for (int i = 0; i < 600 && game.coinCollect->ActiveSelf(); ++i) Frames(1);
  game.SetShowExchange(true);
  game.AddCash(5);
  EXPECT_EQ(coins->cashSprite, cashSprite);
}

TEST_F(Effects, PropCoinsShowTheCashModeTexture) {
  GameManager& game = StartGame();
  game.SetCashBrickTex();
  auto texture = [&] {
    auto* mesh = game.goldProps[5]->GetComponentInChildren<engine::MeshRenderer>(true);
    return mesh->GetMaterial()->GetTexture(engine::Material::kMainTex);
  };
  ASSERT_TRUE(texture());
  EXPECT_EQ(texture()->name, "coinA");
  game.SetShowExchange(true);
  // The texture is chosen when this call runs, so it is made once on each side of the switch.
  game.SetCashBrickTex();
  EXPECT_EQ(texture()->name, "coinB");
}

TEST_F(Effects, AFlightWithoutCoinsEndsAtOnce) {
  StartGame().goldTrans = world->CreateObject("GoldCounter");
  engine::Object* empty = world->CreateObject("EmptyCoins");
  empty->SetActive(false);
  empty->AddComponent<CoinCollect>();
  // Activated only once the component is in place, so the flight begins here with no coins; no
  // frame passes before the check, so it must hide within this call.
  empty->SetActive(true);
  EXPECT_FALSE(empty->ActiveSelf());
}

TEST_F(Effects, PingPongPulsesOnRealTimeAndEqualSizesHoldStill) {
  engine::Object* o = world->CreateObject("Pulse");
  auto* p = o->AddComponent<PingPong>();
  p->speed = 1;
  p->minSize = 1;
  p->maxSize = 1;
  Frames(30);
  EXPECT_EQ(o->GetTransform().LocalScale(), engine::Vec3(1, 1, 1));
  p->maxSize = 0.5f;  // reversed: a length below 0 pulses nothing
  Frames(5);
  EXPECT_EQ(o->GetTransform().LocalScale(), engine::Vec3(1, 1, 1));
  p->maxSize = 2;
  // With game time stopped, only real time can still make the object grow.
  world->Time().SetTimeScale(0);
  Frames(30);
  EXPECT_GT(o->GetTransform().LocalScale().x, 1.4f);
}

TEST_F(Effects, AShownPropBobsDownFirstAndSwingsWithinItsRange) {
  GameManager& game = StartGame();
  engine::Object* prop = world->Instantiate(GameManager::goldPropPrefab);
  auto* bob = prop->GetComponent<SpecialProps>();
  engine::Transform& model = bob->propModel->GetTransform();
  const float start = model.LocalPosition().y;
  Frames(1);
  EXPECT_LT(model.LocalPosition().y, start);
  // Both start outside the range of the swing, so the first sample replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    lo = std::min(lo, model.LocalPosition().y);
    hi = std::max(hi, model.LocalPosition().y);
  }
  EXPECT_NEAR(lo, 0.41f, 0.02f);
  EXPECT_NEAR(hi, 0.63f, 0.02f);
  prop->SetActive(false);
  EXPECT_FALSE(bob->IsRoutineRunning("Bob"));
  (void)game;
}

}  // namespace
