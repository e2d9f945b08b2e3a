// The reader of HTTP responses, whatever a server sends and however the
// network cuts it up: it never crashes or hangs; fed in pieces it reads what
// it reads fed whole (the head, the body, the end or the reason it refuses);
// the body it decodes is never longer than what arrived nor than its cap;
// and once the connection has closed the response has ended or been refused.
//
// The first byte picks the cap (low bits) and whether the connection closes
// after the bytes (high bit), the second how the pieces are cut; the rest is
// what the server sent.

#include "Require.h"
#include "platform/HttpResponseReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <iterator>

using platform::HttpResponseReader;

namespace {

struct Result {
    bool hasHead = false;
    int status = 0;
    QList<HttpResponseReader::Field> fields;
    qint64 announced = -1;
    QByteArray body;
    bool atEnd = false;
    bool failed = false;
    QString error;
    bool operator==(const Result &) const = default;
};

// Feeds answer in pieces whose sizes come from seed (all of it at once when
// seed is 0), taking the body in takes of varying size between them.
Result read(QByteArrayView answer, qint64 cap, bool close, quint32 seed)
{
    HttpResponseReader reader(cap);
    Result result;
    quint32 x = seed;
    const auto next = [&x](quint32 range) {
        x = x * 1103515245u + 12345u;
        return 1 + (x >> 16) % range;
    };
    const auto take = [&] {
        for (;;) {
            const qint64 before = reader.bodyAvailable();
            require(before >= 0 && before <= reader.bodyReceived());
            const QByteArray chunk = reader.takeBody(seed ? next(300) : before);
            require(chunk.size() <= before);
            if (chunk.isEmpty())
                return;
            result.body += chunk;
        }
    };
    for (qsizetype at = 0; at < answer.size();) {
        const qsizetype piece =
            seed ? qMin<qsizetype>(next(64), answer.size() - at) : answer.size() - at;
        reader.feed(answer.sliced(at, piece));
        at += piece;
        take();
    }
    if (close)
        reader.finish();
    take();
    result.hasHead = reader.hasHead();
    result.status = reader.status();
    result.fields = reader.fields();
    result.announced = reader.announcedLength();
    result.atEnd = reader.atEnd();
    result.failed = reader.failed();
    result.error = reader.error();
    require(reader.bodyReceived() == result.body.size());
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static constexpr qint64 Caps[] = {0, 1, 7, 100, 4096, 1 << 20, 1LL << 40, 1LL << 62};
    const qint64 cap = Caps[data[0] % std::size(Caps)];
    const bool close = data[0] & 0x80;
    const quint32 seed = data[1] | 0x100u;
    const QByteArrayView answer(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));

    const Result whole = read(answer, cap, close, 0);
    require(whole.body.size() <= answer.size() && whole.body.size() <= cap);
    require(!(whole.atEnd && whole.failed));
    require(whole.failed == !whole.error.isEmpty());
    require(!close || whole.atEnd || whole.failed);
    require(whole.hasHead || whole.body.isEmpty());
    require(read(answer, cap, close, seed) == whole);
    return 0;
}
