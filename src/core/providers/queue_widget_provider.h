#pragma once

#include "services/dashboard/widget_provider.h"

#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

// The card texts and looks a queue provider fixes; the rest comes from the module's map.
struct QueueCardLook {
    QString cardId;
    WidgetPriority priority = WidgetPriority::high;
    QString title;
    QString icon;
    std::optional<QString> iconAsset;
    QRgb color = 0;
    std::optional<QString> actionLabel;
    std::optional<QString> actionRoute;
};

// A queue whose map carries rows and an optional analysis with a headline; the headline, when
// it has one, is the subtitle.
class HeadlineQueueWidgetProvider : public SingleModuleWidgetProvider {
public:
    struct Config {
        QueueCardLook look;
        // The subtitle without a headline, from the number of rows.
        std::function<QString(qsizetype rows)> countLine;
        // The module's own "title" names the card when it is not blank (the briefing).
        bool titleFromModule = false;
    };

    HeadlineQueueWidgetProvider(QString moduleId, int priority, QString logTag, Config config);

    QCoro::Task<bool> hasWidgets() override;
    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;

private:
    Config m_config;
};

// A queue of drafted replies: the action queue's items when it has some, else the rows.
class ReplyQueueWidgetProvider : public SingleModuleWidgetProvider {
public:
    struct Config {
        QueueCardLook look;
        QString noun;       // for one entry
        QString pluralNoun; // for any other count
        QString tail;       // after the noun: " · proposed replies ready"
        // A card whenever the map exists, even without rows or a queue.
        bool alwaysShown = false;
    };

    ReplyQueueWidgetProvider(QString moduleId, int priority, QString logTag, Config config);

    QCoro::Task<bool> hasWidgets() override;
    std::optional<HomeWidget> cardFor(const QJsonObject &moduleData) const override;

private:
    Config m_config;
};

} // namespace solmek
