/*
 * Fills an empty pop-up with the working spaces in index order, so that a row's number can serve
 * directly as spaceID.
 */
#include "dialogs/viewer_fields.h"

#include "colour/global_variables.h"

namespace viewers {

void FillSpaceList(framework::PopupMenu& popup) {
    using namespace GlobalVariables;
    const int custom = spaceIDStr.ubound();
    for (int n = 0; n < custom; ++n) popup.AddRow(spaceIDStr(n));
    popup.AddRow(QStringLiteral("Custom: ") + spaceIDStr(custom));
    popup.SetListIndex(space1mode != 0 && space2mode == 0 ? space2ID : space1ID);
}

}  // namespace viewers
