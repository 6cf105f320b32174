// Fuzz target of files dropped on the tool windows' load buttons and lists.
// The input's first byte picks the drop target (RAL Design, ISO 3664+, the
// CRI button and measurement list, a Metamerism reflectance or ambient light
// button), its second byte the answers to the questions the reading asks;
// the rest is the dropped list, items parted by "\n@@\n". Each item's first
// byte makes it a file holding the rest of the item, a folder, a path that
// does not exist, or the previous item again. The list goes to the drop
// handler of the control, and the window's drop timer is then ticked until
// the list is read, as the event loop would tick it.

#include "fuzz/fuzz_support.h"
#include "fuzz/window_support.h"

#include "framework/instance.h"
#include "framework/timer.h"
#include "tools/cri/cri_window.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_window.h"
#include "tools/ral/ral_window.h"

#include <QDir>

namespace {

constexpr int kMaxItems = 12;

QStringList dropList(const QString& folder, const QByteArray& list) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QStringList paths;
    QList<QByteArray> items;
    for (qsizetype from = 0;;) {
        const qsizetype at = list.indexOf("\n@@\n", from);
        items << list.mid(from, at < 0 ? -1 : at - from);
        if (at < 0)
            break;
        from = at + 4;
    }
    for (qsizetype i = 0; i < items.size() && paths.size() < kMaxItems; ++i) {
        const QByteArray& item = items[i];
        const QString path = folder + QStringLiteral("/item%1.txt").arg(i);
        switch (item.isEmpty() ? 0 : uint8_t(item[0]) % 4) {
        case 0:
            fuzz::WriteInput(path, reinterpret_cast<const uint8_t*>(item.constData()) + (item.isEmpty() ? 0 : 1),
                             size_t(item.isEmpty() ? 0 : item.size() - 1));
            paths << path;
            break;
        case 1:
            QDir().mkpath(path);
            paths << path;
            break;
        case 2: paths << path; break;  // not there
        default: paths << (paths.isEmpty() ? path : paths.last()); break;
        }
    }
    return paths;
}

// Ticks `timer` while it runs, as the event loop would, a bounded number of
// times (a list of items is read one item a tick).
void tick(framework::Timer& timer) {
    for (int n = 0; n < 4 * kMaxItems && timer.RunMode() != framework::Timer::Mode::Off; ++n)
        timer.Fire();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    fuzz::Process& p = fuzz::process();
    fuzz::FilePrompts& prompts = fuzz::windowSeams().prompts;

    const uint8_t target = data[0];
    const uint8_t answers = data[1];
    prompts.scale = (answers & 1) != 0;
    p.prompt.answer = (answers & 2) ? framework::PromptButton::Action : framework::PromptButton::Cancel;
    const QByteArray list(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QStringList paths = dropList(p.home->path() + QStringLiteral("/drop"), list);
    if (paths.isEmpty())
        return 0;
    switch (target % 7) {
    case 0: {
        tools::RAL& w = framework::Instance<tools::RAL>();
        w.RAL_loadData_DropObject(paths);
        tick(w.DropTimer());
        break;
    }
    case 1: {
        tools::ISO3664& w = framework::Instance<tools::ISO3664>();
        w.ISO_loadData_DropObject(paths);
        tick(w.DropTimer());
        break;
    }
    case 2: {
        tools::CRI& w = framework::Instance<tools::CRI>();
        w.DropObject(paths);
        tick(w.DropTimer());
        break;
    }
    case 3:
    case 4: {
        tools::MI& w = framework::Instance<tools::MI>();
        w.MI_loadData_DropObject(target % 7 - 3, paths);
        tick(w.DropTimer());
        break;
    }
    default: {
        tools::MI& w = framework::Instance<tools::MI>();
        w.MI_loadAMBIENT_DropObject(target % 7 - 5, paths);
        tick(w.DropTimerAmbient());
        break;
    }
    }
    return 0;
}
