#pragma once
#include <cstdint>

#include "game/game.h"

// How long a split time stays on screen once its point is passed: two seconds.
constexpr std::int32_t kSplitNoticeSteps = 125;

// On the way into a stage's intro: the stage's split points are read, the
// run's times cleared and the record run, when there is one, ridden through
// to learn its time at each point.
void StartRunSplits(Game& game);
// Each run update, after the ride and the race clock: the next split point,
// when the ball crossed it on its way from `from`, is timed and shown.
void TimeRunSplits(Game& game, const Vec3& from);
// At the goal, with the run's time: the last segment counts too.
void FinishRunSplits(Game& game, std::int32_t hundredths);
// Keeps the best segments beside the records when they improved.
void KeepBestSegments(Game& game);

// The record run's times at the gates: its ride taken again from its buttons.
SplitTimes TimeRecordRun(const Replay& replay, const SplitGateSet& gates, GhostRider& rider,
                         const ItemSet& items, const WallSet& walls, BallWorld world);
