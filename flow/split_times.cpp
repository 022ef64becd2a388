/*
 * Times a run at the stage's split gates, compares it with the record run and collects the best
 * time for each segment. StartRunSplits has to come first, as it loads the gates and clears the
 * run; TimeRunSplits then checks each update's movement against the next gate, and FinishRunSplits
 * adds the stretch from the last gate to the goal. Everything meets in game.splits, where an
 * improved segment raises bestChanged until KeepBestSegments saves the table.
 */
#include "flow/split_times.h"

#include "flow/player_scene.h"
#include "flow/race_clock.h"
#include "flow/run_world.h"
#include "flow/step_time.h"
#include "platform/math.h"
#include "player/ghost.h"
#include "records/records_location.h"

namespace {

// Farther than a ball travels in one update: the ball was put back at the
// start after a fall, and crossed no gate on the way.
constexpr float kMostTravelPerStep = 30.0f;

// Only the gate at index `passed` is tested, so gates count in order and at most one per update.
// Once all are passed, or when the stage has none, the answer is false.
bool PassesNextGate(const SplitGateSet& gates, const SplitTimes& times, const Vec3& from, const Vec3& to) {
  if (times.passed >= gates.count) return false;
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float dz = to.z - from.z;
  if (dx * dx + dy * dy + dz * dz > kMostTravelPerStep * kMostTravelPerStep) return false;
  return CrossesGate(gates.gates[times.passed], from, to);
}

// A stage whose split points changed starts its best segments over.
void MatchSegmentCount(SegmentTable& best, int stage, std::int32_t segments) {
  if (best.segmentCount[stage] == segments) return;
  best.segmentCount[stage] = segments;
  for (std::int32_t& time : best.best[stage]) time = 0;
}

// Segment i ends at gate i, and the one after the last gate ends at the goal, so 2 gates make 3
// segments. A stored 0 means not ridden yet, which is why times of 0 or less are refused. An equal
// time changes nothing.
void OfferSegment(SplitState& splits, int stage, int segment, std::int32_t hundredths) {
  if (hundredths <= 0 || segment >= kSegmentCapacity) return;
  // A reset here needs no flag of its own: it leaves every segment at 0, so the time on offer is
  // taken below and raises bestChanged.
  MatchSegmentCount(splits.best, stage, splits.gates.count + 1);
  std::int32_t& best = splits.best.best[stage][segment];
  if (best > 0 && best <= hundredths) return;
  best = hundredths;
  splits.bestChanged = true;
}

// Points count from 1 here, and point 0 is the start, at time 0. With gates passed at 1200 and
// 2000, segment 1 is 2000 - 1200 = 800.
std::int32_t TimeAtPoint(const SplitTimes& times, int point) {
  return point <= 0 ? 0 : times.hundredths[point - 1];
}

bool SameRecordRun(const SplitState& splits, const Replay& replay) {
  return splits.recordRunTimed && splits.timedStage == replay.stage && splits.timedSeed == replay.seed &&
         splits.timedFrames == replay.frameCount && splits.timedHundredths == replay.hundredths;
}

// The record run was ridden too: a best-segments file lost, or one from
// before the record run came, learns its segments from it.
void OfferRecordRunSegments(Game& game) {
  SplitState& splits = game.splits;
  const SplitTimes& record = splits.recordRun;
  const int count = splits.gates.count;
  if (count == 0 || record.passed != count) return;
  const int stage = game.scenery.selectedStage;
  for (int point = 0; point < count; ++point) {
    OfferSegment(splits, stage, point, record.hundredths[point] - TimeAtPoint(record, point));
  }
  // The last segment runs to the replay's own finishing time: gates at 1200 and 2000 and a finish
  // at 3100 leave 1100.
  OfferSegment(splits, stage, count, game.replay.recordRun.hundredths - TimeAtPoint(record, count));
}

}  // namespace

