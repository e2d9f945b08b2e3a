#pragma once
// What the More Stats and Game Information windows share: a fixed single
// border with a minimise button and no maximise button, a plain background
// colour, decorative artwork that is not part of the sheet, and the first
// show centred on the screen.

#include "forms/FormWindow.h"

namespace reports {

class SheetWindow : public forms::FormWindow {
    Q_OBJECT
public:
    SheetWindow(const QString &name, sheet::Form form, sheet::GameSheet *sheet,
                forms::WindowRegistry *windows);

    // A decorative picture: drawn on the client area at its place in twips,
    // named like the other controls but not one of the sheet's controls (the
    // print-outs leave it out), so it is not in placed().
    QWidget *addArtwork(const QString &name, int left, int top, int width, int height,
                        const QPixmap &picture);

protected:
    void setBackground(const QColor &colour);
    void showEvent(QShowEvent *event) override;

private:
    bool m_centred = false;
};

// Shows the main window `stat` with the focus, as the "Back to Main Screen"
// buttons do: restored when minimised, left maximised when maximised. Does
// nothing where no main window is defined.
void focusMainWindow(forms::WindowRegistry &windows);

// Simple artwork for the decorative pictures.
QPixmap ballPicture(int widthPx, int heightPx);
QPixmap logoPicture(int widthPx, int heightPx);

} // namespace reports
