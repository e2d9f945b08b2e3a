/*
 * Parses the update description's bytes with a streaming XML reader. It counts the document's
 * top-level nodes the way a DOM would and collects each `update` element directly under the root,
 * with its four known children. Any reader error, including the one raised for external entities,
 * fills the parse report and empties the list. The file reader refuses input over
 * MaxDescriptionBytes before parsing. findOffer then picks the first entry whose `for` matches the
 * running version, and sha256FromText turns an entry's checksum text into raw bytes.
 */
#include "update/UpdateDescription.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace update {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("update", text);
}

// The report shows the line in error; a long one is cut.
constexpr qsizetype MaxSourceText = 256;

QString lineText(const QByteArray &xml, qint64 line)
{
    qsizetype start = 0;
    for (qint64 n = 1; n < line; ++n) {
        const qsizetype end = xml.indexOf('\n', start);
        if (end < 0)
            return QString();
        start = end + 1;
    }
    qsizetype end = xml.indexOf('\n', start);
    if (end < 0)
        end = xml.size();
    // Takes at most four times MaxSourceText bytes before decoding, which is enough for
    // MaxSourceText characters even at four UTF-8 bytes each; carriage returns are then dropped
    // and the text is cut to MaxSourceText.
    QString text = QString::fromUtf8(xml.mid(start, qMin(end - start, MaxSourceText * 4)));
    text.remove(u'\r');
    return text.left(MaxSourceText);
}

// The children of an `update` that the offer reads.
enum class Field { None, Type, Uri, Version, Sha256 };

Field fieldNamed(QStringView name)
{
    if (name == "type"_L1)
        return Field::Type;
    if (name == "uri"_L1)
        return Field::Uri;
    if (name == "version"_L1)
        return Field::Version;
    if (name == "sha256"_L1)
        return Field::Sha256;
    return Field::None;
}

// Field::None leaves the entry unchanged, and a repeated child overwrites the earlier one, so the
// last child of each name wins.
void setField(UpdateEntry &entry, Field field, const QString &text)
{
    switch (field) {
    case Field::Type:
        entry.type = text;
        break;
    case Field::Uri:
        entry.uri = text;
        break;
    case Field::Version:
        entry.version = text;
        break;
    case Field::Sha256:
        entry.sha256 = text;
        break;
    case Field::None:
        break;
    }
}

QString neverFetched(QStringView entity)
{
    return translated("The entity \"%1\" is not read: external entities are never fetched.")
        .arg(entity);
}

XmlParseError failedRead(const QString &url, const QString &reason)
{
    XmlParseError error;
    error.code = QXmlStreamReader::CustomError;
    error.reason = reason;
    error.url = url;
    return error;
}

} // namespace

