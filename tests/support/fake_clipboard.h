#pragma once

#include "platform/clipboard.h"

#include <QStringList>

namespace solmek::test {

// Keeps what was copied, in order, instead of the system clipboard.
class FakeClipboard : public Clipboard {
public:
    void setText(const QString &text) override { copied.append(text); }
    QString text() const override { return copied.isEmpty() ? QString() : copied.last(); }

    QStringList copied;
};

} // namespace solmek::test
