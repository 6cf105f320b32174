#include "instruments/main_window_link.h"

namespace instruments {

MainWindowLink& MainWindowLink::defaultBinding() {
    static IdleMainWindowLink link;
    return link;
}

}  // namespace instruments
