#include "app/tool_table.h"

#include "app/top_window.h"
#include "framework/instance.h"
#include "app/reference_loaders.h"
#include "instruments/driver_host.h"

namespace app {

namespace {

template <class W>
ToolWindowBase& instanceOf() {
    return framework::Instance<W>();
}

template <class W>
ToolWindowBase* existingOf() {
    return framework::ExistingInstance<W>();
}

template <class W>
void bind(int row) {
    shell::BindToolAccessors(row, &instanceOf<W>, &existingOf<W>);
}

}  // namespace

void BindShell() {
    static const bool bound = [] {
        bind<Window1>(0);
        bind<Munsell>(1);
        bind<CRI>(2);
        bind<Density>(3);
        bind<FC>(4);
        bind<Graph>(5);
        bind<ISO3664>(6);
        bind<MI>(7);
        bind<RAL>(8);
        bind<Whiteness>(9);
        // The instrument drivers' emission read-outs of the RGB vs RGB window's sides.
        instruments::WindowDriverHost::SideReadout = [](int side) -> framework::Label& {
            return framework::Instance<Window1>().i1_LumCCT(side);
        };
        tools::Window1::LoadDefaultModes = [] { App::loadDefaultModes(); };
        return true;
    }();
    (void)bound;
    BindMainWindowHost();
}

const std::vector<ToolRow>& ToolTable() {
    BindShell();
    return shell::ToolRows();
}

const ToolRow* ToolByClass(const QString& className) {
    BindShell();
    return shell::RowOfClass(className);
}

}  // namespace app
