#include "models/pipeline_prospect.h"

#include <QJsonValue>

#include <initializer_list>

namespace solmek {

namespace {

// The value in text form (numbers as their decimal text), trimmed; empty for anything else.
QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString().trimmed();
    case QJsonValue::Double: return value.toVariant().toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: break;
    }
    return {};
}

std::optional<QString> firstText(const QJsonObject &row, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString text = textForm(row.value(QLatin1String(key)));
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

std::optional<QDateTime> firstDate(const QJsonObject &row, std::initializer_list<const char *> keys)
{
    // The first non-empty text decides: one that does not parse leaves the date absent.
    const std::optional<QString> text = firstText(row, keys);
    return text ? parsePipelineDate(*text) : std::nullopt;
}

} // namespace

std::optional<QDateTime> parsePipelineDate(const QString &text)
{
    QString iso = text.trimmed();
    if (iso.size() == 10) {
        const QDate date = QDate::fromString(iso, Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return QDateTime(date, QTime(0, 0));
    }
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

PipelineProspect PipelineProspect::fromRow(const QJsonObject &row)
{
    PipelineProspect p;
    p.name = firstText(row, {"contact_name", "prospect_key", "name", "prospect"}).value_or(unnamed);
    p.company = firstText(row, {"company", "organization", "account"});
    p.stage = firstText(row, {"stage", "status"});
    p.nextFollowUp = firstDate(row, {"next_follow_up_date", "next_follow_up", "follow_up_date"});
    p.lastTouch = firstDate(row, {"last_touch", "last_touch_date", "last_contacted"});
    p.nextAction = firstText(row, {"next_action", "action", "next_step"});
    return p;
}

bool PipelineProspect::isOverdue(const QDate &today) const
{
    // The date as written: a "Z" follow-up is not moved into the local day.
    return nextFollowUp && nextFollowUp->date() < today;
}

const PipelineData &PipelineData::empty()
{
    static const PipelineData none;
    return none;
}

} // namespace solmek
