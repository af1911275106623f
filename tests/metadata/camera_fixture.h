// A camera-like EXIF block shared by the reader, summary and cross-check tests,
// and by the fuzzing seeds.
#pragma once

#include <string>

#include "tests/metadata/exif_writer.h"

namespace zarvenna::testing {

// IFD0 with make, model and date, an EXIF sub-directory with the shooting facts
// (exposure 1/250, F5.6, ISO 200, focal length 18 mm, lens 18-55 mm F3.5-5.6,
// flash 25, date taken 2005:07:14 10:22:33) and a GPS directory.
TiffWriter CameraWriter(bool motorola);
std::string CameraTiff(bool motorola);
std::string CameraJpeg(bool motorola);

}  // namespace zarvenna::testing
