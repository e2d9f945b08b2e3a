#pragma once
// What the shot chart's tests share: a started program whose chart window is
// shown, clicks on the court and the palette as the user makes them, and
// the pictures the window shows.

#include "../app/AppFixture.h"
#include "shotchart/Artwork.h"
#include "shotchart/ChartWindow.h"
#include "shotchart/NumbersWindow.h"
#include "shotchart/ShotChart.h"
#include "support/SheetSnapshot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace charttest {

using namespace Qt::StringLiterals;
using namespace shotchart;

class ChartTest : public apptest::MainWindowTest {
protected:
    ChartWindow *chart() { return session->windows().get<ChartWindow>(); }
    NumbersWindow *numbers() { return session->windows().get<NumbersWindow>(); }
    ShotChart &model() { return session->chart(); }

    // A started program with the chart shown and the automatic return off.
    void startWithChart()
    {
        start();
        setAutoReturn(false);
        chart()->show();
    }
    void setAutoReturn(bool on) { sheet().setChecked(sheet().automatic().returnShotChart, on); }

    void clickCourt(const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(chart()->box(u"pic1"_s), button, {}, at);
    }
    void pick(MarkerColour colour, int slot)
    {
        QTest::mouseClick(chart()->box(colour == MarkerColour::Green ? u"gpic"_s : u"ypic"_s, slot),
                          Qt::LeftButton);
    }
    // Picks an entry of the size list, 0 "Very Small" to 4 "Very Large".
    void pickSize(int position)
    {
        chart()->control<QComboBox>(u"Combo1"_s)->setCurrentIndex(position);
    }
    void chartMenu(const char *name)
    {
        QAction *action = chart()->findChild<QAction *>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        action->trigger();
    }
    QString count() { return chart()->control<QLabel>(u"lblpiccount"_s)->text(); }

    // What a picture box of the window shows.
    QImage shown(const QString &box, int index = -1)
    {
        return chart()->box(box, index)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The court as its box draws it.
    QImage court()
    {
        return chart()
            ->box(u"pic1"_s)
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(QRect(0, 0, CourtWidth, CourtHeight));
    }

    // The court as the screen shows it once the window has repainted.
    QImage onScreen()
    {
        QCoreApplication::processEvents();
        const QPoint at = chart()->box(u"pic1"_s)->mapTo(chart(), QPoint(0, 0));
        return chart()
            ->screen()
            ->grabWindow(chart()->winId(), at.x(), at.y(), CourtWidth, CourtHeight)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Types the numbers of slots 1, 2, ... into their boxes and presses OK.
    void setNumbers(const QStringList &typed)
    {
        for (int k = 1; k <= typed.size(); ++k)
            numbers()->numberBox(k)->setText(typed[k - 1]);
        numbers()->control<QPushButton>(u"Command1"_s)->click();
    }
};

// A blank palette marker as the window shows it.
inline QImage blankPaletteMarker(MarkerColour colour)
{
    QImage m(PaletteEdge, PaletteEdge, QImage::Format_RGB32);
    m.fill(markerColour(colour));
    return m;
}

} // namespace charttest
