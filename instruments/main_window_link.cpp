#include "instruments/main_window_link.h"

namespace instruments {

MainWindowLink& MainWindowLink::defaultBinding() {
    static StandInMainWindowLink link;
    return link;
}

}  // namespace instruments
