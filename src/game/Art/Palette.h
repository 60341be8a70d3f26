#pragma once
// The one palette all of the game's painted art shares: slate and soot, steel, warm lamps, the two
// set colours (Sprint cyan, Core red), enemy reds and the bright pick-up colours. Each painting file
// adds only the few tones of its own.

#include "engine/Math/Color.h"

namespace gv::gamePalette {

inline constexpr Color kOutline = Color::FromHex(0x0B0D11);
inline constexpr Color kSteel = Color::FromHex(0x5B6474);
inline constexpr Color kSteelLight = Color::FromHex(0x8A94A4);
inline constexpr Color kCopper = Color::FromHex(0xB06A3B);
inline constexpr Color kPipe = Color::FromHex(0x5E6E63);
inline constexpr Color kPipeLight = Color::FromHex(0x8AA08F);
inline constexpr Color kLamp = Color::FromHex(0xFFC46B);
inline constexpr Color kLampCore = Color::FromHex(0xFFF1C8);
inline constexpr Color kCyan = Color::FromHex(0x3FC8E0);
inline constexpr Color kRed = Color::FromHex(0xE0483F);
inline constexpr Color kEnemy = Color::FromHex(0x8E3A3A);
inline constexpr Color kEnemyDark = Color::FromHex(0x5A2628);
inline constexpr Color kGold = Color::FromHex(0xFFD23A);
inline constexpr Color kGoldDark = Color::FromHex(0xB8860B);
inline constexpr Color kGreen = Color::FromHex(0x3FD46A);
inline constexpr Color kGreenDark = Color::FromHex(0x1E7A3C);
inline constexpr Color kViolet = Color::FromHex(0xA45CE8);
inline constexpr Color kVioletDark = Color::FromHex(0x5E2A8E);
inline constexpr Color kWood = Color::FromHex(0x8C6B43);
inline constexpr Color kWoodDark = Color::FromHex(0x5C4428);
inline constexpr Color kMoss = Color::FromHex(0x2F3A33);
inline constexpr Color kSkin = Color::FromHex(0xE8B48A);

}  // namespace gv::gamePalette
