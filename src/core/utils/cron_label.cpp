#include "utils/cron_label.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace solmek {

QString cronToLabel(const QString &cron)
{
    static const QHash<QString, QString> known{
        {QStringLiteral("0 8 * * 1"), QStringLiteral("Monday mornings")},
        {QStringLiteral("0 8 * * *"), QStringLiteral("Every morning")},
        {QStringLiteral("0 9 1 * *"), QStringLiteral("First of the month")},
        {QStringLiteral("0 9 15 * *"), QStringLiteral("Mid-month")},
    };
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = cron.trimmed().split(blanks, Qt::SkipEmptyParts);
    const auto named = known.constFind(fields.join(QLatin1Char(' ')));
    if (named != known.constEnd())
        return *named;
    if (fields.size() == 5 && fields.at(2) == u"*" && fields.at(3) == u"*" && fields.at(4) == u"*")
        return QStringLiteral("Every morning");
    return QStringLiteral("Custom schedule");
}

} // namespace solmek
