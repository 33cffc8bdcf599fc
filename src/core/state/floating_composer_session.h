#pragma once

#include <QObject>
#include <QString>

namespace solmek {

// Root model of the shell's floating composer. (Start-up stand-in: holds the draft.)
class FloatingComposerSession : public QObject {
    Q_OBJECT
public:
    explicit FloatingComposerSession(QObject *parent = nullptr);

    const QString &draft() const { return m_draft; }
    // Notifies only when the text changed.
    void setDraft(const QString &text);

Q_SIGNALS:
    void changed();

private:
    QString m_draft;
};

} // namespace solmek
