// The camera rig's zoom of the home camera as the leader grows: widened by the value, kept within 60..75.
#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "platform/Harness.h"
#include "platform/camera/VirtualCamera.h"

namespace {

TEST(CameraRig, MainMenuZoomWidensTheHomeCameraWithin60And75Degrees) {
    struct Case {
        float from, value, to;
    };
    const Case cases[] = {{60, 2, 62}, {74, 2, 75}, {75, 2, 75}, {61, -5, 60}, {70, -2, 68}};
    testing_support::TestWorld world;
    CameraRig& rig = world.Create("Rig").AddComponent<CameraRig>();
    rig.MainMenuZoom(2);  // no home camera: nothing to widen
    auto& homeCam = world.Create("Home camera").AddComponent<engine::VirtualCamera>();
    rig.homeCam = &homeCam;
    for (const Case& c : cases) {
        homeCam.lens.fieldOfView = c.from;
        rig.MainMenuZoom(c.value);
        EXPECT_FLOAT_EQ(homeCam.lens.fieldOfView, c.to) << c.from << " + " << c.value;
    }
}

}  // namespace
