#pragma once

#include "models/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One of the user's brand kits: name, default flag, the file ids of its logo, templates and
// fonts, colours, type and voice. A missing or mistyped value reads as absent (or its default);
// the read never fails, so one odd kit does not hide the others.
struct BrandKit {
    QString id;
    QString userId;
    QString name;
    bool isDefault = false;
    std::optional<QString> logoFileId;
    std::optional<QString> monogramFileId;
    std::optional<QString> letterheadTemplateFileId;
    std::optional<QString> deckTemplateFileId;
    std::optional<QString> watermarkFileId;
    std::optional<QStringList> fontFileIds;
    // "primary", "secondary", "accent" and whatever else the server keeps, as text.
    std::optional<QJsonObject> brandColors;
    std::optional<QString> bodyFont;
    std::optional<QString> headingFont;
    std::optional<QString> legalFooter;
    std::optional<QString> houseTone;
    std::optional<bool> fontLicenseAttested;
    QString status = QStringLiteral("ACTIVE");
    // The local time of the read when the server sent none, or one that does not parse.
    QDateTime createdAt;
    QDateTime updatedAt;

    // The colour under `key` when it is text, else empty.
    QString color(const QString &key) const;

    static BrandKit fromJson(const QJsonObject &json);
    // id, userId, name, isDefault, the values present, status and the two times.
    OrderedJson toJson() const;
};

// The values a create or an update sends; only the ones set go out, in this order.
struct BrandKitFields {
    std::optional<QString> name; // required by create, which takes it apart
    std::optional<bool> isDefault;
    std::optional<QString> logoFileId;
    std::optional<QString> monogramFileId;
    std::optional<QString> letterheadTemplateFileId;
    std::optional<QString> deckTemplateFileId;
    std::optional<QString> watermarkFileId;
    std::optional<QStringList> fontFileIds;
    // In the order given: the page sends primary, secondary, accent.
    std::optional<QList<QPair<QString, QString>>> brandColors;
    std::optional<QString> bodyFont;
    std::optional<QString> headingFont;
    std::optional<QString> legalFooter;
    std::optional<QString> houseTone;
    std::optional<bool> fontLicenseAttested;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::BrandKit)