UpdateDescription readUpdateDescription(const QByteArray &xml, const QString &url)
{
    UpdateDescription d;
    d.parse.url = url;
    QXmlStreamReader reader(xml);

    // The document's child nodes as a DOM counts them: the declaration, the
    // document type, comments and processing instructions, the root element.
    int children = 0;
    // The root element's index among the counted top-level nodes; it stays -1 until the root
    // starts.
    int rootIndex = -1;
    int depth = 0;             // elements open
    qsizetype entry = -1;      // the `update` being read, while depth >= 2
    Field field = Field::None; // its child being read, while depth >= 3
    QString text;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // A declaration counts only when it names a version, so a document without one starts
            // counting at its root.
            if (!reader.documentVersion().isEmpty())
                ++children;
            break;
        case QXmlStreamReader::DTD:
            // The reader never fetches an external entity; it would read as
            // nothing, so a document that declares one is refused.
            for (const QXmlStreamEntityDeclaration &e : reader.entityDeclarations()) {
                // An entity with a system or public identifier is external; the first one raises
                // the error, yet the DTD is still counted as a node.
                if (!e.systemId().isEmpty() || !e.publicId().isEmpty()) {
                    reader.raiseError(neverFetched(e.name()));
                    break;
                }
            }
            ++children;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            // Only those outside the root count; comments and instructions inside it are ignored.
            if (depth == 0)
                ++children;
            break;
        case QXmlStreamReader::StartElement:
            if (depth == 0) {
                // The root takes the current count as its index: 1 after a declaration alone, 2
                // when a comment also precedes it.
                rootIndex = children++;
            } else if (depth == 1 && reader.qualifiedName() == "update"_L1) {
                UpdateEntry e;
                for (const QXmlStreamAttribute &a : reader.attributes()) {
                    if (a.qualifiedName() == "for"_L1)
                        e.forVersion = a.value().toString();
                }
                d.updates.append(e);
                entry = d.updates.size() - 1;
            } else if (depth == 2 && entry >= 0) {
                field = fieldNamed(reader.qualifiedName());
                text.clear();
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            // Depth is lowered first, so depth 2 here means a child of an `update` has just
            // closed, and depth 1 means an `update` itself has.
            --depth;
            if (depth == 2 && field != Field::None) {
                setField(d.updates[entry], field, text.trimmed());
                field = Field::None;
            } else if (depth == 1) {
                entry = -1;
            }
            break;
        case QXmlStreamReader::Characters:
            // The text may arrive in several pieces; it is joined here and trimmed when the child
            // closes.
            if (field != Field::None)
                text += reader.text();
            break;
        case QXmlStreamReader::EntityReference:
            // Any entity reference the reader reports is refused in the same way as an external
            // declaration.
            reader.raiseError(neverFetched(reader.name()));
            break;
        default:
            break;
        }
    }

    // On error the report records the reader's position, its reason without CRLFs and the
    // offending line, and the entries read so far are dropped.
    if (reader.hasError()) {
        d.parse.code = reader.error();
        d.parse.filePosition = reader.characterOffset();
        d.parse.line = reader.lineNumber();
        d.parse.linePosition = reader.columnNumber();
        d.parse.reason = reader.errorString().remove("\r\n"_L1);
        d.parse.sourceText = lineText(xml, d.parse.line);
        d.updates.clear();
        return d;
    }
    d.wellFormed = true;
    // At least two top-level nodes are needed; a root alone, or nothing, means there is no second
    // child node.
    d.hasList = children >= 2;
    // Only the root element has children; when it is not the second child
    // node, the list is a node without any.
    if (rootIndex != 1)
        d.updates.clear();
    return d;
}

UpdateDescription readUpdateDescriptionFile(const QString &path)
{
    const QString url = QUrl::fromLocalFile(path).toString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        UpdateDescription d;
        d.parse =
            failedRead(url, translated("The file could not be read: %1").arg(file.errorString()));
        d.readError = file.error();
        return d;
    }
    // Reading one byte past the limit tells an over-long file from one of exactly the limit.
    const QByteArray xml = file.read(MaxDescriptionBytes + 1);
    // A read error is reported ahead of the size; readError keeps the file's error code either
    // way, which is NoError (0) when only the size failed.
    if (file.error() != QFileDevice::NoError || xml.size() > MaxDescriptionBytes) {
        UpdateDescription d;
        d.parse = file.error() != QFileDevice::NoError
            ? failedRead(url, translated("The file could not be read: %1").arg(file.errorString()))
            : failedRead(url,
                         translated("The file is larger than %1 bytes.").arg(MaxDescriptionBytes));
        d.readError = file.error();
        return d;
    }
    return readUpdateDescription(xml, url);
}

QString offerErrorText(OfferError error)
{
    switch (error) {
    case OfferError::None:
        break;
    case OfferError::NoList:
        return translated("The update information holds no list of updates.");
    case OfferError::UpdateWithoutFor:
        return translated(
            "An update in the update information does not name the version it is for.");
    case OfferError::AddressWithoutScheme:
        return translated("The address of the update holds no \"://\".");
    }
    return QString();
}

// Entries are checked in document order. An entry without `for` before the match fails the whole
// description, while one after the match is never reached. A list with no match yields no error
// and no entry.
Offer findOffer(const UpdateDescription &description, const QString &runningVersion)
{
    Offer offer;
    if (!description.wellFormed || !description.hasList) {
        offer.error = OfferError::NoList;
        return offer;
    }
    for (const UpdateEntry &entry : description.updates) {
        if (!entry.forVersion) {
            offer.error = OfferError::UpdateWithoutFor;
            return offer;
        }
        if (*entry.forVersion == runningVersion) {
            offer.entry = entry;
            return offer;
        }
    }
    return offer;
}

// Accepts exactly 64 hex digits of either case after trimming; 63 digits, or a 'g' among them,
// gives an empty array, which the free-update path treats as no checksum.
QByteArray sha256FromText(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.size() != 64)
        return QByteArray();
    for (const QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return QByteArray();
    }
    return QByteArray::fromHex(digits.toLatin1());
}

} // namespace update
