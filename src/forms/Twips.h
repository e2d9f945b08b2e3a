#pragma once
// Window geometry is laid out in twips (1/1440 inch), as the print-outs use
// it; on the screen 15 twips make one pixel.

#include <QRect>

namespace forms {

inline constexpr int TwipsPerPixel = 15;

constexpr int px(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int twips(int pixels)
{
    return pixels * TwipsPerPixel;
}

inline QRect pxRect(const QRect &twipsRect)
{
    return QRect(px(twipsRect.left()), px(twipsRect.top()), px(twipsRect.width()),
                 px(twipsRect.height()));
}

} // namespace forms
