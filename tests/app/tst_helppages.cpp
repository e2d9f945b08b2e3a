// The help pages as they are shipped beside the program: every link leads to
// a page that is there and to an anchor that page has, and the contents page
// lists every section.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The anchors a page has, the addresses it links to, and its sections.
const QString AnchorPattern = u"\\b(?:id|name)\\s*=\\s*\"([^\"]*)\""_s;
const QString LinkPattern = u"\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""_s;
const QString HrefPattern = u"\\bhref\\s*=\\s*\"([^\"]*)\""_s;
const QString SectionPattern = u"<h2[^>]*\\bid\\s*=\\s*\"([^\"]*)\""_s;

QString helpFolder()
{
    // HOOPLEDGER_PROGRAM_DIR comes from the build, so the pages are read from the folder where
    // they sit beside the program, and every page and link target is resolved inside this one
    // folder.
    return QStringLiteral(HOOPLEDGER_PROGRAM_DIR) + u"/help"_s;
}

QString read(const QString &page)
{
    QFile file(QDir(helpFolder()).filePath(page));
    // A page that cannot be opened reads as empty text, so it yields no links, no anchors and no
    // sections.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList captures(const QString &html, const QString &pattern)
{
    QStringList found;
    // Matching ignores case, so HREF or ID in capitals count too; each match keeps only its first
    // group, the quoted value, and duplicates are kept in page order.
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

QSet<QString> anchors(const QString &html)
{
    const QStringList names = captures(html, AnchorPattern);
    // The set drops duplicate anchor names; only whether a name is present matters here.
    return QSet<QString>(names.begin(), names.end());
}

QStringList pages()
{
    // Only .htm and .html files directly in the help folder count as pages; subfolders are not
    // searched.
    return QDir(helpFolder()).entryList({u"*.htm"_s, u"*.html"_s}, QDir::Files);
}

} // namespace

class HelpPagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linksAndAnchorsResolve()
    {
        // Requiring the contents page first keeps an empty or wrongly placed help folder from
        // passing with nothing checked; the message shows the folder searched.
        QVERIFY2(pages().contains(u"index.html"_s), qPrintable(helpFolder()));
        QStringList broken;
        for (const QString &page : pages()) {
            const QString html = read(page);
            for (const QString &link : captures(html, LinkPattern)) {
                // Any lower-case scheme followed by a colon, such as http: or mailto:, leaves the
                // link unchecked.
                if (link.contains(QRegularExpression(u"^[a-z]+:"_s)))
                    continue; // a web or mail address
                // Example: "rules.html#fouls" splits into target "rules.html" and anchor "fouls";
                // "#top" has an empty target, so its anchor is looked up in the linking page
                // itself.
                const qsizetype hash = link.indexOf(u'#');
                const QString target = hash < 0 ? link : link.left(hash);
                const QString anchor = hash < 0 ? QString() : link.mid(hash + 1);
                const QString targetPage = target.isEmpty() ? page : target;
                if (!QFileInfo::exists(QDir(helpFolder()).filePath(targetPage)))
                    broken << u"%1: %2 (no such file)re"_s.arg(page, link);
                else if (!anchor.isEmpty() && !anchors(read(targetPage)).contains(anchor))
                    broken << u"%1: %2 (no such anchor)re"_s.arg(page, link);
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }

    void contentsListsEverySection()
    {
        // Only href values count as listed, and they are compared as exact strings, so a section
        // must appear as "page.html#id" exactly.
        const QStringList listed = captures(read(u"index.html"_s), HrefPattern);
        QStringList missing;
        for (const QString &page : pages()) {
            if (page == u"index.html"_s)
                continue;
            // The page itself must also be linked on its own; a link only to one of its sections
            // does not list it.
            if (!listed.contains(page))
                missing << page;
            for (const QString &section : captures(read(page), SectionPattern))
                if (!listed.contains(page + u'#' + section))
                    missing << page + u'#' + section;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }
};

QTEST_MAIN(HelpPagesTest)
#include "tst_helppages.moc"
