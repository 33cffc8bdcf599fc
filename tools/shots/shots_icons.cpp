// The provider badges and conversation-source icons: every file the provider and source
// tables name, drawn as the kit draws them (icon tiles, chat rows).
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/chat/clean_chat_list_item.h"
#include "kit/icon_grid.h"
#include "models/conversation_source.h"
#include "theme/provider_icons.h"
#include "utils/conversation_source_utils.h"

#include <QFileInfo>

#include <algorithm>

namespace solmek::shots {
namespace {

// One tile per icon file, labelled with the keys that name it.
QWidget *providerBadges()
{
    QStringList keys = providerIconKeys();
    std::sort(keys.begin(), keys.end());
    QList<QPair<QString, QStringList>> files;
    for (const QString &key : std::as_const(keys)) {
        const QString stem = QFileInfo(*providerIconAsset(key)).completeBaseName();
        auto it = std::find_if(files.begin(), files.end(), [&](const auto &f) { return f.first == stem; });
        if (it == files.end())
            files.append({stem, {key}});
        else
            it->second.append(key);
    }
    QList<IconGridItem> items;
    for (const auto &file : std::as_const(files))
        items.append({file.first, std::nullopt, file.second.join(QStringLiteral(", ")), {}, false});
    return new IconGrid(items);
}

QWidget *sourceRows()
{
    const QDateTime now(QDate(2026, 3, 15), QTime(12, 0));
    auto *column = shotColumn({}, 0, false);
    for (const auto &entry : WireTable<ConversationSource>::entries) {
        // The conversation list shows the chat icon where a source has none.
        const QString asset =
            ConversationSourceUtils::assetFor(entry.value).value_or(QStringLiteral("assets/icons/conversation.svg"));
        auto *row = new CleanChatListItem(
            QString::fromLatin1(entry.wire), std::nullopt, asset, [] {}, now);
        row->setClock([now] { return now; });
        column->layout()->addWidget(row);
    }
    return column;
}

} // namespace

SOLMEK_SHOT(
    "icons-provider-badges", [](QWidget *) { return providerBadges(); }, QSize(640, 560));
SOLMEK_SHOT(
    "icons-conversation-sources", [](QWidget *) { return sourceRows(); }, QSize(560, 860));

} // namespace solmek::shots
