#!/usr/bin/python3
"""Quality of the pictures an import makes, against Pillow's reductions.

For each photo in a folder (/work/shared/bench/make_photos.sh makes the twelve
benchmark photos), the display picture (760 high) and the thumbnail (49 high)
are made with `zarvenna-cli convert` and compared with Pillow's Lanczos
reduction of the same source, stood upright by its EXIF orientation. Beside
them stands Pillow's box (area average) reduction, encoded at the same quality,
compared with the same reference: ours should be at least the box's figure
minus 0.5 dB on every photo.

PSNR comes from the exact sum of squared differences (a histogram of the
absolute differences), never from 8-bit image arithmetic, which clips squares.

    usage: picture_quality.py ZARVENNA_CLI PHOTO_FOLDER [--keep-stored]

--keep-stored compares with the photo as stored, unturned, for a build that
does not read the EXIF orientation. Exits 1 when a photo misses the goal.
Needs Debian's python3-pil (scripts/install_deps.sh); run with /usr/bin/python3.
"""
import io
import math
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageOps

QUALITY = 95
MARGIN_DB = 0.5


def round_half_even_quotient(numerator, denominator):
    quotient, remainder = divmod(numerator, denominator)
    twice = 2 * remainder
    if twice > denominator or (twice == denominator and quotient % 2):
        quotient += 1
    return quotient


def psnr(a, b):
    diff = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    hist = diff.histogram()
    sse = sum(count * (i % 256) ** 2 for i, count in enumerate(hist))
    mse = sse / (a.width * a.height * 3)
    return float("inf") if mse == 0 else 10 * math.log10(255 * 255 / mse)


def encoded(image):
    buffer = io.BytesIO()
    image.save(buffer, "JPEG", quality=QUALITY)
    buffer.seek(0)
    return Image.open(buffer).convert("RGB")


def ours(cli, source, height, folder):
    target = os.path.join(folder, "ours.jpg")
    subprocess.run([cli, "convert", source, target, "--width", "1144", "--height",
                    str(height), "--quality", str(QUALITY)], check=True,
                   stdout=subprocess.DEVNULL)
    return Image.open(target).convert("RGB")


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    cli, folder = sys.argv[1], sys.argv[2]
    keep_stored = "--keep-stored" in sys.argv[3:]
    photos = sorted(f for f in os.listdir(folder) if f.lower().endswith(".jpg"))
    missed = 0
    print(f"{'photo':32} {'display ours':>12} {'box':>6} {'thumb ours':>10} {'box':>6}")
    with tempfile.TemporaryDirectory() as work:
        for name in photos:
            path = os.path.join(folder, name)
            source = Image.open(path)
            source.load()
            upright = source if keep_stored else ImageOps.exif_transpose(source)
            upright = upright.convert("RGB")
            row = [name]
            for height in (760, 49):
                width = max(1, round_half_even_quotient(height * upright.width, upright.height))
                reference = upright.resize((width, height), Image.LANCZOS)
                box = encoded(upright.resize((width, height), Image.BOX))
                made = ours(cli, path, height, work)
                if made.size != reference.size:
                    print(f"{name}: size {made.size} against {reference.size}")
                    return 1
                ours_db, box_db = psnr(made, reference), psnr(box, reference)
                if ours_db < box_db - MARGIN_DB:
                    missed += 1
                row += [f"{ours_db:.1f}", f"{box_db:.1f}"]
            print(f"{row[0]:32} {row[1]:>12} {row[2]:>6} {row[3]:>10} {row[4]:>6}")
    print("goal met on every photo" if missed == 0 else f"goal missed {missed} times")
    return 0 if missed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
