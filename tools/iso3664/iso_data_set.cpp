/*
 * Resolves a report field name to one finished header line. Lines that are a label plus one
 * setting come from a table searched first; the date, instrument and version lines need more than
 * one plain text and are composed by their own branches after it. No state passes between calls,
 * so fields can be asked for in any order.
 */
#include "tools/iso3664/iso_data_set.h"

#include "colour/global_variables.h"
#include "io/export/export_clock.h"
#include "shell/program_version.h"
#include "tools/iso3664/iso_instrument.h"

namespace tools {

namespace GV = GlobalVariables;

namespace {

// The text is held as a pointer to the setting itself, so the lookup reads its value at that
// moment.
struct HeaderField {
    const char* name;
    const char* label;
    QString* text;
};

}  // namespace

QVariant ISOdataSet::Field(const QString& name) const {
    const HeaderField fields[] = {
        {"FormCustLoc", "Customer / Location: ", &GV::PrefISO_RptCustLoc},
        {"FormCustomer", "Customer: ", &GV::PrefISO_RptCustomer},
        {"FormGraphCard", "Graphics card: ", &GV::PrefISO_RptGraphCard},
        {"FormLampDesc", "Lamp(s): ", &GV::PrefISO_RptLampDesc},
        {"FormLampUse", "Lamps usage (hours): ", &GV::PrefISO_RptLampUse},
        {"FormLocation", "Test location: ", &GV::PrefISO_RptLocation},
        {"FormLightbooth", "Lightbooth: ", &GV::PrefISO_RptLightbooth},
        {"FormMonitor", "Monitor: ", &GV::PrefISO_RptMonitor},
        {"FormOS", "OS / Version: ", &GV::PrefISO_RptOS},
        {"FormProfile", "ICC profile: ", &GV::PrefISO_RptProfile},
        {"FormResolution", "Res. / Color Depth: ", &GV::PrefISO_RptResolution},
        {"FormUserName", "Test performed by: ", &GV::PrefISO_RptUserName},
        {"FormWhitePoint", "Nominal White Point: ", &GV::PrefISO_RptNomWP},
    };
    // The match is exact. With the customer setting "Acme", "FormCustomer" gives "Customer: Acme";
    // an empty setting still gives its label.
    for (const HeaderField& f : fields)
        if (name == QLatin1String(f.name))
            return QString(QLatin1String(f.label) + *f.text);
    if (name == QLatin1String("FormDate")) {
        // The clock is read once, so date and time belong to the same instant even around
        // midnight.
        const QDateTime now = io::ExportClock()();
        return QString(QStringLiteral("Date / Time: ") + now.date().toString(QStringLiteral("yyyy-MM-dd")) +
                       QStringLiteral(" / ") + io::ExportTimeText(now.time()));
    }
    if (name == QLatin1String("FormInstrument"))
        return iso::InstrumentLine(GV::InstrumentNameInternal, GV::Instrument_UVfilter, GV::Instrument_SN,
                                   GV::PrefInstrument);
    if (name == QLatin1String("VersionInfo"))
        return QString(QStringLiteral("Zelvarin Tessara Version ") + shell::ProgramVersion());
    return QVariant();
}

}  // namespace tools
