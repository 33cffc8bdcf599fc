#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

// What the tile's settings button opens: the widget instance the assistant tends, with what it
// watches for, how it helps and its subject. For now the sheet shows them and closes with
// "Done"; editing and saving them come with the dashboard's sheets.
struct WidgetSettingsSheet {
    struct Subject {
        QString id;
        QString name;
        bool operator==(const Subject &) const = default;
    };

    QString widgetInstanceId;
    std::optional<QString> synthesisFocus;
    std::optional<QString> actionPolicy;
    std::optional<Subject> subject;

    // None unless the metadata holds a non-empty "widgetInstanceId" text; the texts only when
    // they are texts; the subject only with a non-empty text "id" and a text "name".
    static std::optional<WidgetSettingsSheet> fromCardMetadata(const std::optional<QJsonObject> &metadata);

    // A centred dialog on a window at least 600 wide, a bottom sheet below that. Nothing is
    // answered to the opener.
    static void showFor(QWidget *anchor, const WidgetSettingsSheet &sheet);
    static void showOnDesktop(QWidget *anchor, const WidgetSettingsSheet &sheet);
    static void showOnMobile(QWidget *anchor, const WidgetSettingsSheet &sheet);
};

} // namespace solmek
