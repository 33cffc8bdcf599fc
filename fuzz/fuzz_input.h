#pragma once

// What the fuzz targets share: the application object the core needs, and the input's cut into
// chunks at places the input chooses.

#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace solmek::fuzz {

// Made once, on the first input.
inline void ensureApplication(const char *name)
{
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(name), nullptr};
    static QCoreApplication app(argc, argv);
}

// The first two bytes choose the cuts: the first chunk's length, then the length of every later
// one. `bytes` gets the rest of the input. Empty when the input is shorter than two bytes.
inline QList<QByteArrayView> chunksOf(const uint8_t *data, size_t size, QByteArrayView &bytes)
{
    QList<QByteArrayView> chunks;
    if (size < 2)
        return chunks;
    const qsizetype first = data[0];
    const qsizetype step = qsizetype(data[1]) + 1;
    bytes = QByteArrayView(reinterpret_cast<const char *>(data) + 2, qsizetype(size) - 2);
    qsizetype at = 0;
    qsizetype length = std::min(first, bytes.size());
    while (at < bytes.size()) {
        chunks.append(bytes.sliced(at, length));
        at += length;
        length = std::min(step, bytes.size() - at);
    }
    return chunks;
}

} // namespace solmek::fuzz
