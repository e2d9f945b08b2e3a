#include "reports/GameInfoWindow.h"

#include "forms/Twips.h"
#include "forms/WindowRegistry.h"
#include "reports/ReportWindows.h"
#include "reports/ScoreTable.h"

#include <QLabel>
#include <QPushButton>

namespace reports {

using namespace forms;

namespace {

const QColor White = rgb(0xFFFFFF), Black = rgb(0x000000), Yellow = rgb(0xFFFF00),
             LightGrey = rgb(0xE0E0E0), Navy = rgb(0x000080);

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

const FontSpec BoxFont{s("Tahoma"), 14.25, true};
const FontSpec ButtonFont{s("Tahoma"), 9.75, true};
const FontSpec ColumnHeadingFont{s("Tahoma"), 10, true};
const FontSpec FieldHeadingFont{s("Tahoma"), 12, true};

ControlRow box(const QString &name, int left, int top, int width, Qt::Alignment align)
{
    return textBox(name, -1, left, top, width, 495) | Open{} | BoxFont | Colours{White, Black}
    | Align{align};
}

} // namespace

std::vector<ControlRow> GameInfoWindow::layout()
{
    std::vector<ControlRow> t;
    t.reserve(50);

    // ---- top strip: logo, buttons, banner
    t.push_back(picture(s("Picture2"), -1, 0, 0, 585, 650, QString()) | Colours{LightGrey, Navy});
    t.push_back(button(s("Command2"), -1, 720, 120, 1575, 495, s(" Main Screen"), Yellow)
                | ButtonFont);
    // Never shown: kept on the window as it was laid out.
    t.push_back(button(s("Command3"), -1, 720, 720, 1575, 615, s("Refresh QTR's Scores"), Yellow)
                | ButtonFont | Hidden{});
    t.push_back(button(s("Command4"), -1, 8520, 120, 1455, 615, s("View More Stats"), Yellow)
                | ButtonFont);
    t.push_back(button(s("Command5"), -1, 8520, 840, 1455, 615, s("Opponent's Stat Screen"), Yellow)
                | ButtonFont);
    t.push_back(picture(s("Picture1"), -1, 4080, 1440, 3500, 290, s("HoopLedger Basketball Stats"))
                | Colours{White, Navy} | FontSpec{s("Tahoma"), 8.25, true});

    // ---- score table
    struct Column {
        const char *heading;
        const char *text;
        int headingLeft, headingWidth, left, width;
    };
    const Column columns[] = {
        {"Picture3", "QTR1", 3120, 735, 3120, 735}, {"Picture4", "QTR2", 4200, 735, 4200, 735},
        {"Picture5", "QTR3", 5160, 735, 5160, 735}, {"Picture6", "QTR4", 6240, 735, 6240, 735},
        {"Picture7", "O.T.", 7320, 735, 7320, 735}, {"Picture8", "TOTALS", 8280, 1095, 8160, 1215},
    };
    for (const Column &c : columns)
        t.push_back(picture(s(c.heading), -1, c.headingLeft, 2640, c.headingWidth, 375, s(c.text))
                    | Colours{Navy, White} | ColumnHeadingFont);
    t.push_back(picture(s("Picture11"), -1, 360, 3000, 2775, 495, s("HoopLedger Team"))
                | Colours{Navy, White} | FieldHeadingFont);
    for (int k = 0; k < 6; ++k)
        t.push_back(box(s("Text") + QString::number(1 + k), columns[k].left, 3000, columns[k].width,
                        Qt::AlignCenter));
    t.push_back(picture(s("Picture10"), -1, 360, 3600, 2775, 495, s("Opponent's Team"))
                | Colours{Navy, White} | FieldHeadingFont);
    for (int k = 0; k < 6; ++k)
        t.push_back(box(s("Text") + QString::number(7 + k), columns[k].left, 3600, columns[k].width,
                        Qt::AlignCenter));

    // ---- typed fields, each under its heading picture
    struct Field {
        const char *heading;
        int hl, ht, hw, hh;
        const char *text;
        Qt::Alignment headingAlign;
        const char *box;
        int left, top, width;
    };
    const Qt::Alignment centred = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    const Field fields[] = {
        {"Picture9", 840, 4440, 2775, 495, "Home Team", centred, "txthometeam", 3600, 4440, 5175},
        {"Picture12", 840, 4920, 2775, 615, "Visiting Team", centred, "txtvisitingteam", 3600, 5040,
         5175},
        {"Picture13", 960, 6000, 2415, 495, "Date of Game:       ", right, "txtgameinfodate", 3360,
         6000, 2295},
        {"Picture14", 840, 6480, 2535, 495, "Game Location:       ", right, "txtgameinfolocation",
         3360, 6480, 5295},
        {"Picture15", 720, 6960, 2655, 495, "Official #1:       ", right, "txtofficial1", 3360,
         6960, 4815},
        {"Picture16", 720, 7440, 2655, 495, "Official #2:       ", right, "txtofficial2", 3360,
         7440, 4815},
        {"Picture17", 720, 7920, 2655, 495, "Official #3:       ", right, "txtofficial3", 3360,
         7920, 4815},
        {"Picture18", 720, 8400, 2655, 495, "Attendance:       ", right, "txtattendance", 3360,
         8400, 2655},
    };
    for (const Field &f : fields) {
        t.push_back(picture(s(f.heading), -1, f.hl, f.ht, f.hw, f.hh, s(f.text))
                    | Colours{LightGrey, Navy} | FieldHeadingFont | Align{f.headingAlign});
        t.push_back(box(s(f.box), f.left, f.top, f.width, Qt::AlignLeft | Qt::AlignVCenter));
    }

    // Never shown, disabled and without a handler.
    t.push_back(button(s("Command1"), -1, 8880, 4200, 1215, 495, s("PRINT"), Yellow) | ButtonFont
                | Hidden{} | Disabled{});
    return t;
}

GameInfoWindow::GameInfoWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows)
    : SheetWindow(QString::fromLatin1(Name), sheet::Form::GameInfo, sheet, windows)
{
    setWindowTitle(QStringLiteral("Game Information"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    setBackground(LightGrey);

    addArtwork(QStringLiteral("Image1"), 3600, 120, 4230, 1380, logoPicture(px(4230), px(1380)));
    build(layout());
    setClientSize(ClientWidth, ClientHeight);
    if (auto *logo = control<QLabel>(QStringLiteral("Picture2")))
        logo->setPixmap(ballPicture(px(585), px(650)));

    onClick(QStringLiteral("Command2"), &GameInfoWindow::Command2_Click);
    onClick(QStringLiteral("Command4"), &GameInfoWindow::Command4_Click);
    onClick(QStringLiteral("Command5"), &GameInfoWindow::Command5_Click);
}

void GameInfoWindow::load()
{
    const QString stat = QStringLiteral("stat");
    if (windows() && windows()->isDefined(stat))
        windows()->window(stat);
    scoreCopy(*sheet(), false);
}

void GameInfoWindow::Command2_Click()
{
    hide();
    if (windows())
        focusMainWindow(*windows());
}

void GameInfoWindow::Command4_Click()
{
    hide();
    if (windows())
        showMoreStats(*windows());
}

void GameInfoWindow::Command5_Click()
{
    hide();
    if (windows())
        showOpponentWindow(*windows());
}

} // namespace reports
