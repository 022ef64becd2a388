#pragma once
#include <cstdint>

// Text big enough for any 32-bit integer in "%d".
struct NumberText {
  char text[16] = {};
};

struct FallingLeaf {
  std::int32_t timer = 0;
  float x = 0.0f;
  float y = 0.0f;
  float fallSpeed = 0.0f;
  std::int32_t swayIndex = 0;
  std::int32_t bobIndex = 0;
  float scale = 0.0f;
  std::int32_t alpha = 0;
};

// The values are fixed: 1 is never used.
enum class RacePhase : std::int32_t {
  BeforeStart = 0,  // the ball has not crossed the start line
  Running = 2,
  Stopped = 3,  // in the goal box
};

struct RaceClock {
  RacePhase racePhase = RacePhase::BeforeStart;
  std::uint32_t clockStartMs = 0;
  float elapsedMs = 0.0f;
  std::int32_t clockSeconds = 0;
  std::int32_t clockTenths = 0;
  std::int32_t clockHundredths = 0;
};

struct NewRecordFlags {
  bool newFastestTime = false;
  bool newHighScore = false;
};

// The START! and GOAL! banners: waiting for their moment, fading, gone.
// The values are fixed: 1 is never used.
enum class BannerPhase : std::int32_t {
  Waiting = 0,
  Fading = 2,
  Gone = 3,
};

// The veil over the stage once the run is finished. The values are fixed.
enum class DarkenPhase : std::int32_t {
  Clear = 0,
  Darkening = 2,
};

// The goal panel's tally: how many of its rows are shown, one after another;
// with all of them shown it waits for Enter.
enum class TallyPhase : std::int32_t {
  NoRows = 0,
  TimeRow = 1,
  MiniBallRow = 2,
  PinRow = 3,
  KnifeRow = 4,
  ScoreRow = 5,
  AllShown = 6,
};

// How the run's time stands against the record run the ghost rode.
struct RecordDifference {
  bool shown = false;  // only a run that had a record run to race
  std::int32_t sign = 0;  // -1 faster, +1 slower, 0 level
  NumberText seconds;
  char hundredths[3] = {'0', '0', '\0'};
};

struct RunResults {
  std::int32_t timeBonus = 0;
  std::int32_t miniBallPoints = 0;
  std::int32_t pinPoints = 0;
  std::int32_t knifePoints = 0;
  std::int32_t runScore = 0;
  NumberText timeBonusText;
  NumberText miniBallPointsText;
  NumberText pinPointsText;
  NumberText knifePointsText;
  NumberText runScoreText;
  RecordDifference recordDifference;
};

// Everything the screen layer keeps between steps.
struct ScreenState {
  // Title and stage select
  float titleCursorY = 290.0f;
  float arrowBob = 0.0f;
  std::int32_t screenTimer = 0;
  bool titleEnterHeldOver = false;  // the Enter that went back to the title, not yet let go
  std::int32_t newRecordAlpha = 0;
  bool newRecordFalling = false;
  // Fades, banners, veil, panel
  std::int32_t whiteFadeAlpha = 255;
  BannerPhase startBannerPhase = BannerPhase::Waiting;
  std::int32_t startBannerAlpha = 255;
  BannerPhase goalBannerPhase = BannerPhase::Waiting;
  std::int32_t goalBannerAlpha = 255;
  DarkenPhase darkenPhase = DarkenPhase::Clear;
  std::int32_t blackFadeAlpha = 0;
  TallyPhase tallyPhase = TallyPhase::NoRows;
  std::int32_t promptBlink = 0;  // steps since the tally was added up, in blink cycles
  FallingLeaf leaves[3];
  // Texts of the in-play display and the panel
  NumberText miniBallsText;
  NumberText pinsText;
  NumberText knivesText;
  NewRecordFlags newRecord[3];
  RunResults results;
};
