#pragma once

#include <QString>

namespace solmek {

// The plain-text clipboard, behind an interface so that tests read what a page copied without
// touching the system's. Pages that copy take one and fall back to the system clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

// The system clipboard through Qt.
class QtClipboard : public Clipboard {
public:
    void setText(const QString &text) override;
    QString text() const override;
};

} // namespace solmek
