// Any bytes read as a record file give fields without a crash or a hang, and
// the fields read write back as a file that reads as the same fields (but
// for the quotes and line breaks a quoted text cannot carry).

#include "files/RecordFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    files::RecordReader reader(bytes);
    files::Record fields;
    while (std::optional<files::Field> field = reader.next()) {
        fields.append(*field);
        // Every field but an empty one after a last comma takes a byte.
        if (fields.size() > qsizetype(size) + 1)
            std::abort();
    }
    if (fields.isEmpty())
        return 0;

    files::Record expected = fields;
    for (files::Field &field : expected) {
        if (field.kind == files::Field::Kind::Quoted)
            field.text.replace(u'"', u'\'');
    }
    if (files::RecordReader(files::recordFile({fields})).take(fields.size() + 1) != expected)
        std::abort();
    return 0;
}
