#pragma once

#include "features/pending_actions/pending_action_blocks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace solmek {

// The post view of the detail page: the header card, the content preview (text, images,
// videos, documents) and the action card, or the processed card once the post is decided.
namespace PendingActionPostView {

struct Handlers {
    std::function<void()> approve;
    std::function<void()> showRejectDialog;
    std::function<void()> approveManualPost;
    std::function<void()> openPlatform;
    std::function<void(QList<QJsonObject> items, QString noun)> downloadAll;
    std::function<void()> copyText;
};

// Readers of a post's content; entries that are no objects are skipped.
QList<QJsonObject> mediaItems(const QJsonObject &action);
QList<QJsonObject> imageItems(const QJsonObject &action);
QList<QJsonObject> videoItems(const QJsonObject &action);
QList<QJsonObject> documentItems(const QJsonObject &action);
bool supportsApiPosting(const QJsonObject &action);
QString platformWebUrl(const QJsonObject &action);
QString platformAppScheme(const QJsonObject &action);

QWidget *build(const QJsonObject &action, const Handlers &handlers, const PendingActionBlocks::BusyTracker &tracker,
               QWidget *parent);

} // namespace PendingActionPostView

} // namespace solmek
