#pragma once
#include <string>

// A text .x mesh of `triangles` triangles side by side, triangle f starting
// at x = f, and a list of `materials` materials where face f takes material
// f % materials and material m the colour m % colours: materials that differ
// only in their place in the list, as a hostile or careless exporter writes.
std::string ManyMaterialsMeshX(int triangles, int materials, int colours);

// The red channel of colour c of that many colours: distinct for each c.
float ManyMaterialsRed(int colour, int colours);
