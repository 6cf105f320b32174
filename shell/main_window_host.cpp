/*
 * Reaches the host through the platform seam; the default is one idle host, built at first use.
 */
#include "shell/main_window_host.h"

#include "platform/seam.h"

namespace shell {

MainWindowHost& MainWindowHost::get() { return platform::Seam<MainWindowHost>::get(); }

MainWindowHost& MainWindowHost::defaultBinding() {
    static IdleMainWindowHost idle;
    return idle;
}

}  // namespace shell
