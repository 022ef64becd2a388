/*
 * Runs the sound director frame by frame against a headless audio device and checks which buffers
 * sound, from what position and after how many play calls. The fixture writes small wave files,
 * loads them through LoadSounds and forgets the calls made while loading. Direct then sets the
 * game state and runs the controls and the director in that order. Advance moves a buffer to its
 * middle, so that a rewind to 0 can be told from a buffer left alone. Latches and pending flags in
 * the game's sounds carry over from one Direct call to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_loading.h"
#include "flow/sound_director.h"
#include "tests/support/frame_parts.h"
#include "tests/support/headless_game.h"
#include "tests/support/wave_bytes.h"

using Op = HeadlessAudio::Call::Op;

namespace {
constexpr std::uint32_t kSampleBytes = 1000;

class SoundDirectorTest : public testing::Test {
 protected:
  // The files have to exist before LoadSounds reads them. The calls are cleared last, so that play
  // counts start from zero in each test.
  SoundDirectorTest() {
    for (const char* name : {"jump", "jump_high", "bgm_title", "bgm_sselect", "bgm_game",
                             "bgm_result", "item", "wall_break"}) {
      dir.WriteFile(std::string("data/sound/") + name + ".WAV",
                    wave_bytes::PcmWave(std::string(kSampleBytes, '\x80')));
    }
    LoadSounds(h.game.Audio(), h.game.sounds);
    h.audio.ClearCalls();
  }

  // The controls are sampled before the director in each frame, so a key set by a test counts from
  // the very next Direct call.
  void Direct(GameState state, int frames = 1) {
    h.game.flow.gameState = state;
    for (int i = 0; i < frames; ++i) {
      SampleControls(h.game);
      SoundDirector(h.game);
    }
  }
  // Find's result is used without a check, so the id has to belong to a buffer that was created.
  bool Sounding(SoundId sound) const { return h.audio.Find(sound)->playing; }
  std::uint32_t Position(SoundId sound) const { return h.audio.Find(sound)->position; }
  // Pretends the buffer has played part of its samples.
  void Advance(SoundId sound) { h.audio.SetCurrentPosition(sound, kSampleBytes / 2); }
  // Looks at all four pieces of music, so comparing the result with a single id also proves that
  // the other three are silent.
  std::vector<SoundId> PlayingMusic() const {
    std::vector<SoundId> playing;
    for (SoundId music : {s().bgmTitle, s().bgmStageSelect, s().bgmGame, s().bgmResult}) {
      if (Sounding(music)) playing.push_back(music);
    }
    return playing;
  }
  const SoundSet& s() const { return h.game.sounds; }

  // Declared before the game, so the data directory is set up first and torn down last.
  ScopedDataDir dir;
  HeadlessGame h;
};

// Walks through the states in playing order. Neighbouring states that share music must leave it
// running, which shows as a position still at 500. A change of music must stop the old piece and
// rewind it, so that it starts from 0 when it comes round again.
TEST_F(SoundDirectorTest, EachStateHasItsMusicStartingFromTheBeginning) {
  Direct(GameState::Title, 3);
  EXPECT_EQ(PlayingMusic(), std::vector<SoundId>{s().bgmTitle});
  EXPECT_TRUE(h.audio.Find(s().bgmTitle)->looping);
  Advance(s().bgmTitle);
  Direct(GameState::TitleFadeOut);
  EXPECT_EQ(Position(s().bgmTitle),
            kSampleBytes / 2);  // a play on a playing buffer changes nothing

  Direct(GameState::StageSelect, 2);
  EXPECT_EQ(PlayingMusic(), std::vector<SoundId>{s().bgmStageSelect});
  EXPECT_EQ(Position(s().bgmTitle), 0u);
  // The intro shares this music. From the middle of the buffer, a restart on entering the intro
  // would be seen as a position of 0.
  Advance(s().bgmStageSelect);
  Direct(GameState::StageIntro, 2);
  EXPECT_EQ(PlayingMusic(), std::vector<SoundId>{s().bgmStageSelect});
  EXPECT_EQ(Position(s().bgmStageSelect), kSampleBytes / 2);

  Direct(GameState::Playing, 2);
  EXPECT_EQ(PlayingMusic(), std::vector<SoundId>{s().bgmGame});
  EXPECT_EQ(Position(s().bgmStageSelect), 0u);
  Advance(s().bgmGame);
  Direct(GameState::Goal);
  EXPECT_EQ(PlayingMusic(), std::vector<SoundId>{s().bgmResult});
  EXPECT_EQ(Position(s().bgmGame), 0u);
  Advance(s().bgmResult);
  Direct(GameState::Result);
  EXPECT_EQ(Position(s().bgmResult), kSampleBytes / 2);

  // This music was rewound when play began, so coming back from the result starts it at the
  // beginning.
  Direct(GameState::StageSelect);
  EXPECT_EQ(PlayingMusic(), std::vector<SoundId>{s().bgmStageSelect});
  EXPECT_EQ(Position(s().bgmResult), 0u);
  EXPECT_EQ(Position(s().bgmStageSelect), 0u);
}

TEST_F(SoundDirectorTest, OneJumpSoundPerJumpCutOffOnLanding) {
  struct Case {
    BallKind ballKind;
    bool high;
  };
  for (const Case c : {Case{BallKind::Normal, false}, Case{BallKind::Winged, true}, Case{BallKind::Heavy, false},
                       Case{BallKind::Fast, false}}) {
    SCOPED_TRACE(c.ballKind);
    h.game.player.ballKind = c.ballKind;
    // The winged ball has the high jump sound, and the other three kinds share the plain one.
    const SoundId jump = c.high ? s().jumpHighSound : s().jumpSound;
    const SoundId other = c.high ? s().jumpSound : s().jumpHighSound;
    // The counts below are for each ball kind alone, so the calls of the round before are dropped.
    h.audio.ClearCalls();
    h.game.playerExtras.jumpInProgress = true;
    Direct(GameState::Playing);
    h.audio.FinishPlaying(jump);  // a sound that ends mid-air is not started again
    Direct(GameState::Playing, 3);
    // Four frames in the air with the sound over after the first still give one play: the latch
    // remembers that this jump has had its sound.
    EXPECT_EQ(h.audio.CountCalls(Op::Play, jump), 1);
    EXPECT_EQ(h.audio.CountCalls(Op::Play, other), 0);
    EXPECT_FALSE(h.audio.Find(jump)->looping);

    h.audio.SetCurrentPosition(jump, 0);
    // The sound has ended by now, so it is started on the device directly to give the landing
    // something to cut off. The count was taken above and is not affected.
    h.audio.Play(jump, false);
    Advance(jump);
    h.game.playerExtras.jumpInProgress = false;
    Direct(GameState::Playing);
    EXPECT_FALSE(Sounding(jump));
    EXPECT_EQ(Position(jump), 0u);
    // With the latch back at 0, the next jump can sound again.
    EXPECT_EQ(h.game.sounds.jumpSoundLatch, 0);
  }
}

// Each item slot has its own buffer, so sounds of one frame do not cut each other off. Slots 3, 34
// and 0 are taken together, and the untouched slots 0 and 4 of the mini balls must stay silent.
TEST_F(SoundDirectorTest, ItemsTakenTogetherEachPlayTheirOwnBuffer) {
  Direct(GameState::Playing);
  h.game.items.miniBalls[3].state = ItemState::Taken;
  h.game.items.pins[34].state = ItemState::Taken;
  h.game.items.knives[0].state = ItemState::Taken;
  Direct(GameState::Playing);
  EXPECT_TRUE(Sounding(s().miniBallSound[3]));
  EXPECT_TRUE(Sounding(s().pinSound[34]));
  EXPECT_TRUE(Sounding(s().knifeSound[0]));
  EXPECT_FALSE(h.audio.Find(s().pinSound[34])->looping);
  EXPECT_FALSE(Sounding(s().miniBallSound[0]));
  EXPECT_FALSE(Sounding(s().miniBallSound[4]));
  // The flag drops once the buffer is seen to play, so the ball, still in the Taken state, does
  // not ask again because of it.
  EXPECT_EQ(h.game.sounds.miniBallSoundPending[3], 0);
}

// All three triggers are on at once: a taken ball, a breaking wall and a jump. None may sound in
// any of the five states listed.
TEST_F(SoundDirectorTest, EffectsAreDirectedOnlyInPlay) {
  h.game.items.miniBalls[0].state = ItemState::Taken;
  h.game.walls.wallBreakSoundOn[0] = 1;
  h.game.playerExtras.jumpInProgress = true;
  for (GameState state : {GameState::Title, GameState::StageSelect, GameState::StageIntro, GameState::Goal, GameState::Result}) Direct(state);
  EXPECT_FALSE(Sounding(s().miniBallSound[0]));
  EXPECT_FALSE(Sounding(s().wallBreakSound[0]));
  EXPECT_FALSE(Sounding(s().jumpSound));
}

// One buffer starts only on the third play asked of it, like a device slow to start.
class SlowStartAudio final : public AudioDevice {
 public:
  SlowStartAudio(HeadlessAudio& inner, SoundId slow) : inner_(inner), slow_(slow) {}
  SoundId CreateBuffer(const PcmFormat& f, const std::uint8_t* d, std::size_t b) override {
    return inner_.CreateBuffer(f, d, b);
  }
  SoundId DuplicateBuffer(SoundId s) override { return inner_.DuplicateBuffer(s); }
  void ReleaseBuffer(SoundId s) override { inner_.ReleaseBuffer(s); }
  void Play(SoundId s, bool looping) override {
    // The count goes up only for the slow buffer, since the first test ends the condition for the
    // others. Its first two plays are dropped, and the third and later ones go through.
    if (s != slow_ || ++slowPlaysAsked_ >= 3) inner_.Play(s, looping);
  }
  void Stop(SoundId s) override { inner_.Stop(s); }
  void SetCurrentPosition(SoundId s, std::uint32_t p) override { inner_.SetCurrentPosition(s, p); }
  // The status comes from the inner device, so a dropped play reads as not playing, which is how
  // the director can tell that it has to ask again.
  std::uint32_t GetStatus(SoundId s) override { return inner_.GetStatus(s); }
  void SetGain(SoundId s, float gain) override { inner_.SetGain(s, gain); }
  std::int32_t GetPrimaryVolume() override { return 0; }
  void SetPrimaryVolume(std::int32_t) override {}
  std::int32_t GetPrimaryPan() override { return 0; }
  void SetPrimaryPan(std::int32_t) override {}

 private:
  // Held by reference, so the wrapped device has to outlive this one.
  HeadlessAudio& inner_;
  SoundId slow_;
  int slowPlaysAsked_ = 0;
};

// The first frame of play asks once and is ignored, so the flag stays at 1. Two frames in Goal ask
// nothing. The next frame of play makes the second request, also ignored, and the one after makes
// the third, which starts the buffer and clears the flag.
TEST_F(SoundDirectorTest, PickupStaysPendingUntilItsBufferReportsPlaying) {
  const SoundId sound = s().pinSound[7];
  SlowStartAudio slow(h.audio, sound);
  h.game.platform.audio = &slow;
  h.game.items.pins[7].state = ItemState::Taken;
  Direct(GameState::Playing);
  // From here only the pending flag can bring the sound about, since the item no longer shows that
  // it was taken.
  h.game.items.pins[7].state = ItemState::Absent;  // the burst is over, the slot is empty
  EXPECT_EQ(h.game.sounds.pinSoundPending[7], 1);
  Direct(GameState::Goal, 2);
  EXPECT_EQ(h.game.sounds.pinSoundPending[7], 1);  // kept outside play, not acted on
  Direct(GameState::Playing);
  EXPECT_EQ(h.game.sounds.pinSoundPending[7], 1);
  Direct(GameState::Playing);
  EXPECT_TRUE(Sounding(sound));
  EXPECT_EQ(h.game.sounds.pinSoundPending[7], 0);
  h.audio.FinishPlaying(sound);
  Direct(GameState::Playing, 2);
  EXPECT_FALSE(Sounding(sound));  // one pick-up, one sound
}

// Unlike a jump, a breaking wall asks for its sound in every frame while its flag is on, so two
// frames give two plays. When the flag goes off, the buffer is stopped and rewound.
TEST_F(SoundDirectorTest, WallSoundsPlayWhilePiecesFlyAndRewindAfter) {
  h.game.walls.wallBreakSoundOn[1] = 1;
  h.game.walls.wallBreakSoundOn[4] = 1;
  Direct(GameState::Playing, 2);
  for (int i = 0; i < kWallCount; ++i)
    EXPECT_EQ(Sounding(s().wallBreakSound[i]), i == 1 || i == 4) << i;
  EXPECT_EQ(h.audio.CountCalls(Op::Play, s().wallBreakSound[1]), 2);
  EXPECT_FALSE(h.audio.Find(s().wallBreakSound[1])->looping);

  Advance(s().wallBreakSound[1]);
  // Only wall 1 is switched off, while wall 4 shows that each wall's sound is handled by itself.
  h.game.walls.wallBreakSoundOn[1] = 0;
  Direct(GameState::Playing);
  EXPECT_FALSE(Sounding(s().wallBreakSound[1]));
  EXPECT_EQ(Position(s().wallBreakSound[1]), 0u);
  EXPECT_TRUE(Sounding(s().wallBreakSound[4]));
}

TEST_F(SoundDirectorTest, HoldingPSilencesTheMusicAndReleaseRestartsIt) {
  struct Case {
    GameState state;
    // A pointer to member, so that a row can name its music and the id is looked up in the loaded
    // set inside the loop.
    SoundId SoundSet::*music;
  };
  for (const Case c :
       {Case{GameState::Title, &SoundSet::bgmTitle}, Case{GameState::StageSelect, &SoundSet::bgmStageSelect},
        Case{GameState::Playing, &SoundSet::bgmGame}, Case{GameState::Goal, &SoundSet::bgmResult},
        Case{GameState::Result, &SoundSet::bgmResult}}) {
    SCOPED_TRACE(c.state);
    const SoundId music = s().*c.music;
    Direct(c.state);
    Advance(music);
    h.system.SetKey(Key::P, true);
    // Three frames with the key held: the music has to stay off, not just stop once.
    Direct(c.state, 3);
    EXPECT_TRUE(PlayingMusic().empty());
    EXPECT_EQ(Position(music), 0u);
    h.system.SetKey(Key::P, false);
    Direct(c.state);
    EXPECT_EQ(PlayingMusic(), std::vector<SoundId>{music});
    // The music starts over and does not resume: it was at 500 before the key went down.
    EXPECT_EQ(Position(music), 0u);
  }
}

// The intro lets the stage select music run on but does not start it. Once the key has stopped it,
// releasing the key changes nothing until play starts its own music.
TEST_F(SoundDirectorTest, PDuringTheIntroSilencesItUntilPlayBegins) {
  Direct(GameState::StageSelect);
  h.system.SetKey(Key::P, true);
  Direct(GameState::StageIntro);
  h.system.SetKey(Key::P, false);
  Direct(GameState::StageIntro, 3);
  EXPECT_TRUE(PlayingMusic().empty());
  Direct(GameState::Playing);
  EXPECT_EQ(PlayingMusic(), std::vector<SoundId>{s().bgmGame});
}
}  // namespace
