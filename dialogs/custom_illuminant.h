#pragma once
// The custom illuminant dialog: the white point of the custom RGB space from
// one of the CIE illuminants B, F2, F7 and F11, a CIE daylight of the D series
// at a typed correlated colour temperature, or a black body at a typed
// temperature. It shows the choice's description, its x, y, z, the allowed
// temperature range and a patch of the white as an sRGB display colour around
// a D65 square. OK writes x, y, z, a short name and the description into the
// custom RGB space dialog's illuminant fields; Cancel writes nothing.
//
// The custom RGB space dialog's "More..." button opens it modally through its
// instance accessor:
//   framework::Instance<CustomIlluminant>().ShowModal();
// Every opening builds a new window.

#include "colour/custom_illuminant.h"
#include "framework/controls.h"
#include "framework/window.h"
#include "platform/seam.h"

#include <QString>

// The few controls of the custom RGB space dialog that the custom illuminant
// dialog reads and writes. The open custom RGB space dialog implements it
// over its own controls (spaceSel, illuminSel, illuminDesc, illuminInfo, CIE)
// and installs itself as the binding while it is open; with no such dialog
// open the default binding raises NilObjectError. Tests install a recording
// binding.
class SpaceDefineLink {
public:
    virtual ~SpaceDefineLink() = default;

    // The RGB space menu.
    virtual int spaceSel_ListIndex() const = 0;
    virtual void spaceSel_SetListIndex(int index) = 0;
    // The white-point menu; its selection handling resets the name and
    // description fields to their custom defaults for the "Other..." entry.
    virtual void illuminSel_SetListIndex(int index) = 0;
    // Upper bound of the first dimension of the dialog's illuminIDStr: the
    // index of the "Other..." entry.
    virtual int illuminIDStr_UBound() const = 0;
    // The white point's short name (0) and description (1).
    virtual QString illuminDesc_Text(int index) const = 0;
    virtual void illuminDesc_SetText(int index, const QString& text) = 0;
    // The white point's x, y, z (0, 1, 2).
    virtual void illuminInfo_SetText(int index, const QString& text) = 0;
    // Repaints the CIE 1931 chromaticity diagram.
    virtual void CIE_Invalidate() = 0;

    static SpaceDefineLink& get() { return platform::Seam<SpaceDefineLink>::get(); }
    static SpaceDefineLink& defaultBinding();
};

class CustomIlluminant : public framework::Dialog, public colour::CustomIlluminantData {
public:
    CustomIlluminant();

    // Menu indices of the two computed entries.
    static constexpr int kDSeries = 4;
    static constexpr int kBlackBody = 5;

    // ---- controls -----------------------------------------------------------
    framework::PushButton& OK() const;
    framework::PopupMenu& illuminSel() const;
    framework::TextField& Kelvin() const;
    framework::PushButton& Cancel() const;
    framework::TextField& illuminDesc() const;
    framework::TextField& illuminInfo(int index) const;  // x, y, z
    framework::Label& Message() const;
    framework::Canvas& Ipatches() const;
    framework::Label& StaticText1(int index) const;

    // ---- handlers -----------------------------------------------------------
    void OK_Action();
    void illuminSel_Change();
    void illuminSel_Open();
    void Kelvin_TextChange();
    void Kelvin_GotFocus();
    void Kelvin_LostFocus();
    void Cancel_Action();
    void illuminDesc_LostFocus();
    void Message_TextChange();
    void Ipatches_Paint(QPainter& g, const QRect& area);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    // The D series or black-body white at `kelvin` into row `row`, then the
    // description and the shared tail.
    void ComputeTemperatureEntry(int row, double kelvin, const QString& t);
    // The x, y, z of row s into the three fields; repaints the patches.
    void ShowEntry(int s);
    void SetMessage(const QString& text);
};
