// The L*C*h pad tables of the text report.

#include "tools/rgb_vs_rgb/window1.h"


namespace tools {

QString Window1::ReportLchData(int) {
    return {};
}

}  // namespace tools
