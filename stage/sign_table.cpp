/*
 * Holds the fixed signs of the three stages and hands them out as spans. The tables are constant
 * and live as long as the program, so a caller may keep a span. Within a table the banners come
 * before the arrows, which lets a drawing loop that follows the order change texture once at most
 * after the first.
 */
#include "stage/sign_table.h"

namespace {

constexpr SignImage kBanner = SignImage::StartBanner;
constexpr SignImage kArrow = SignImage::Arrow;

// Corner order turns the image: the first arrow's top edge is level at y = 17, so it stands
// upright, while the second's runs up x = -10, so its top lies towards -x.
constexpr SignRow kStage1Signs[] = {
    {kBanner, {{-53, 15, 59}, {-28, 15, 59}, {-28, 5, 59}, {-53, 5, 59}}},
    {kBanner, {{28, 15, 59}, {53, 15, 59}, {53, 5, 59}, {28, 5, 59}}},
    {kArrow, {{-26, 17, 460}, {-26, 17, 485}, {-26, 2, 485}, {-26, 2, 460}}},
    {kArrow, {{-10, 15, 515}, {-10, 30, 515}, {5, 30, 515}, {5, 15, 515}}},
    {kArrow, {{-457, 30, 475}, {-457, 45, 475}, {-457, 45, 490}, {-457, 30, 490}}},
};

constexpr SignRow kStage2Signs[] = {
    {kBanner, {{-47.5f, 28.5f, 63.4f}, {-32.5f, 28.5f, 63.4f}, {-32.5f, 19, 63.4f},
               {-47.5f, 19, 63.4f}}},
    {kBanner, {{32.5f, 28.5f, 63.4f}, {47.5f, 28.5f, 63.4f}, {47.5f, 19, 63.4f},
               {32.5f, 19, 63.4f}}},
};

// The last two arrows share a plane and a winding, but their top edges are the outer ones, x =
// -415 and x = -361, so they point apart.
constexpr SignRow kStage3Signs[] = {
    {kBanner, {{-12.5f, 20, 60}, {12.5f, 20, 60}, {12.5f, 10, 60}, {-12.5f, 10, 60}}},
    {kArrow, {{-10, 15, 600}, {-10, 30, 600}, {5, 30, 600}, {5, 15, 600}}},
    {kArrow, {{-725, 15, 655}, {-725, 30, 655}, {-725, 30, 670}, {-725, 15, 670}}},
    {kArrow, {{-770, 15, -70}, {-770, 30, -70}, {-785, 30, -70}, {-785, 15, -70}}},
    {kArrow, {{-375, 15, -110}, {-375, 30, -110}, {-375, 30, -125}, {-375, 15, -125}}},
    {kArrow, {{-415, -55, 554}, {-415, -40, 554}, {-400, -40, 554}, {-400, -55, 554}}},
    {kArrow, {{-361, -40, 554}, {-361, -55, 554}, {-376, -55, 554}, {-376, -40, 554}}},
};

}  // namespace

std::span<const SignRow> SignRowsForStage(int stage) {
  switch (stage) {
    case 0: return kStage1Signs;
    case 1: return kStage2Signs;
    case 2: return kStage3Signs;
    default: return {};
  }
}
