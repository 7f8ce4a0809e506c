// The sayings lists and their picks. The first four bytes seed the draws, the rest is the list.
// Promises: no item holds a line end; the file reads as the text parses; a pick is an item of the
// list or silence, never anything else; pickIndex stays within 0..n.
#include "characters/sayings.h"
#include "fuzzsupport.h"

#include <cmath>
#include <cstring>

using namespace wl;

namespace
{

QString listPath()
{
    return fuzz::scratchFolder() + QStringLiteral("/list.lst");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quint32 seed = 0;
    float r = 0;
    if (size >= 4) {
        std::memcpy(&seed, data, 4);
        r = float(seed >> 8) / float(1 << 24); // every float of 0 <= r < 1 on a 2^-24 grid
        data += 4;
        size -= 4;
    }
    const QByteArray text = fuzz::bytesOf(data, size);
    const QStringList items = parseSayings(text);
    fuzz::expect(items.size() <= kMaxSayings, "items stay within the cap");
    for (const QString &item : items)
        fuzz::expect(!item.contains(QLatin1Char('\r')) && !item.contains(QLatin1Char('\n')),
                     "no item holds a line end");

    const int n = int(items.size());
    const int k = pickIndex(r, n);
    fuzz::expect(k >= 0 && k <= qMax(n, 0), "pickIndex stays within 0..n");
    const float after = std::nextafter(r, 1.0f);
    fuzz::expect(after >= 1 || pickIndex(after, n) >= k, "pickIndex never goes down as r grows");

    fuzz::writeFile(listPath(), text);
    const std::optional<QStringList> read = readSayings(listPath());
    fuzz::expect(read && *read == items, "the file reads as the text parses");

    SeededRandom rng(seed);
    const std::optional<QString> once = pickOnce(listPath(), rng);
    const bool canPick = !items.isEmpty() && !items.first().isEmpty();
    fuzz::expect(once.has_value() == canPick, "a pick has a value exactly when one can succeed");
    if (once)
        fuzz::expect(once->isEmpty() || items.contains(*once), "a pick is an item or silence");
    const QString saying = pickSayingFromFile(listPath(), rng);
    fuzz::expect(saying.isEmpty() || items.contains(saying), "a saying is an item or silence");
    return 0;
}
