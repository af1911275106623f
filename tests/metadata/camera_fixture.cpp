/*
 * Builds the camera-like EXIF block that the reader tests share. CameraWriter fills IFD0 and two
 * sub-directories, an EXIF one and a GPS one, each reached from IFD0 by a Pointer entry that names
 * the directory's index. CameraTiff serializes that writer in the chosen byte order. CameraJpeg
 * wraps the TIFF in an EXIF segment and puts an APP0 segment before it, so a reader finds the
 * header section first and the EXIF section second.
 */
#include "tests/metadata/camera_fixture.h"

namespace zarvenna::testing {

TiffWriter CameraWriter(bool motorola) {
  TiffWriter writer(motorola);
  // The directories must exist before the Pointer entries can name them. IFD0 is index 0, so these
  // get 1 (EXIF) and 2 (GPS); the focal-length test adds its extra entries to directory 1 for this
  // reason.
  const int exif = writer.AddDirectory();
  const int gps = writer.AddDirectory();
  writer.Add(Ascii(0x010F, "Zarvenna Optics"))
      .Add(Ascii(0x0110, "CAM 100"))
      .Add(Short(0x0112, {1}))
      .Add(Rational(0x011A, {72, 1}))
      .Add(Short(0x0128, {2}))
      .Add(Ascii(0x0132, "2006:01:02 03:04:05"))
      .Add(Pointer(0x8769, exif))
      .Add(Pointer(0x8825, gps));
  writer.Add(exif, Rational(0x829A, {1, 250}))
      .Add(exif, Rational(0x829D, {56, 10}))
      .Add(exif, Short(0x8827, {200}))
      .Add(exif, Undefined(0x9000, "0220"))
      .Add(exif, Ascii(0x9003, "2005:07:14 10:22:33"))
      .Add(exif, Undefined(0x9101, std::string("\x01\x02\x03\x00", 4)))
      .Add(exif, SRational(0x9201, {8, 1}))
      .Add(exif, Short(0x9209, {25}))
      .Add(exif, Rational(0x920A, {180, 10}))
      .Add(exif, Short(0xA002, {3000}))
      .Add(exif, Short(0xA003, {2000}))
      .Add(exif, Rational(0xA432, {18, 1, 55, 1, 35, 10, 56, 10}));
  writer.Add(gps, Ascii(0x01, "N"))
      .Add(gps, Rational(0x02, {51, 1, 3050, 100, 0, 1}))
      .Add(gps, Rational(0x07, {10, 1, 22, 1, 33, 1}));
  // The writer is returned unbuilt so that a test can add entries and choose the IFD0 offset
  // before calling Build.
  return writer;
}

std::string CameraTiff(bool motorola) { return CameraWriter(motorola).Build(); }

std::string CameraJpeg(bool motorola) {
  // The APP0 segment comes first, which is why the reader test expects Sections()[0] to be the
  // header and [1] the EXIF section.
  return Jpeg({Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)), ExifSegment(CameraTiff(motorola))});
}

}  // namespace zarvenna::testing
