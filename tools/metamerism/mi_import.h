#pragma once
// "MI input spectrum selection": the spectra of the measurement file just
// read, one row each, assigned by a click to the reference or the sample
// under M0, M1 or M2 (one spectrum per destination; a column whose
// condition the Metamerism Index window cannot use is black). OK copies the
// assigned spectra into the window and has it evaluate each side that got
// some; Cancel and the close box leave the window as it was.

#include "framework/controls.h"
#include "framework/list_box.h"
#include "framework/window.h"

#include <array>

namespace tools {

class MI;

class MIimport final : public framework::Dialog {
public:
    // The dialog over `window`, whose file name, condition radios and cancel flag it uses.
    explicit MIimport(MI& window);

    // For destination k (0..2 Ref-M0..M2, 3..5 Sam-M0..M2): the assigned row, -1 when none.
    std::array<int, 6> columnChecked{-1, -1, -1, -1, -1, -1};
    // Destination k can be assigned.
    std::array<bool, 6> MxSelected{};

    framework::PushButton& CancelButton() const { return Ctl<framework::PushButton>(QStringLiteral("CancelButton")); }
    framework::PushButton& OKButton() const { return Ctl<framework::PushButton>(QStringLiteral("OKButton")); }
    framework::Label& FileInfo(int i) const { return Ctl<framework::Label>(QStringLiteral("FileInfo"), i); }
    framework::Label& FieldLabel(int i) const { return Ctl<framework::Label>(QStringLiteral("FieldLabel"), i); }
    framework::ListBox& SampleSelect() const { return Ctl<framework::ListBox>(QStringLiteral("SampleSelect")); }
    framework::Label& DisplayMessage() const { return Ctl<framework::Label>(QStringLiteral("DisplayMessage")); }

    void CancelButton_Action();
    void OKButton_Action();
    void SampleSelect_Open();
    bool SampleSelect_CellBackgroundPaint(QPainter& g, int row, int column, const QRect& cell);
    bool SampleSelect_CellClick(int row, int column);
    // The colour a destination cell is painted in.
    QColor CellColour(int row, int column) const;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    MI& mi_;
};

}  // namespace tools
