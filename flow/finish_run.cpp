#include "flow/finish_run.h"

#include "flow/race_clock.h"
#include "flow/record_difference.h"
#include "flow/run_replay.h"
#include "flow/split_times.h"
#include "flow/screen_draw.h"
#include "records/records_location.h"
#include "records/score_file.h"

namespace {
constexpr std::int32_t kMiniBallPoints = 50;
constexpr std::int32_t kPinPoints = 200;
constexpr std::int32_t kKnifePoints = 500;
// The bonus counts down from a par time that grows by 50 s a stage, two
// points for each hundredth under it.
constexpr std::int64_t kParHundredthsPerStage = 5000;
constexpr std::int64_t kBonusPerHundredth = 2;

void FormatResultTexts(Game& game) {
  ScreenState& screen = game.screen;
  RunResults& results = screen.results;
  const ItemSet& items = game.items;
  FormatNumber(results.runScoreText, results.runScore);
  FormatNumber(results.timeBonusText, results.timeBonus);
  FormatNumber(screen.miniBallsText, items.miniBallsTaken);
  FormatNumber(results.miniBallPointsText, results.miniBallPoints);
  FormatNumber(screen.pinsText, items.pinsTaken);
  FormatNumber(results.pinPointsText, results.pinPoints);
  FormatNumber(screen.knivesText, items.knivesTaken);
  FormatNumber(results.knifePointsText, results.knifePoints);
}

// A stored time of 0 or below is no record at all (no score file yet, or a
// hand edit), so any finished run sets the first one.
bool BeatsFastestTime(std::int32_t hundredths, std::int32_t stored) {
  return stored <= 0 || hundredths < stored;
}

void UpdateRecords(Game& game, int stage, std::int32_t hundredths) {
  ScoreTable& scores = game.scores;
  NewRecordFlags& flags = game.screen.newRecord[stage];
  if (BeatsFastestTime(hundredths, scores.fastestTime[stage])) {
    scores.fastestTime[stage] = hundredths;
    flags.newFastestTime = true;
  }
  if (game.screen.results.runScore > scores.highScore[stage]) {
    scores.highScore[stage] = game.screen.results.runScore;
    flags.newHighScore = true;
  }
}
}  // namespace

std::int32_t TimeBonus(int stage, std::int32_t hundredths) {
  const std::int64_t par = static_cast<std::int64_t>(stage + 1) * kParHundredthsPerStage;
  const std::int64_t bonus = kBonusPerHundredth * (par - hundredths);
  return bonus <= 0 ? 0 : static_cast<std::int32_t>(bonus);
}

void FinishRun(Game& game) {
  const int stage = game.scenery.selectedStage;
  const RaceClock& clock = game.clock;
  const std::int32_t hundredths = RaceHundredths(clock);
  RunResults& results = game.screen.results;
  results.timeBonus = TimeBonus(stage, hundredths);
  results.miniBallPoints = game.items.miniBallsTaken * kMiniBallPoints;
  results.pinPoints = game.items.pinsTaken * kPinPoints;
  results.knifePoints = game.items.knivesTaken * kKnifePoints;
  results.runScore =
      results.timeBonus + results.miniBallPoints + results.pinPoints + results.knifePoints;
  FormatResultTexts(game);
  game.screen.goalBannerPhase = BannerPhase::Gone;
  game.screen.darkenPhase = DarkenPhase::Darkening;
  const ReplayState& replay = game.replay;
  SetRecordDifference(results.recordDifference, replay.recordRunLoaded && !replay.watching,
                      hundredths, replay.recordRun.hundredths);
  // Watching a record run changes no record.
  if (replay.watching) return;
  FinishRunSplits(game, hundredths);
  const bool fastest = BeatsFastestTime(hundredths, game.scores.fastestTime[stage]);
  UpdateRecords(game, stage, hundredths);
  // A folder that cannot be written keeps the records in memory only. The
  // save merges in what other games saved meanwhile.
  const Replay* recordRun = fastest ? FinishedRecordRun(game, hundredths, results.runScore) : nullptr;
  SaveRecords(game.scores, game.recordsLocation, recordRun, game.System().CalendarSeconds());
  // The save took in what another game saved meanwhile; a record it beat is
  // not this run's to show.
  NewRecordFlags& flags = game.screen.newRecord[stage];
  flags.newFastestTime = flags.newFastestTime && game.scores.fastestTime[stage] == hundredths;
  flags.newHighScore = flags.newHighScore && game.scores.highScore[stage] == results.runScore;
  KeepBestSegments(game);
}
