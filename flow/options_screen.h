#pragma once
#include "game/game.h"

// The options screen: a panel over the title or the pause panel. Up and
// Down pick an entry, Left and Right change it or turn the page, Enter
// rebinds a control, Escape (or the pad's B) leaves and stores in the
// settings file the lines of what changed. Every change takes effect at once,
// the display's when the screen is left.
void OpenOptions(Game& game);
void StepOptions(Game& game);
void DrawOptions(const Game& game);
// Escape on the screen: stops waiting for a binding, or leaves.
void EscapeOptions(Game& game);
// Whether the screen waits for a key or pad button to bind: then the pad's B
// is a button to bind, not a way out.
bool OptionsWaitForBinding(const Game& game);

// The page's entries, the page's name not counted.
int OptionsEntryCount(OptionsPage page);
// Binds the game button to the one key named; a button that had it gets the
// button's old keys instead. False when the name is taken by nothing else.
bool BindButtonKey(Settings& settings, Button button, const std::string& name, Button& swappedWith);
// The same for a pad control (one PadControlBit) on a pad-bindable button.
bool BindButtonPad(Settings& settings, Button button, std::uint32_t control, Button& swappedWith);
