#include "app/icon.h"

#include <QImage>
#include <QPixmap>

namespace {

// The icon, 32 x 32 pixels: '#' black, '.' white. A variable capacitor
// (left) and an inductor (right) in parallel between two terminals.
// tools/make_icon.py writes icons/kalvaro.png from these rows; icons/kalvaro.svg
// is the same drawing for scalable use.
// BEGIN ICON
// clang-format off
const char *const IconRows[] = {
    "..............###...............",
    ".............#...#..............",
    ".............#...#..............",
    ".............#...#..............",
    "..............###...............",
    "...............#................",
    ".......#################........",
    ".......#...............#........",
    ".......#...............###......",
    ".......#....####..........#.....",
    ".......#......##..........#.....",
    ".......#.....#.#.......###......",
    "..###########..#..........#.....",
    "..###########.............#.....",
    "..........#............###......",
    ".........#................#.....",
    "........#.................#.....",
    "..###########..........###......",
    "..###########.............#.....",
    ".....#.#..................#.....",
    "....#..#...............###......",
    "...#...#..................#.....",
    "..#....#..................#.....",
    ".#.....#...............###......",
    ".......#...............#........",
    ".......#################........",
    "...............#................",
    "..............###...............",
    ".............#...#..............",
    ".............#...#..............",
    ".............#...#..............",
    "..............###...............",
};
// clang-format on
// END ICON

constexpr int IconSize = 32;

QImage iconImage(int scale)
{
    QImage image(IconSize * scale, IconSize * scale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = IconRows[y / scale][x / scale] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return image;
}

} // namespace

namespace kal {

QIcon programIcon()
{
    // Pixel art does not scale well: the larger sizes are the same pixels,
    // doubled. Built once; the application and every window share it.
    static const QIcon icon = [] {
        QIcon i;
        for (int scale : {1, 2, 4})
            i.addPixmap(QPixmap::fromImage(iconImage(scale)));
        return i;
    }();
    return icon;
}

} // namespace kal
