#pragma once

#include "models/ordered_json.h"
#include "widgets/mixins/screen_context_registration.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace solmek {

// For a detail page: publishes the one record it shows as its screen snapshot. The page gives
// its module id ("reviews.detail") and a function that serializes the record it shows (none
// while the record is not loaded); the serialized "id" becomes the snapshot's target. An ordered
// object goes out in the order it was written; a QJsonObject in its own, sorted, order.
class SingleEntityScreenContext : public ScreenContextRegistration {
    Q_OBJECT
public:
    using Serializer = std::function<std::optional<OrderedJson>()>;

    SingleEntityScreenContext(QWidget *page, QString moduleId, Serializer serializeContextEntity);

    const QString &moduleId() const { return m_moduleId; }
    // "This " and the singular of the module id's first part, unless the page set its own.
    QString contextTitle() const;
    void setContextTitle(QString title) { m_contextTitle = std::move(title); }
    // The order in which the snapshot writes the serialized keys (the rest follow, sorted).
    void setEnvelopeOrder(QStringList keys) { m_envelopeOrder = std::move(keys); }

    // "reviews.detail" -> "This review"; only one trailing "s" is dropped ("This strategie").
    static QString defaultContextTitle(const QString &moduleId);

    std::optional<ScreenSnapshot> buildSnapshot() const override;

private:
    QString m_moduleId;
    Serializer m_serialize;
    std::optional<QString> m_contextTitle;
    QStringList m_envelopeOrder;
};

} // namespace solmek
