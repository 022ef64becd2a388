/*
 * Names the shared colours in one place, so that a change here reaches the painters that use them.
 * Where a colour has Light and Deep variants, the painters commonly run a gradient from Light at
 * the top to Deep at the bottom.
 */
#pragma once
#include "tools/imagegen/canvas.h"

// The few colours every picture of the game is painted from.
namespace imagegen::palette {

// StandardLook uses this for the outline, and DrawText takes the drop shadow from the outline
// colour too, so a change here alters both.
inline Colour Navy() { return Hex(0x1b1f4b); }
inline Colour NavyDeep() { return Hex(0x0e1130); }
inline Colour Red() { return Hex(0xe0283c); }
inline Colour RedLight() { return Hex(0xff6a5f); }
inline Colour RedDeep() { return Hex(0xa3122a); }
inline Colour Gold() { return Hex(0xffd23f); }
inline Colour GoldLight() { return Hex(0xfff3a8); }
inline Colour Orange() { return Hex(0xf5961b); }
inline Colour Blue() { return Hex(0x2754d6); }
inline Colour BlueLight() { return Hex(0x6a9cff); }
inline Colour BlueDeep() { return Hex(0x1a3590); }
inline Colour White() { return Hex(0xffffff); }
inline Colour Cream() { return Hex(0xfff8e7); }
inline Colour Sky() { return Hex(0xbfe3ff); }
inline Colour Green() { return Hex(0x3daa4a); }
inline Colour GreenLight() { return Hex(0x8fd957); }
inline Colour GreenDeep() { return Hex(0x1f6e31); }
inline Colour Purple() { return Hex(0x7b3fc4); }
inline Colour PurpleLight() { return Hex(0xb58cff); }
inline Colour PurpleDeep() { return Hex(0x4a1f86); }
inline Colour Skin() { return Hex(0xffd2a6); }
inline Colour Brown() { return Hex(0x7a4a21); }

}  // namespace imagegen::palette
