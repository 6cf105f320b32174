// The instrument drivers' emission read-outs as the application binds them:
// the labels of the RGB vs RGB window while it is open; a white-point
// reading taken elsewhere (the ISO 3664+ monitor series) makes no window.

#include "app/tool_table.h"
#include "framework/instance.h"
#include "instruments/driver_host.h"
#include "shell_fixture.h"

namespace {

class EmissionReadoutBindingTest : public ShellTest {};

TEST_F(EmissionReadoutBindingTest, OnlyAnOpenRgbWindowHoldsThem) {
    app::ToolTable();  // binds the read-outs
    instruments::WindowDriverHost host;
    EXPECT_EQ(host.sideEmissionReadout(0), "");
    host.setSideEmissionReadout(1, "120 cd/m2");
    EXPECT_EQ(framework::ExistingInstance<app::Window1>(), nullptr);

    app::Window1& w = framework::Instance<app::Window1>();
    host.setSideEmissionReadout(1, "120 cd/m2");
    EXPECT_EQ(w.i1_LumCCT(1).Text(), "120 cd/m2");
    EXPECT_EQ(host.sideEmissionReadout(1), "120 cd/m2");
    EXPECT_EQ(host.sideEmissionReadout(0), w.i1_LumCCT(0).Text());
}

}  // namespace
