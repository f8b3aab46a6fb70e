// Counts over a view's picture that the window and command-line tests compare.
#pragma once

#include <QImage>
#include <QRect>

namespace testsupport {

// The box around the picture's lit (not black) pixels, in the picture's own pixels; empty when none is lit.
inline QRect LitBox(const QImage &image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Pixels that differ between two pictures of the same size.
inline int DifferentPixels(const QImage &a, const QImage &b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace testsupport
