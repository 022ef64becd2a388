#pragma once

// The smallest mesh the game reads: one triangle, as a text .x file.
inline constexpr char kTriangleMeshX[] = R"(xof 0302txt 0032
Mesh {
 3;
 0.0;0.0;0.0;,
 1.0;0.0;0.0;,
 0.0;1.0;0.0;;
 1;
 3;0,1,2;;
}
)";
