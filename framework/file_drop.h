#pragma once
// Files dropped on a control: the control accepts drags that carry files
// (any type) and hands the dropped items to its handler as local paths, in
// the order in which they were dragged. Items that are no local file (a web
// address, text, a file of another machine, a file address without an
// absolute path or with a NUL in it) are left out. A drag without any file
// is refused.

#include <QStringList>

#include <functional>

class QWidget;

namespace framework {

class ControlBase;

// The handler of a drop on `control`: the paths in drag order. It runs inside
// the exception guard. Replaces an earlier handler of the control.
void AcceptFileDrops(ControlBase& control, std::function<void(const QStringList& paths)> handler);

// The widget that receives the drag events of `control`: the viewport of a
// scrolling control, the control itself otherwise.
QWidget* DropWidget(ControlBase& control);

// Drops `paths` on `control` as the user would (a drag enter, then the drop).
// Returns true when the control took the drop.
bool DropFiles(ControlBase& control, const QStringList& paths);

}  // namespace framework
