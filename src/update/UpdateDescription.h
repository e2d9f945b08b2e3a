#pragma once
// The update description: an XML document whose second child node (the XML
// declaration being the first) lists the offered updates,
//
//     <?xml version="1.0"?>
//     <updates>
//       <update for="3.1.5">
//         <type>free</type>
//         <uri>https://updates.example/dl/setup.exe</uri>
//         <version>3.1.6</version>
//         <sha256>64 hex digits of the file's SHA-256</sha256>
//       </update>
//     </updates>
//
// and the choice of the entry for the running version.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace update {

// Larger descriptions are not fetched or read.
inline constexpr qint64 MaxDescriptionBytes = 1024 * 1024;

// The parser's account of the document: all zeros and empty texts (but the
// address) after a successful parse.
struct XmlParseError {
    qint64 code = 0; // QXmlStreamReader::Error
    qint64 filePosition = 0;
    qint64 line = 0;
    qint64 linePosition = 0;
    QString reason;
    QString sourceText; // the line in error
    QString url;        // the document's address
};

// One `update` element of the list, in document order.
struct UpdateEntry {
    std::optional<QString> forVersion; // the `for` attribute
    // The text of the last child element of each name; empty when missing.
    QString type;
    QString uri;
    QString version;
    QString sha256;
};

struct UpdateDescription {
    XmlParseError parse;
    bool wellFormed = false;
    // The document has a second child node, the list.
    bool hasList = false;
    QList<UpdateEntry> updates;
    // The system's code of a failed read of the file; 0 when it was read.
    qint64 readError = 0;
};

// Reads a description from its bytes; external entities are never fetched
// (a reference to one makes the document fail).
UpdateDescription readUpdateDescription(const QByteArray &xml, const QString &url);
// Reads the file at path, at most MaxDescriptionBytes of it.
UpdateDescription readUpdateDescriptionFile(const QString &path);

// Why a description could not be used.
enum class OfferError {
    None = 0,
    NoList = 1,              // not well formed, or no second child node
    UpdateWithoutFor = 2,    // an `update` without `for` before the match
    AddressWithoutScheme = 3 // the free update's address holds no "://"
};
QString offerErrorText(OfferError error);

struct Offer {
    OfferError error = OfferError::None;
    // The first entry for the running version; nullopt when there is none.
    std::optional<UpdateEntry> entry;
};

Offer findOffer(const UpdateDescription &description, const QString &runningVersion);

// The 32 bytes of a SHA-256 written as 64 hex digits (blanks around them
// allowed); empty when the text is anything else.
QByteArray sha256FromText(const QString &text);

} // namespace update
