#pragma once
// The two screens of the companion workbook, `frmExcel` (its game sheet) and
// `frm15playersgraph` (a graph of it): a picture and "Back to Main Screen".
// Their close boxes and the button only hide them; the workbook menu shows
// them again in the normal state.

#include "forms/FormWindow.h"

#include <QPixmap>
#include <QRect>

namespace app {

class WorkbookScreen : public forms::FormWindow {
    Q_OBJECT
public:
    struct Design {
        const char *name;
        int clientWidth, clientHeight;
        const char *pictureName;
        QRect picture; // twips
        QRect button;  // twips
        QPixmap (*draw)(const QSize &size);
    };

    WorkbookScreen(const Design &design, forms::WindowRegistry *windows);

public Q_SLOTS:
    // "Back to Main Screen".
    void Command1_Click();
};

class ExcelWindow : public WorkbookScreen {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmExcel";
    explicit ExcelWindow(forms::WindowRegistry *windows);
};

class PlayersGraphWindow : public WorkbookScreen {
    Q_OBJECT
public:
    static constexpr const char *Name = "frm15playersgraph";
    explicit PlayersGraphWindow(forms::WindowRegistry *windows);
};

} // namespace app
