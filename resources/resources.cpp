#include "resources/resources.h"

#include <QtCore/qglobal.h>

// Qt's resource initialiser must be named outside any namespace.
static void initPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace tessara_resources {

void EnsurePictures() {
    static const bool done = (initPictureResources(), true);
    (void)done;
}

}  // namespace tessara_resources
