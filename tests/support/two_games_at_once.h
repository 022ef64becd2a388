#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Two games in processes of their own: each runs `before` (read what it
// starts from), then both wait at one gate and, let go together, run `save`.
// Each must end with save's true.
inline void RunTwoGamesAtOnce(const std::function<void(int game)>& before,
                              const std::function<bool(int game)>& save) {
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  pid_t games[2] = {};
  for (int game = 0; game < 2; ++game) {
    games[game] = fork();
    if (games[game] != 0) continue;
    close(gate[1]);
    before(game);
    char go = 0;
    (void)!read(gate[0], &go, 1);  // both wait here until the gate closes
    _exit(save(game) ? 0 : 1);
  }
  close(gate[0]);
  close(gate[1]);  // let both go at once
  for (pid_t game : games) {
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}
