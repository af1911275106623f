// Writes the fuzzing seed corpora: make_seeds OUTDIR creates OUTDIR/jpeg,
// OUTDIR/tiff and OUTDIR/iptc from the tests' byte-built fixtures.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/metadata/camera_fixture.h"
#include "tests/metadata/exif_writer.h"

namespace {

using namespace zarvenna::testing;

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string MakerNoteCamera(const std::string& make, const std::string& prefix, bool motorola) {
  TiffWriter writer(motorola);
  const int exif = writer.AddDirectory();
  writer.Add(Ascii(0x010F, make)).Add(Pointer(0x8769, exif));
  IfdEntry note = Undefined(0x927C, "");
  const std::vector<IfdEntry> entries = {Short(0x0002, {0, 200}), Ascii(0x0008, "AF-S    "),
                                         Rational(0x0084, {18, 1, 70, 1, 35, 10, 45, 10})};
  // The size comes from a build at offset 0; the placed callback rebuilds the note at its real
  // offset, so the count must not depend on where it lands.
  note.count = static_cast<std::uint32_t>(MakerNoteBytes(motorola, prefix, entries, 0).size());
  // Entries and prefix are captured by value because the callback runs in Build, after this
  // function has returned.
  note.placed = [=](std::uint32_t at) { return MakerNoteBytes(motorola, prefix, entries, at); };
  writer.Add(exif, Undefined(0x9000, "0210")).Add(exif, note);
  return writer.Build();
}

// A Nikon note with a TIFF header of its own, in the order opposite to the file's.
std::string NikonOwnHeaderCamera(bool motorola) {
  const std::string header = motorola ? std::string("Nikon\0\x02\x10\0\0II\x2A\0\x08\0\0\0", 18)
                                      : std::string("Nikon\0\x02\x10\0\0MM\0\x2A\0\0\0\x08", 18);
  const std::vector<IfdEntry> entries = {Short(0x0002, {0, 200}), Ascii(0x0005, "AUTO"),
                                         Rational(0x0084, {18, 1, 70, 1, 35, 10, 45, 10})};
  TiffWriter writer(motorola);
  const int exif = writer.AddDirectory();
  writer.Add(Ascii(0x010F, "NIKON CORPORATION")).Add(Pointer(0x8769, exif));
  // Offsets in the note count from its own header, 10 bytes in.
  writer.Add(exif, Undefined(0x9000, "0221")).Add(exif, Undefined(0x927C, MakerNoteBytes(!motorola, header, entries, -10)));
  return writer.Build();
}

}  // namespace

int main(int argc, char** argv) {
  // Unless exactly one output folder is given, it returns 2 without writing anything.
  if (argc != 2) return 2;
  const std::filesystem::path out(argv[1]);
  const std::string iptc = IptcPayload({{2, 25, "Paris"}, {2, 25, "New York"}, {2, 5, "Harbour"}, {2, 200, "x"}});
  // Each seed is written once per byte order, its name suffixed "ii" for the little-endian build
  // and "mm" for the big-endian one.
  for (bool motorola : {false, true}) {
    const std::string order = motorola ? "mm" : "ii";
    Write(out / "jpeg" / ("camera_" + order), CameraJpeg(motorola));
    Write(out / "tiff" / ("camera_" + order), CameraTiff(motorola));
    Write(out / "jpeg" / ("nikon_" + order), Jpeg({ExifSegment(MakerNoteCamera("NIKON", std::string("Nikon\0\x01\0", 8), motorola))}));
    Write(out / "jpeg" / ("nikon_own_header_" + order), Jpeg({ExifSegment(NikonOwnHeaderCamera(motorola))}));
    Write(out / "jpeg" / ("fuji_" + order), Jpeg({ExifSegment(MakerNoteCamera("FUJIFILM", std::string("FUJIFILM\x0C\0\0\0", 12), motorola))}));
    Write(out / "tiff" / ("olympus_" + order), MakerNoteCamera("OLYMPUS", std::string("OLYMP\0\x01\0", 8), motorola));
  }
  Write(out / "jpeg" / "sections", Jpeg({Segment(0xE0, "JFIF"), Segment(0xFE, "comment"), Segment(0xED, iptc)}));
  // substr(2) drops the segment's first two bytes, so this seed holds the rest of the APP13
  // segment for fuzz_iptc.
  Write(out / "iptc" / "keywords", Segment(0xED, iptc).substr(2));
  return 0;
}
