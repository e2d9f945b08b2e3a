#include "forms/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace forms {

void installLayoutFonts()
{
    // Wine's Tahoma (Debian package fonts-wine) is drawn to Tahoma's widths,
    // but the package leaves it outside the system's font folders. Its bold
    // face is drawn as thin as the regular one, so bold is left to Qt, which
    // makes it from the regular face at the regular widths.
    //
    // Asked of the installed families only: hasFamily() would first run the
    // name through every substitution rule of fontconfig, which costs more
    // than the rest of the program's fonts together.
    if (!QFontDatabase::families().contains(u"Tahoma"_s, Qt::CaseInsensitive)) {
        const QString regular = u"/usr/share/wine/fonts/tahoma.ttf"_s;
        if (QFile::exists(regular))
            QFontDatabase::addApplicationFont(regular);
    }
    // Without it: DejaVu Sans Condensed comes within two per cent of its
    // widths, Liberation Sans within six.
    QFont::insertSubstitutions(u"Tahoma"_s, {u"DejaVu Sans Condensed"_s, u"Liberation Sans"_s});
    // Tahoma was made to take MS Sans Serif's place in dialogs at its widths;
    // Wine's own MS Sans Serif is one bitmap size only and does not scale.
    QFont::insertSubstitutions(u"MS Sans Serif"_s,
                               {u"Tahoma"_s, u"DejaVu Sans Condensed"_s, u"Liberation Sans"_s});
    // The Liberation faces have the widths of Arial, Arial Narrow and Times.
    QFont::insertSubstitutions(u"Arial"_s, {u"Liberation Sans"_s, u"DejaVu Sans"_s});
    QFont::insertSubstitutions(u"Arial Narrow"_s,
                               {u"Liberation Sans Narrow"_s, u"DejaVu Sans Condensed"_s});
    QFont::insertSubstitutions(u"MS Serif"_s, {u"Liberation Serif"_s, u"DejaVu Serif"_s});
}

} // namespace forms
