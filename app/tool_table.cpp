#include "app/tool_table.h"

#include "app/menu_commands.h"
#include "app/top_window.h"
#include "framework/instance.h"
#include "app/reference_loaders.h"
#include "app/preferences_file.h"
#include "instruments/driver_host.h"
#include "tools/custom_space/space_apply.h"

namespace app {

namespace {

template <class W>
ToolWindowBase& instanceOf() {
    const bool fresh = !framework::ExistingInstance<W>();
    ToolWindowBase& w = framework::Instance<W>();
    // A new window's open step is over: the main window finishes placing it.
    if (fresh)
        if (TopWindow* top = TopWindow::Existing())
            top->FinishToolPlacement(w);
    return w;
}

template <class W>
ToolWindowBase* existingOf() {
    return framework::ExistingInstance<W>();
}

template <class W>
void bind(int row) {
    shell::BindToolAccessors(row, &instanceOf<W>, &existingOf<W>);
}

// The windows around the custom RGB space dialog's OK: the RGB vs RGB
// window (made when missing), the open Munsell window and the preferences.
class AppSpaceNeighbours : public tools::custom_space::SpaceNeighbours {
public:
    int SpaceList(int side) override { return spaceList(side).ListIndex(); }
    void SetSpaceList(int side, int row) override { spaceList(side).SetListIndex(row); }
    int DeckIlluminant(int side, int element) override { return deckList(side, element).ListIndex(); }
    void SetDeckIlluminant(int side, int element, int row) override { deckList(side, element).SetListIndex(row); }
    void Recalc(int side) override { side == 0 ? window().recalcLeft() : window().recalcRight(); }
    void MunsellCustomRefresh() override {
        if (Munsell* m = framework::ExistingInstance<Munsell>())
            m->CustomRefresh();
    }
    bool SavePreferences() override { return PreferencesFile::saveTXT(false); }

private:
    static Window1& window() { return framework::Instance<Window1>(); }
    static framework::PopupMenu& spaceList(int side) {
        return side == 0 ? window().Sp1SpaceList() : window().Sp2SpaceList();
    }
    static framework::PopupMenu& deckList(int side, int element) {
        return side == 0 ? window().D1illumList(element) : window().D2illumList(element);
    }
};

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
        // The custom RGB space dialog as the menu commands show it.
        tools::Window1::ShowSpaceDefine = [] {
            if (App::Pending().ShowSpaceDefine)
                App::Pending().ShowSpaceDefine();
        };
        // What the custom RGB space dialog's OK updates.
        static AppSpaceNeighbours neighbours;
        platform::Seam<tools::custom_space::SpaceNeighbours>::install(&neighbours);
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
