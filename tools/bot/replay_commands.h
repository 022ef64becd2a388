#pragma once

namespace bot {
// `--replay FILE` re-simulates a replay and prints the bot's result line:
// exit 0 when it reproduces the time and score the file holds, 1 when not,
// 2 when the file is refused. `N --record FILE` rides stage N and keeps the
// run as a replay: exit as for a plain ride, 1 also when it cannot be written.
// Any other command line: -1, for the plain ride to handle.
int RunReplayCommand(int argc, char** argv);
}  // namespace bot
