/*
 * Converts settings values: a volume to a gain, and a size text to two numbers.
 */
#include "app/settings.h"

#include <cmath>

float VolumeGain(int volume) {
  if (volume <= 0) return 0.0f;
  if (volume >= kFullVolume) return 1.0f;
  // Each step below full takes off 3 dB: one step gives about 0.71, two about 0.50.
  return std::pow(10.0f, -3.0f * static_cast<float>(kFullVolume - volume) / 20.0f);
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  // At most five digits a side keeps stoi within int. On refusal width and height stay untouched.
  if (x == std::string::npos || x == 0 || x > 5 || text.size() - x - 1 > 5 || text.size() == x + 1 ||
      text.find_first_not_of("0123456789x") != std::string::npos || text.find('x', x + 1) != std::string::npos) {
    return false;
  }
  const int w = std::stoi(text.substr(0, x));
  const int h = std::stoi(text.substr(x + 1));
  if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}
