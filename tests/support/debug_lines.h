#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace solmek::test {

// The debug lines starting with `prefix` written while it lives; one at a time (the message
// handler is process-wide), the previous handler back after.
class DebugLines {
public:
    explicit DebugLines(QString prefix)
    {
        s_prefix = std::move(prefix);
        s_lines = &captured;
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtDebugMsg && s_lines && text.startsWith(s_prefix))
                s_lines->append(text);
        });
    }
    ~DebugLines()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    DebugLines(const DebugLines &) = delete;
    DebugLines &operator=(const DebugLines &) = delete;

    bool has(const QString &start) const
    {
        return std::any_of(captured.begin(), captured.end(), [&](const QString &l) { return l.startsWith(start); });
    }

    QStringList captured;

private:
    static inline QStringList *s_lines = nullptr;
    static inline QString s_prefix;
    QtMessageHandler m_previous = nullptr;
};

} // namespace solmek::test
