/*
 * Converts gamepad controls to bit masks and masks to words. PadControlsDown reads a pad into a
 * mask, ParsePadControls and PadControlsText convert between masks and settings text, and
 * FormatPadControls writes the short form for the screen. A control's number selects both its bit
 * and its entry in the shared name table, so the order of that table must match the control
 * numbers.
 */
#include "flow/pad_controls.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "flow/input.h"

namespace {

constexpr const char* kNames[kPadControlCount] = {
    "A",         "B",          "X",           "Y",          "Back",
    "Guide",     "Start",      "Left Stick",  "Right Stick", "Left Shoulder",
    "Right Shoulder", "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right",
    "Left Trigger", "Right Trigger"};

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::uint32_t PadControlsDown(const PadState& pad) {
  // Keeps only the bits below the left trigger, so the trigger bits come from the axes alone. An
  // axis exactly at the threshold does not count as down.
  std::uint32_t down = pad.buttons & (PadControlBit(kPadLeftTrigger) - 1);
  if (pad.Axis(PadAxis::TriggerLeft) > kTriggerThreshold) down |= PadControlBit(kPadLeftTrigger);
  if (pad.Axis(PadAxis::TriggerRight) > kTriggerThreshold) down |= PadControlBit(kPadRightTrigger);
  return down;
}

const char* PadControlName(int control) {
  if (control < 0 || control >= kPadControlCount) return nullptr;
  return kNames[control];
}

bool PadControlBindable(int control) {
  switch (static_cast<PadButton>(control)) {
    case PadButton::Back:
    case PadButton::Guide:
    case PadButton::Start:
    case PadButton::DpadUp:
    case PadButton::DpadDown:
    case PadButton::DpadLeft:
    case PadButton::DpadRight: return false;
    default: return control >= 0 && control < kPadControlCount;
  }
}

bool ParsePadControls(const std::string& text, std::uint32_t& mask) {
  const std::string all = Trimmed(text);
  if (all.empty() || Lower(all) == "none") {
    mask = 0;
    return true;
  }
  std::uint32_t found = 0;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing comma yields a last, empty name, which matches
  // nothing and fails the parse. For "A, X" end is 1 and then 4, and start 5 ends the loop.
  while (start <= all.size()) {
    std::size_t end = all.find(',', start);
    if (end == std::string::npos) end = all.size();
    const std::string name = Lower(Trimmed(all.substr(start, end - start)));
    int control = 0;
    while (control < kPadControlCount && Lower(kNames[control]) != name) ++control;
    // An unmatched name leaves control at kPadControlCount, which is refused here as well. The
    // caller's mask is not yet written, so a failed parse leaves it as it was.
    if (!PadControlBindable(control)) return false;
    found |= PadControlBit(control);
    start = end + 1;
  }
  mask = found;
  return true;
}

std::string PadControlsText(std::uint32_t mask) {
  std::string text;
  for (int control = 0; control < kPadControlCount; ++control) {
    if ((mask & PadControlBit(control)) == 0) continue;
    if (!text.empty()) text += ", ";
    text += kNames[control];
  }
  return text.empty() ? "none" : text;
}

void FormatPadControls(std::uint32_t mask, char* out, std::size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  int shown = 0;
  // Steps 0 and 1 give the right and left trigger, and step 2 onwards gives controls 0, 1 and so
  // on. The walk stops after two names and drops the rest.
  for (int at = 0; at < kPadControlCount && shown < 2; ++at) {
    // The triggers first: "RT or X".
    const int control = at < 2 ? kPadRightTrigger - at : at - 2;
    if ((mask & PadControlBit(control)) == 0) continue;
    const char* name = control == kPadRightTrigger  ? "RT"
                       : control == kPadLeftTrigger ? "LT"
                                                    : kNames[control];
    const std::size_t used = std::strlen(out);
    // A name that does not fit is cut, and the text still ends in a terminator, so the next strlen
    // stays inside the buffer.
    std::snprintf(out + used, size - used, "%s%s", shown == 0 ? "" : " or ", name);
    ++shown;
  }
  if (shown == 0) std::snprintf(out, size, "none");
}