// The rider passed in is used up by the ride, so a caller that still needs it must start it again.
SplitTimes TimeRecordRun(const Replay& replay, const SplitGateSet& gates, GhostRider& rider,
                         const ItemSet& items, const WallSet& walls, BallWorld world) {
  SplitTimes times;
  StartGhost(rider, replay, items, walls);
  RaceClock clock;
  std::uint32_t nowMs = 0;
  while (rider.frame < replay.frameCount && times.passed < gates.count &&
         clock.racePhase != RacePhase::Stopped) {
    // Copied before the step, because the gate test needs both ends of the movement.
    const Vec3 from = rider.player.position;
    StepGhost(rider, replay, world);
    // The pose sets the heading the next update steers along, as in play.
    StepPose(rider.player, rider.extras, rider.pose);
    // The clock is fed kStepMs per step from zero instead of real time, so the same ride gives the
    // same times however fast this loop runs.
    nowMs += kStepMs;
    AdvanceRaceClock(clock, rider.player.position, replay.stage, nowMs);
    if (clock.racePhase == RacePhase::Running && PassesNextGate(gates, times, from, rider.player.position)) {
      times.hundredths[times.passed++] = RaceHundredths(clock);
    }
  }
  return times;
}

void StartRunSplits(Game& game) {
  SplitState& splits = game.splits;
  ReadSplitFile(splits.gates, game.scenery.selectedStage);
  splits.run = SplitTimes{};
  splits.notice = SplitNotice{};
  const ReplayState& replay = game.replay;
  if (replay.watching || !replay.recordRunLoaded || !game.ghost.riding) {
    splits.recordRunTimed = false;
    return;
  }
  // The same record run as last time keeps its times, which spares riding it through again on a
  // retry.
  if (SameRecordRun(splits, replay.recordRun)) return;
  // The ghost rides the record run through once, then starts it again for the run.
  splits.recordRun = TimeRecordRun(replay.recordRun, splits.gates, game.ghost, game.items, game.walls,
                                   RunWorld(game));
  StartGhost(game.ghost, replay.recordRun, game.items, game.walls);
  splits.recordRunTimed = true;
  splits.timedStage = replay.recordRun.stage;
  splits.timedSeed = replay.recordRun.seed;
  splits.timedFrames = replay.recordRun.frameCount;
  splits.timedHundredths = replay.recordRun.hundredths;
  OfferRecordRunSegments(game);
}

void TimeRunSplits(Game& game, const Vec3& from) {
  SplitState& splits = game.splits;
  SplitNotice& notice = splits.notice;
  // Counted down ahead of the race clock's test, so a notice still runs out when the clock is not
  // running. A gate crossed below starts it afresh.
  if (notice.stepsLeft > 0 && --notice.stepsLeft == 0) notice.gate = -1;
  if (game.clock.racePhase != RacePhase::Running) return;
  if (!PassesNextGate(splits.gates, splits.run, from, game.player.position)) return;
  const int point = splits.run.passed;
  const std::int32_t hundredths = RaceHundredths(game.clock);
  splits.run.hundredths[point] = hundredths;
  splits.run.passed = point + 1;
  notice.gate = point;
  notice.stepsLeft = kSplitNoticeSteps;
  notice.hundredths = hundredths;
  // The record run's entry is read only if that run got past this point too.
  notice.againstRecord = splits.recordRunTimed && splits.recordRun.passed > point;
  notice.difference = notice.againstRecord ? hundredths - splits.recordRun.hundredths[point] : 0;
  // A watched replay still shows its split times, but adds nothing to the best segments.
  if (game.replay.watching) return;
  OfferSegment(splits, game.scenery.selectedStage, point, hundredths - TimeAtPoint(splits.run, point));
}

void FinishRunSplits(Game& game, std::int32_t hundredths) {
  SplitState& splits = game.splits;
  // A run that missed a point has no last segment to speak of.
  if (game.replay.watching || splits.gates.count == 0 || splits.run.passed != splits.gates.count) return;
  const int last = splits.gates.count;
  OfferSegment(splits, game.scenery.selectedStage, last, hundredths - TimeAtPoint(splits.run, last));
}

void KeepBestSegments(Game& game) {
  if (!game.splits.bestChanged) return;
  game.splits.bestChanged = false;
  SaveBestSegments(game.splits.best, game.recordsLocation);
}
