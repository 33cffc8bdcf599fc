#include "utils/template_blanks.h"

#include <QRegularExpression>

#include <algorithm>

namespace solmek::TemplateBlanks {

QList<qint64> extractPlaceholderIndices(const QString &text)
{
    static const QRegularExpression blank(QStringLiteral("\\{\\{(\\d+)\\}\\}"));
    QList<qint64> out;
    auto it = blank.globalMatch(text);
    while (it.hasNext()) {
        bool ok = false;
        const qint64 number = it.next().captured(1).toLongLong(&ok);
        if (ok && number > 0 && !out.contains(number))
            out.append(number);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList variables(const QString &text)
{
    QStringList out;
    for (const qint64 number : extractPlaceholderIndices(text))
        out.append(QString::number(number));
    return out;
}

Insertion insertNextBlank(const QString &text, int selectionStart, int selectionEnd)
{
    const QList<qint64> used = extractPlaceholderIndices(text);
    const qint64 next = used.isEmpty() ? 1 : used.last() + 1;
    const QString blank = QStringLiteral("{{") + QString::number(next) + QStringLiteral("}}");
    const int start = std::min(selectionStart, selectionEnd);
    const int end = std::max(selectionStart, selectionEnd);
    if (start < 0 || end > text.size()) {
        const QString appended = text + blank;
        return {appended, int(appended.size())};
    }
    QString out = text;
    out.replace(start, end - start, blank);
    return {out, start + int(blank.size())};
}

} // namespace solmek::TemplateBlanks
