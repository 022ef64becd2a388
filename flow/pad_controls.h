#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/pad_bindings.h"
#include "platform/system.h"

// The controls down now, the triggers included.
std::uint32_t PadControlsDown(const PadState& pad);

// "A", "Right Trigger", ...; nullptr for no such control.
const char* PadControlName(int control);
// "X, Right Trigger" -> the mask; "none" or "" -> 0. False when a name is unknown
// or names a control that cannot be bound.
bool ParsePadControls(const std::string& text, std::uint32_t& mask);
// The mask as the settings file writes it: names joined by ", ", or "none".
std::string PadControlsText(std::uint32_t mask);

// The mask for the screen, into a fixed buffer: at most two controls, the
// triggers first as RT and LT, joined by " or "; "none" for no control.
void FormatPadControls(std::uint32_t mask, char* out, std::size_t size);

// The menus keep the D-pad and stick (moving), A and Start (confirming),
// B (backing out) and Back (Escape) on every pad, so no binding can lock the
// player out of them; Start also pauses the ride. Every other control may be
// bound to the ride's buttons, and A and B too, which mean their binding
// while riding.
bool PadControlBindable(int control);
