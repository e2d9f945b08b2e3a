#pragma once
// What the More Stats, Game Information and opponent windows share: a fixed single
// border with a minimise button and no maximise button, a plain background
// colour, the first show centred on the screen, and decorative artwork that
// is not part of the sheet.

#include "forms/FormWindow.h"

namespace forms {

class SheetWindow : public FormWindow {
    Q_OBJECT
public:
    SheetWindow(const QString &name, sheet::Form form, sheet::GameSheet *sheet,
                WindowRegistry *windows, const QString &title, const QString &fontFamily,
                const QColor &background);

    // A decorative picture: drawn on the client area at its place in twips,
    // named like the other controls but not one of the sheet's controls (the
    // print-outs leave it out), so it is not in placed(). `draw` makes it at
    // the box's size in pixels when the window first shows.
    QWidget *addArtwork(const QString &name, int left, int top, int width, int height,
                        QPixmap (*draw)(int widthPx, int heightPx));

    // "Back to Main Screen": hides this window and shows the main window
    // with the focus, restored when minimised, left maximised when maximised.
    void backToMainScreen();
};

// Simple artwork for the decorative pictures, drawn once for each size.
QPixmap ballPicture(int widthPx, int heightPx);
QPixmap logoPicture(int widthPx, int heightPx);

} // namespace forms
