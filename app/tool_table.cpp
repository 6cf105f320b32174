#include "app/tool_table.h"

#include "app/menu_commands.h"
#include "app/top_window.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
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
    void SavePreferences(std::function<void(bool saved)> told) override {
        // The save's own message first, then the dialog's.
        PreferencesFile::SaveAside([told = std::move(told)](bool saved, const QString& failure) {
            if (!failure.isEmpty())
                framework::MsgBox(failure);
            if (told)
                told(saved);
        });
    }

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
        // The instrument drivers' emission read-outs of the RGB vs RGB window's
        // sides, while that window is open: a reading elsewhere makes none.
        instruments::WindowDriverHost::SideReadout = [](int side) -> framework::Label* {
            Window1* w = framework::ExistingInstance<Window1>();
            return w ? &w->i1_LumCCT(side) : nullptr;
        };
        tools::Window1::LoadDefaultModes = [] { App::loadDefaultModes(); };
        // The custom RGB space dialog as the menu commands show it.
        tools::Window1::ShowSpaceDefine = [] {
            return App::Pending().ShowSpaceDefine && App::Pending().ShowSpaceDefine();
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
