#pragma once
// The program's pictures, embedded with Qt's resource system under
// ":/pictures". The files are drawn by tessara_draw_pictures
// (resources/generator) and committed with the list in pictures.qrc.

namespace tessara_resources {

// Makes sure the embedded pictures are registered (the resource data sits
// in a static library, so someone has to reference it). Cheap to repeat.
void EnsurePictures();

}  // namespace tessara_resources
