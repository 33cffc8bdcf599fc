#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The user's brand kit: name, voice, colours and the file ids of its logo and templates. A
// missing or mistyped value reads as absent; the read never fails.
struct BrandKit {
    QString id;
    QString name;
    bool isDefault = false;
    std::optional<QString> houseTone;
    // "primary", "secondary", "accent" and whatever else the server keeps, as text.
    std::optional<QJsonObject> brandColors;
    std::optional<QString> logoFileId;
    std::optional<QString> bodyFont;
    std::optional<QString> headingFont;
    std::optional<QString> legalFooter;

    // The colour under `key` when it is text, else empty.
    QString color(const QString &key) const;

    static BrandKit fromJson(const QJsonObject &json);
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
