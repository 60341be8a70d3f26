#include "game/Art/EnemyArt.h"

#include "game/Art/Palette.h"

#include "engine/Math/Color.h"
#include "engine/Render/TextureAtlas.h"

namespace gv {

namespace {

using namespace gamePalette;

// The atlas's palette, the few colours these pictures use.

// A squat dome on a striped plate: reads as "fixed, dangerous" next to the walking enemies.
Canvas SentryBase() {
    Canvas c(32, 20);
    c.FillRect(2, 14, 28, 6, kSteel);
    c.HazardStripes(2, 16, 28, 4, 4);
    c.FillEllipse(16, 12, 10, 8, kEnemy);
    c.FillEllipse(16, 14, 6, 3, kEnemyDark);
    c.Stylize(kOutline);
    return c;
}

// The barrel points up the picture (the gun part's up axis), with its pivot at the hinge.
Canvas SentryGun() {
    Canvas c(12, 30);
    c.FillRoundedRect(1, 18, 10, 12, 3, kEnemyDark);
    c.FillRect(3, 1, 6, 20, kSteelLight);
    c.FillRect(2, 0, 8, 4, kSteel);
    c.FillCircle(6, 24, 2.5f, kRed);
    c.Stylize(kOutline);
    return c;
}

// Slung under the gunship: a short horizontal barrel looking forward (+x).
Canvas GunPod() {
    Canvas c(20, 10);
    c.FillRoundedRect(0, 1, 10, 8, 3, kEnemyDark);
    c.FillRect(8, 3, 12, 4, kSteelLight);
    c.Stylize(kOutline);
    return c;
}

}  // namespace

void AddEnemyArt(TextureAtlas& atlas) {
    atlas.Add("enemy/sentry", SentryBase(), {0.5f, 0.0f});
    atlas.Add("enemy/sentry_gun", SentryGun(), {0.5f, 0.2f});
    atlas.Add("enemy/gunpod", GunPod(), {0.25f, 0.5f});
    // Their brushes show the enemy in the map editor and level pictures.
    atlas.Alias("tile/gunship", "enemy/drone");
    atlas.Alias("tile/sentry", "enemy/sentry");
}

}  // namespace gv
