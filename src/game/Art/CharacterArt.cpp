/*
 * Paints the character's heads, torsos, arms, legs and one tail as small pictures and stores them
 * in the atlas under per-look names. Paint walks the list of looks and hands each name to one
 * painter per part, which picks shapes and colours by comparing that name. Shapes are layered back
 * to front, so the order of the drawing calls decides what stays visible, and each painter ends
 * with Stylize on the finished picture. The name "dino" is not tested when heads, torsos and limb
 * colours are chosen: it is the fallback there, so an unlisted name would take those branches too.
 * The painters share nothing but constants and small helpers.
 */
#include "game/Art/CharacterArt.h"

#include "game/Art/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gv {

namespace {

// The game's palette (the same values as the rest of the art), with the few tones a character needs
// on top: skin shades, cloth and hair.
namespace palette {
using namespace ::gv::gamePalette;
// Serves both as the skin of the darker looks and as the base of the mouth colour, so changing it
// also shifts the mouths drawn on light faces.
constexpr Color kSkinDark = Color::FromHex(0x9A6440);
constexpr Color kLeather = Color::FromHex(0x2B2E36);
constexpr Color kDenim = Color::FromHex(0x3E5A7A);
constexpr Color kKhaki = Color::FromHex(0x7D7A52);
constexpr Color kCloth = Color::FromHex(0xE6E8EC);
constexpr Color kNight = Color::FromHex(0x181A20);
constexpr Color kHairDark = Color::FromHex(0x2E1E14);
}  // namespace palette

// Head pictures face right; the head disc sits low in its square so hats and hair fit above it.
constexpr float kHeadX = 32.0f;
// With the radius of 21 the disc spans y 17 to 59 of the 64 pixel square, leaving 17 rows above
// for hats and 5 below.
constexpr float kHeadY = 38.0f;
constexpr float kHeadRadius = 21.0f;
constexpr float kEyeY = 37.0f;
// Both eyes lie right of the disc's centre at 32, which is what turns the face to the right; the
// near eye is the one closer to the front.
constexpr float kNearEyeX = 44.0f;
constexpr float kFarEyeX = 34.0f;

// Scales brightness and keeps alpha. Factors below 1 darken and factors above 1 lighten, with each
// channel capped at 1: 0.5 at a factor of 2.4 would be 1.2 and becomes 1. Negative factors are not
// clamped.
Color Shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

// Looks whose face sits lower pass their own y, so the eyes move with it; the x positions are
// fixed, so a face shape must cover x 31 to 47 at the default radius.
void Eyes(Canvas& c, float radius = 2.8f, float y = kEyeY) {
    for (float x : {kFarEyeX, kNearEyeX}) {
        c.FillCircle(x, y, radius, palette::kOutline);
        // The glint scales with the eye, about 1 pixel for the default 2.8, and sits up and to the
        // right of the pupil.
        c.FillCircle(x + 0.8f, y - 0.9f, radius * 0.35f, Color::White());
    }
}

// The front end is one pixel higher, which gives a slight smile. The colour does not follow the
// face's own skin tone.
void Mouth(Canvas& c, float y = 48.0f) { c.Line({37, y}, {45, y - 1}, 1.4f, Shade(palette::kSkinDark, 0.7f)); }

// A bare head: skin disc, an ear towards the back, eyes and mouth.
void BareHead(Canvas& c, Color skin) {
    // The disc must come first because the ear, eyes and mouth all lie on it. Callers add hats and
    // masks afterwards, and paint anything that belongs behind the head before this call.
    c.FillCircle(kHeadX, kHeadY, kHeadRadius, skin);
    c.FillCircle(24, 40, 4, Shade(skin, 0.85f));
    Eyes(c);
    Mouth(c);
}

// Returns a finished square picture for one look. The branches reuse the shared head position and
// eye columns, so moving those constants means checking the hats, hoods and masks whose
// coordinates are literal.
Canvas Head(std::string_view look) {
    using namespace palette;
    Canvas c(CharacterArt::kHeadPixels, CharacterArt::kHeadPixels);
    if (look == "punk") {
        BareHead(c, kSkin);
        // Shaved sides, a tall green crest of spikes swept back.
        c.FillEllipse(28, 25, 15, 6, Shade(kSkin, 0.72f));
        // Tip heights run 9, 7, 5, 3, 5, so the fourth spike is the tallest. Each tip lies 6
        // pixels left of its spike's middle, beyond the base's left corner, which makes the crest
        // lean back.
        for (int i = 0; i < 5; ++i) {
            const float x = 16.0f + 6.0f * static_cast<float>(i);
            c.FillTriangle({x - 4, 24}, {x + 4, 22}, {x - 6, 3.0f + 2.0f * static_cast<float>(std::abs(i - 3))}, kGreen);
        }
        // Covers the spikes' bases, which end at y 22 to 24, and joins them into one crest.
        c.FillRect(14, 19, 28, 5, kGreenDark);
        c.FillCircle(24, 45, 1.6f, kGold);  // earring
    } else if (look == "red") {
        // Red hood up, the face peeking out to the right, a pompom on top.
        c.FillCircle(kHeadX, kHeadY - 1, kHeadRadius + 2, kRed);
        // The face goes over the hood and is shifted 7 pixels forward, so more red shows at the
        // back than at the front.
        c.FillEllipse(39, 41, 13, 13, kSkin);
        c.FillCircle(20, 16, 5, kCloth);
        c.FillRect(40, 50, 2, 12, kCloth);  // hood string
        // Eyes and mouth are lowered from their defaults to suit the face ellipse centred at y 41.
        Eyes(c, 2.8f, 39);
        Mouth(c, 49);
    } else if (look == "shaman") {
        BareHead(c, kSkinDark);
        // Feathers fanned out behind a carved wooden mask.
        const Color feathers[] = {kRed, kGold, kGreen, kGold, kRed};
        // The feather centres lie at y 18, 15, 12, 15 and 18, so the middle one stands highest and
        // the row forms an arch.
        for (int i = 0; i < 5; ++i) {
            const float x = 10.0f + 7.0f * static_cast<float>(i);
            c.FillEllipse(x, 12.0f + 3.0f * static_cast<float>(std::abs(i - 2)), 3.5f, 10, feathers[i]);
            c.Line({x, 6}, {x, 22}, 1.0f, Shade(feathers[i], 0.6f));
        }
        c.FillRect(12, 20, 34, 5, kWoodDark);
        // The mask spans x 30 to 52 and y 24 to 54, which hides the eyes and mouth BareHead drew.
        // The slots below replace them and must therefore come later.
        c.FillRoundedRect(30, 24, 22, 30, 7, kWood);
        c.FillRect(33, 30, 16, 2, kCloth);
        c.FillRect(33, 46, 16, 2, kCloth);
        c.FillEllipse(36, 38, 3, 2.5f, kOutline);
        c.FillEllipse(46, 38, 3, 2.5f, kOutline);
        c.FillRect(38, 42, 6, 3, kRed);
    } else if (look == "sheriff") {
        BareHead(c, kSkin);
        // Wide-brimmed hat with a band, and a thick moustache.
        c.FillRoundedRect(17, 6, 30, 18, 6, kWood);
        c.FillRect(17, 17, 30, 4, kWoodDark);
        // The brim reaches from x 2 to 62, close to the full width of the picture, so there is
        // little room to widen it.
        c.FillEllipse(32, 23, 30, 4.5f, kWood);
        c.FillEllipse(32, 23, 30, 1.5f, kWoodDark);
        c.FillEllipse(42, 45, 8, 2.8f, kHairDark);
    } else if (look == "rasta") {
        // Dreadlocks down the back under a big striped cap.
        for (int i = 0; i < 5; ++i) {
            // The locks are painted before the head so that the disc hides their inner parts and
            // only the ends at the back hang free.
            const float x = 12.0f + 4.5f * static_cast<float>(i);
            c.Line({x + 4, 28}, {x, 58.0f - static_cast<float>(i)}, 3.6f, kHairDark);
        }
        BareHead(c, kSkinDark);
        // Three ellipses, each smaller and higher, leave stripes at the lower edge: green ends at
        // y 33, gold at 28 and red at 22. Reversing the order would bury the smaller ones. The
        // green edge stops just above the eyes, whose tops are near y 34.
        c.FillEllipse(29, 21, 23, 12, kGreen);
        c.FillEllipse(29, 19, 21, 9, kGold);
        c.FillEllipse(29, 16, 17, 6, kRed);
        c.FillEllipse(42, 44, 6, 2, kHairDark);  // beard line
    } else if (look == "stalker") {
        // Khaki hood, a gas mask with round goggles and a filter at the chin.
        c.FillCircle(kHeadX, kHeadY - 1, kHeadRadius + 2, kKhaki);
        c.FillEllipse(18, 30, 8, 14, Shade(kKhaki, 0.75f));
        c.FillRoundedRect(28, 28, 25, 26, 9, kSteel);
        // Moving the near goggle one pixel forward leaves a gap: the rims span x 29 to 39 and 40
        // to 50, whereas at the usual 44 they would touch.
        for (float x : {kFarEyeX, kNearEyeX + 1}) {
            c.FillCircle(x, kEyeY, 5, kOutline);
            c.FillCircle(x, kEyeY, 3.6f, Shade(kCyan, 0.55f));
            c.FillCircle(x + 1, kEyeY - 1, 1.2f, kLampCore);
        }
        c.FillCircle(50, 50, 6, kSteelLight);
        c.FillCircle(50, 50, 3, Shade(kSteel, 0.7f));
    } else if (look == "girl") {
        // Copper hair with a high ponytail and a violet bow; big lashed eyes.
        c.FillEllipse(14, 30, 9, 17, kCopper);
        c.FillCircle(kHeadX - 1, kHeadY - 2, kHeadRadius + 1, kCopper);
        c.FillEllipse(39, 42, 14, 14, kSkin);
        c.FillTriangle({28, 26}, {54, 34}, {52, 22}, kCopper);  // fringe
        c.FillTriangle({16, 14}, {24, 18}, {14, 24}, kViolet);
        c.FillTriangle({16, 14}, {8, 10}, {10, 22}, kViolet);
        c.FillCircle(15, 17, 2.5f, kVioletDark);
        // These eyes are taller than the shared ones and sit 3 pixels lower, so they are drawn
        // here instead of through Eyes. Each lash starts at y 36, right at the top of its eye, and
        // rises to the front.
        for (float x : {kFarEyeX + 1, kNearEyeX}) {
            c.FillEllipse(x, kEyeY + 3, 2.8f, 3.6f, kOutline);
            c.FillCircle(x + 0.8f, kEyeY + 1.8f, 1.1f, Color::White());
            c.Line({x, kEyeY - 1}, {x + 4, kEyeY - 3}, 1.2f, kOutline);
        }
        // Half transparent, so the skin shows through and the spot reads as a blush.
        c.FillCircle(47, 46, 2.4f, kRed.WithAlpha(0.5f));
        Mouth(c, 50);
    } else if (look == "racer") {
        // A full red helmet with a white stripe over the crown and a dark visor.
        c.FillCircle(kHeadX, kHeadY - 2, kHeadRadius + 3, kRed);
        // The stripe is centred on x = y / 2 + 8, for example x 24 to 28 at y 36. The alpha test
        // keeps it on the helmet already painted and off the empty corners. It recolours whatever
        // is there, so it has to run before the visor and chin piece, which it would otherwise
        // cross.
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (c.Get(x, y).a > 0.5f && std::abs(static_cast<float>(x) - 0.5f * static_cast<float>(y) - 8.0f) < 3.0f)
                    c.Set(x, y, kCloth);
        c.FillRoundedRect(30, 28, 26, 15, 6, kOutline);
        c.FillRoundedRect(32, 30, 22, 11, 5, Shade(kCyan, 0.45f));
        c.Line({36, 32}, {50, 32}, 1.6f, kCyan);
        c.FillRect(28, 49, 22, 6, kEnemyDark);
    } else if (look == "ninja") {
        // Black hood and mask, only the eyes showing, a red band with its tails flying back.
        c.FillCircle(kHeadX, kHeadY - 1, kHeadRadius + 2, kNight);
        // The slot covers y 32 to 42, enough for eyes of radius 2.6 centred at 37. Moving the eyes
        // needs the slot moved with them.
        c.FillRoundedRect(30, 32, 24, 10, 4, kSkin);
        Eyes(c, 2.6f, kEyeY);
        c.FillRect(10, 24, 46, 5, kRed);
        c.FillTriangle({12, 25}, {0, 20}, {2, 30}, kRed);
        c.FillTriangle({12, 28}, {1, 34}, {6, 37}, Shade(kRed, 0.75f));
    } else {  // dino
        // A green dino head with a long snout, teeth, and spikes down the back of the skull.
        for (int i = 0; i < 4; ++i) {
            // The spikes start 8 pixels apart and each is 8 tall, so they form an unbroken row.
            // The skull follows and overlaps them.
            const float y = 16.0f + 8.0f * static_cast<float>(i);
            c.FillTriangle({14, y}, {14, y + 8}, {4.0f + static_cast<float>(i), y + 3}, kGreenDark);
        }
        c.FillCircle(27, 34, 19, kGreen);
        c.FillRoundedRect(28, 30, 32, 22, 9, kGreen);
        c.FillRect(30, 46, 28, 3, kGreenDark);
        for (int i = 0; i < 5; ++i) {
            // Teeth are 4 pixels wide at a step of 5, leaving a gap of one. The last ends at x 58,
            // exactly where the dark jaw line ends.
            const float x = 34.0f + 5.0f * static_cast<float>(i);
            c.FillTriangle({x, 45}, {x + 4, 45}, {x + 2, 49}, kCloth);
        }
        c.FillCircle(36, 28, 5, kCloth);
        c.FillCircle(37.5f, 28, 2.6f, kOutline);
        c.FillCircle(55, 35, 1.5f, kGreenDark);
        c.FillEllipse(24, 44, 6, 4, Shade(kGreen, 1.25f));
    }
    // Comes after all shapes, because anything drawn later would lie over the outline and change
    // the silhouette it was made for.
    c.Stylize(palette::kOutline);
    return c;
}

// Torso pictures: a rounded block for the chest, the front to the right.
Canvas Body(std::string_view look) {
    using namespace palette;
    Canvas c(CharacterArt::kBodyWidthPixels, CharacterArt::kBodyHeightPixels);
    // The common chest block leaves a margin of 3 pixels at the sides and 2 at the top and bottom.
    // It fills the whole chest, so details on it must be drawn after this call and parts behind it
    // before.
    auto torso = [&](Color color) { c.FillRoundedRect(3, 2, 26, 30, 7, color); };
    if (look == "punk") {
        torso(kLeather);
        c.FillRect(20, 4, 6, 26, kRed);  // shirt under the open jacket
        c.FillTriangle({16, 3}, {24, 3}, {20, 14}, Shade(kLeather, 1.5f));
        for (int i = 0; i < 3; ++i) c.FillCircle(8.0f + 4.0f * static_cast<float>(i), 6, 1.2f, kSteelLight);
        c.FillRect(3, 26, 26, 3, Shade(kLeather, 1.6f));
    } else if (look == "red") {
        torso(kRed);
        c.FillRoundedRect(10, 18, 16, 9, 3, Shade(kRed, 0.75f));
        c.Line({22, 4}, {22, 14}, 1.2f, kCloth);
        c.FillRect(3, 28, 26, 4, Shade(kRed, 0.7f));
    } else if (look == "shaman") {
        torso(kWood);
        for (int i = 0; i < 4; ++i) {
            const float x = 4.0f + 6.0f * static_cast<float>(i);
            // Four triangles side by side, 6 pixels wide from x 4 to 28, alternate red and gold
            // and stay within the torso's right edge at 29.
            c.FillTriangle({x, 20}, {x + 6, 20}, {x + 3, 26}, i % 2 ? kGold : kRed);
        }
        // The middle bead hangs 2 pixels lower than the rest, so the necklace sags.
        for (int i = 0; i < 5; ++i) c.FillCircle(10.0f + 3.5f * static_cast<float>(i), 7.0f + (i == 2 ? 2.0f : 0.0f), 1.5f, kCloth);
    } else if (look == "sheriff") {
        torso(kLamp);
        c.FillRoundedRect(3, 2, 10, 30, 5, kWoodDark);
        c.FillRoundedRect(20, 2, 9, 30, 4, kWoodDark);
        // One triangle points up and one down; they overlap between y 12 and 17 to make a
        // six-pointed star from y 10 to 19.
        c.FillTriangle({24, 10}, {28, 17}, {20, 17}, kGold);  // the star
        c.FillTriangle({24, 19}, {20, 12}, {28, 12}, kGold);
        c.FillRect(3, 27, 26, 4, kHairDark);
        c.FillRect(14, 27, 5, 4, kGoldDark);
    } else if (look == "rasta") {
        torso(kRed);
        c.FillRect(3, 12, 26, 8, kGold);
        c.FillRect(3, 20, 26, 12, kGreen);
        c.FillRoundedRect(3, 20, 26, 12, 7, kGreen);
    } else if (look == "stalker") {
        torso(kKhaki);
        c.Line({6, 3}, {26, 26}, 3.0f, kWoodDark);  // strap
        c.FillRect(6, 16, 7, 8, Shade(kKhaki, 0.72f));
        c.FillRect(18, 17, 8, 8, Shade(kKhaki, 0.72f));
        c.FillRect(3, 26, 26, 3, kMoss);
    } else if (look == "girl") {
        // A narrower, shorter block replaces the common torso here, because the skirt below has to
        // flare from it to nearly the full picture width.
        c.FillRoundedRect(6, 2, 21, 22, 6, kViolet);
        c.FillTriangle({16, 18}, {1, 33}, {31, 33}, kVioletDark);  // skirt
        // The belt follows the skirt so that it covers the seam between skirt and top.
        c.FillRect(5, 21, 23, 3, kCloth);
        c.FillTriangle({13, 2}, {21, 2}, {17, 8}, kCloth);
    } else if (look == "racer") {
        torso(kCloth);
        c.FillRect(17, 2, 6, 30, kRed);
        c.FillRect(3, 14, 26, 4, kRed);
        c.FillRoundedRect(6, 20, 9, 8, 2, kLampCore);
        c.FillRect(9, 22, 3, 4, kOutline);  // race number
    } else if (look == "ninja") {
        torso(kNight);
        c.Line({10, 3}, {22, 16}, 2.0f, Shade(kNight, 2.4f));
        c.Line({24, 3}, {18, 12}, 2.0f, Shade(kNight, 2.4f));
        c.FillRect(3, 22, 26, 5, kRed);
        c.FillRect(8, 26, 3, 6, Shade(kRed, 0.7f));
    } else {  // dino
        for (int i = 0; i < 3; ++i) {
            const float y = 6.0f + 8.0f * static_cast<float>(i);
            // The spikes' bases at x 4 lie one pixel inside the torso's left edge at 3, so
            // painting the torso afterwards leaves no gap.
            c.FillTriangle({4, y}, {4, y + 7}, {0, y + 3}, kGreenDark);
        }
        torso(kGreen);
        c.FillRoundedRect(15, 6, 12, 24, 5, Shade(kGold, 0.85f));
        for (int i = 0; i < 3; ++i) c.FillRect(16, 11 + 6 * i, 10, 1, Shade(kGold, 0.6f));
    }
    c.Stylize(palette::kOutline);
    return c;
}

// Filled by position in ArmColors: sleeve, hand, cuff. All three have the same type, so a swapped
// pair compiles and only shows in the picture.
struct LimbColors {
    Color sleeve;
    Color hand;
    Color cuff;
};

// Bare arms are made by giving the sleeve the skin colour, as for the shaman. The last line is the
// fallback for a name that matches nothing above.
LimbColors ArmColors(std::string_view look) {
    using namespace palette;
    if (look == "punk") return {kLeather, kSkin, kSteelLight};
    if (look == "red") return {kRed, kSkin, Shade(kRed, 0.7f)};
    if (look == "shaman") return {kSkinDark, kSkinDark, kGold};
    if (look == "sheriff") return {kLamp, kSkin, kWoodDark};
    if (look == "rasta") return {kGreen, kSkinDark, kGold};
    if (look == "stalker") return {kKhaki, kLeather, kMoss};
    if (look == "girl") return {kViolet, kSkin, kCloth};
    if (look == "racer") return {kCloth, kLeather, kRed};
    if (look == "ninja") return {kNight, kNight, Shade(kNight, 2.4f)};
    return {kGreen, kGreen, kGreenDark};
}

// An arm hangs from the shoulder at the top, the hand a round fist at the bottom.
Canvas Arm(std::string_view look) {
    const LimbColors colors = ArmColors(look);
    Canvas c(CharacterArt::kArmWidthPixels, CharacterArt::kArmHeightPixels);
    // The sleeve ends at y 19, the cuff lies across it at 15 to 18, and the fist starts near 17,
    // so drawing in this order puts the hand on top.
    c.FillRoundedRect(1, 1, 8, 18, 3, colors.sleeve);
    c.FillRect(1, 15, 8, 3, colors.cuff);
    c.FillCircle(5, 21, 3.8f, colors.hand);
    // Tests the name itself, unlike the colour fallback, so only the dino gets a claw. Its tip at
    // y 25.5 just fits the 26 pixel height.
    if (look == "dino") {
        c.FillTriangle({6, 23}, {9, 23}, {8, 25.5f}, palette::kCloth);  // claw
    }
    c.Stylize(palette::kOutline);
    return c;
}

// Also filled by position. What detail colours depends on the branch in Leg: a knee tear for punk,
// a side stripe for racer, wraps for stalker and ninja.
struct LegColors {
    Color trousers;
    Color boot;
    Color detail;
};

LegColors LegColorsOf(std::string_view look) {
    using namespace palette;
    if (look == "punk") return {kDenim, kNight, Shade(kDenim, 1.5f)};
    if (look == "red") return {kEnemyDark, kCloth, kRed};
    if (look == "shaman") return {kSkinDark, kWoodDark, kGold};
    if (look == "sheriff") return {kDenim, kWood, kGold};
    if (look == "rasta") return {kKhaki, kCloth, kRed};
    if (look == "stalker") return {kPipe, kLeather, kPipeLight};
    if (look == "girl") return {kLampCore, kVioletDark, kViolet};
    if (look == "racer") return {kRed, kCloth, kCloth};
    if (look == "ninja") return {kNight, kNight, kSteel};
    return {kGreen, kGreen, kGreenDark};
}

// A leg hangs from the hip, the foot pointing to the front.
Canvas Leg(std::string_view look) {
    using namespace palette;
    const LegColors colors = LegColorsOf(look);
    Canvas c(CharacterArt::kLegWidthPixels, CharacterArt::kLegHeightPixels);
    c.FillRoundedRect(2, 1, 9, 21, 3, colors.trousers);
    if (look == "punk") {
        c.FillRect(4, 9, 4, 2, colors.detail);  // torn knee
    } else if (look == "rasta") {
        // Skin covers the trousers from y 12 down, and the hem drawn next overlaps its top row to
        // hide the join.
        c.FillRect(2, 12, 9, 10, kSkinDark);  // short trousers
        c.FillRect(2, 11, 9, 2, colors.detail);
    } else if (look == "stalker" || look == "ninja") {
        // Gives three wraps, at y 13, 16 and 19, all above the boot that starts at 20.
        for (int y = 13; y < 21; y += 3) c.FillRect(2, y, 9, 1, colors.detail);  // wraps
    } else if (look == "racer") {
        c.FillRect(8, 1, 2, 20, colors.detail);
    } else if (look == "shaman") {
        c.FillRect(2, 1, 9, 8, kWood);  // loincloth
        c.FillRect(2, 16, 9, 2, colors.detail);
    } else if (look == "girl") {
        c.FillRect(2, 1, 9, 4, kVioletDark);
    }
    if (look == "dino") {
        // Footwear is painted after the leg because the trousers run down to y 22 and would
        // otherwise cover its top.
        c.FillRoundedRect(1, 19, 12, 8, 3, colors.boot);
        // Three claws at a step of 2.5 pixels sit at the front of the foot; their tips at y 27.5
        // stay inside the 28 pixel height.
        for (int i = 0; i < 3; ++i) c.FillTriangle({6.0f + 2.5f * static_cast<float>(i), 25}, {8.5f + 2.5f * static_cast<float>(i), 25}, {7.5f + 2.5f * static_cast<float>(i), 27.5f}, kCloth);
    } else {
        c.FillRoundedRect(1, 20, 12, 7, 2, colors.boot);
        c.FillRect(1, 25, 12, 2, Shade(colors.boot, 0.6f));  // sole
        // The spur sits at the left edge, which is the heel, since the foot points right.
        if (look == "sheriff") c.FillCircle(1.5f, 24, 1.5f, kGold);  // spur
    }
    c.Stylize(palette::kOutline);
    return c;
}

// The dino's tail, thick at the hip on the right and pointing back to the left, with spikes on top.
Canvas Tail() {
    using namespace palette;
    Canvas c(CharacterArt::kTailWidthPixels, CharacterArt::kTailHeightPixels);
    for (int i = 0; i < 3; ++i) {
        const float x = 8.0f + 7.0f * static_cast<float>(i);
        c.FillTriangle({x, 11.0f - static_cast<float>(i)}, {x + 6, 10.0f - static_cast<float>(i)}, {x + 2, 3.0f - static_cast<float>(i)}, kGreenDark);
    }
    // Runs from a point at x 1 to an edge 16 pixels tall at x 31, where it meets the hip.
    c.FillTriangle({1, 18}, {31, 6}, {31, 22}, kGreen);
    // The belly stripe shares the tail's lower right corner and is drawn over the green, so it
    // shows along the underside only.
    c.FillTriangle({8, 19}, {31, 16}, {31, 22}, Shade(kGold, 0.85f));
    c.Stylize(palette::kOutline);
    return c;
}

}  // namespace

// Adds four pictures per look, then the single tail outside the loop since no other look has one.
// A new entry in kLooks needs its own branch in Head, Body, ArmColors and LegColorsOf, or it will
// be painted largely as the dino.
void CharacterArt::Paint(TextureAtlas& atlas) {
    for (std::string_view look : kLooks) {
        // For "punk" the prefix is "character/punk/", giving names such as "character/punk/head".
        // Users find the pictures by these strings, so a renamed part has to be renamed there as
        // well.
        const std::string prefix = "character/" + std::string(look) + "/";
        atlas.Add(prefix + "head", Head(look));
        atlas.Add(prefix + "body", Body(look));
        atlas.Add(prefix + "arm", Arm(look));
        atlas.Add(prefix + "leg", Leg(look));
    }
    atlas.Add("character/dino/tail", Tail());
}

}  // namespace gv
