// Sizes read from the headers of the package's files: pictures (PNG, JPEG)
// and particle definitions. Nothing is decoded.
#pragma once

#include <string>

#include "stage/Base.h"

namespace stage {

// Pixel size of a PNG or JPEG picture, read from its header. The name goes
// through the file search paths. False (and `size` untouched) when the file
// is missing or not a picture we can read.
bool readImageSize(const std::string& file, Size& size);
// Size of a picture found through the search paths. A missing picture is
// logged once ("image not found: <name>") until the engine is reset, so a
// package without pictures does not flood the log; false when there is no size.
bool lookUpPicture(const std::string& file, Size& size);
void forgetMissingPictures();

// The number after "duration" in a particle definition: JSON ("duration": 2.5)
// or a property list (<key>duration</key><real>2.5</real>). False when absent.
bool readParticleDuration(const std::string& text, float& out);

}  // namespace stage
