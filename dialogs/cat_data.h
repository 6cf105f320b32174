#pragma once
// The chromatic adaptation matrix viewer: the 3 × 3 matrix that carries XYZ
// from a source white ("From:") to a destination white ("To:") by Bradford or
// CIECAT02, shown as destination = matrix × source, with a context-menu copy
// of the nine cells. The method chosen here serves this window only: the
// adaptation preference preselects it and is put back after each computation.
//
// Opened modally through its instance accessor:
//   framework::Instance<CATdata>().ShowModal();
// Every opening builds a new window.

#include "framework/controls.h"
#include "framework/window.h"

#include <QString>

class CATdata : public framework::Dialog {
public:
    CATdata();

    // ---- controls -----------------------------------------------------------
    framework::PushButton& OK() const;
    framework::Label& StaticText1(int index) const;
    framework::TextField& data(int index) const;  // cell 3·row + column
    framework::Label& XYZlabel(int index) const;
    framework::RadioButton& CATbutton(int index) const;  // 0 Bradford, 1 CIECAT02
    framework::PopupMenu& illuminSel(int index) const;   // 0 source, 1 destination
    framework::Label& StaticText2() const;

    // ---- handlers -----------------------------------------------------------
    void OK_Action();
    void data_LostFocus(int index);
    bool data_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool data_ContextualMenuAction(int index, const framework::MenuItem& item);
    void CATbutton_Open(int index);
    void CATbutton_Action(int index);
    void illuminSel_Change(int index);
    void illuminSel_Open(int index);

    // Fills the nine cells with the matrix from the source to the destination
    // white: "1" on the diagonal and "0" elsewhere when the names are equal or
    // either is empty, otherwise the matrix by the chosen method, "-#.000000".
    void UpdateMatrix(const QString& source, const QString& destination);

    // The text the copy command puts on the clipboard: three lines of three
    // tab-separated cells, no line end after the last.
    QString MatrixText() const;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Activate() override {}

private:
    // The white-point name of a pop-up's choice; the custom row stands for
    // "Amb" and stores the custom white as the 2° ambient white first.
    QString ChoiceName(int popup) const;
    void Recompute();
};
