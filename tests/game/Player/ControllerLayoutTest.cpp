// The probe layout taken from the character's box, and boxes too small for it refused on load.

#include <gtest/gtest.h>

#include <string>

#include "PlayerWorld.h"
#include "engine/Core/LoadError.h"
#include "engine/Core/ObjectTemplate.h"

namespace playertest {
namespace {

using ControllerLayout = PlayerWorld;

TEST_F(ControllerLayout, ShippedBoxSpreadsRaysAQuarterCellApart) {
    Tarn::Player* player = gv::Instantiate("Player", nullptr, gv::Vec3(0, 0, 0))->GetComponent<Tarn::Player>();
    const Controller2D& c = *player->controller();
    // 0.7 x 1.4 inset by 0.015 a side: 0.67 / 0.25 = 2.68 and 1.37 / 0.25 = 5.48.
    EXPECT_EQ(c.verticalRayCount(), 3);
    EXPECT_EQ(c.horizontalRayCount(), 5);
    // Rays sit on both edges, so n rays leave n - 1 gaps: 0.67 / 2 = 0.335 across the width and
    // 1.37 / 4 = 0.3425 up the height.
    EXPECT_NEAR(c.verticalRaySpacing(), 0.67f / 2, 1e-5f);
    EXPECT_NEAR(c.horizontalRaySpacing(), 1.37f / 4, 1e-5f);
}

TEST(ControllerRayCount, RoundsToNearestWithHalvesToEven) {
    struct Case {
        float insetLength;
        int rays;
    };
    // 0.625 / 0.25 is exactly 2.5 and goes to 2, while 0.875 / 0.25 is exactly 3.5 and goes to 4;
    // rounding halves up would give 3 for the first. 0.37 gives 1, so the count itself is not
    // raised to a minimum of two.
    for (Case c : {Case{0.625f, 2}, Case{0.875f, 4}, Case{0.5f, 2}, Case{0.37f, 1}, Case{1.37f, 5}}) {
        EXPECT_EQ(Controller2D::RayCountFor(c.insetLength), c.rays) << c.insetLength;
    }
}

TEST_F(ControllerLayout, BoxTooSmallForTwoRaysASideIsALoadError) {
    // The template is built in memory. Its path is only a label, which the error message has to
    // repeat.
    auto characterWithBox = [](float width, float height) {
        nlohmann::json root = {
            {"name", "Tiny"},
            {"components",
             {{{"type", "Rigidbody2D"}},
              {{"type", "BoxCollider2D"}, {"fields", {{"size", {width, height}}}}},
              {{"type", "Controller2D"}, {"fields", {{"collisionMask", {"Ground"}}}}}}}};
        return gv::ObjectTemplate("Tiny", "templates/Tiny.json", root);
    };
    struct Case {
        float width;
        float height;
        bool refused;
    };
    // After the inset, 0.3 leaves 0.27 and 0.4 leaves 0.37, one ray each, while 0.42 leaves 0.39 /
    // 0.25 = 1.56, which rounds to two. The accepted case stays last, because its "Tiny" remains
    // in the world and would be found by the check after a refusal.
    for (Case c : {Case{0.3f, 1.4f, true}, Case{0.7f, 0.4f, true}, Case{0.42f, 0.42f, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        gv::ObjectTemplate tiny = characterWithBox(c.width, c.height);
        if (!c.refused) {
            EXPECT_NO_THROW(gv::Instantiate(tiny));
            continue;
        }
        try {
            gv::Instantiate(tiny);
            ADD_FAILURE() << "accepted";
        } catch (const gv::LoadError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("templates/Tiny.json"), std::string::npos) << message;
            EXPECT_NE(message.find("Controller2D"), std::string::npos) << message;
            EXPECT_NE(message.find("too small"), std::string::npos) << message;
        }
        // Runs a frame so that removals put off until its end are done before the search.
        world.Frame(0.02f);
        EXPECT_EQ(world.FindObjectByName("Tiny"), nullptr) << "nothing of a refused character is left";
    }
}

}  // namespace
}  // namespace playertest
