/*
 * Builds the cards, preview rows and audio state that tile tests feed in, and reads back what a
 * tile then shows. Card metadata is given as JSON text, so rows from rowsJson can be placed inside
 * the object passed to cardOf; once a tile exists, shownRowIds and shownTexts walk its child
 * widgets. playAt sets an audio state directly, and playing wraps it with a seek callback that
 * records into the caller's list. The functions are inline so that several test sources can
 * include them without defining them twice.
 */
#pragma once

#include "fake_poll_clock.h"
#include "features/dashboard/disclosure_controls.h"
#include "features/dashboard/preview_item_row.h"
#include "features/dashboard/queue_rows.h"
#include "features/dashboard/tile_accordion.h"
#include "features/dashboard/tile_audio_strips.h"
#include "features/dashboard/tile_chrome.h"
#include "features/dashboard/tile_more_button.h"
#include "features/dashboard/tile_rules.h"
#include "features/dashboard/widget_settings_sheet.h"
#include "features/dashboard/widget_tile.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/seek_slider.h"
#include "platform/overlay_host.h"
#include "services/dashboard/widget_instance_service.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

// What the tile tests build and read back, shared by the body and the audio tests.
namespace solmek::tile_test {

using namespace Qt::StringLiterals;

// The text must hold a JSON object: text that does not parse, or holds an array, gives a card with
// empty metadata and no error.
inline HomeWidget cardOf(const QString &metadata, bool dismissible = true)
{
    HomeWidget card;
    card.id = u"card"_s;
    card.title = u"Pipeline"_s;
    card.subtitle = u"This week"_s;
    card.isDismissible = dismissible;
    card.color = 0xFF1E88E5;
    card.metadata = QJsonDocument::fromJson(metadata.toUtf8()).object();
    return card;
}

// Ids and titles count from 1, so a count of 2 gives r1 "Row 1" and r2 "Row 2"; a count of 0 gives
// "[]".
inline QString rowsJson(int count)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << u"{\"id\":\"r%1\",\"title\":\"Row %1\"}"_s.arg(i);
    return u"["_s + rows.join(u',') + u"]"_s;
}

// isVisibleTo asks whether a row would show if the tile did, so the tile itself need not be on
// screen.
inline QStringList shownRowIds(const WidgetTile &tile)
{
    QStringList ids;
    for (PreviewItemRow *row : tile.findChildren<PreviewItemRow *>())
        if (row->isVisibleTo(&tile))
            ids << row->item().id;
    return ids;
}

// Every text the tile's labels hold.
inline QStringList shownTexts(const QWidget &tile)
{
    QStringList texts;
    for (QLabel *label : tile.findChildren<QLabel *>())
        texts << label->text();
    for (ElidedText *text : tile.findChildren<ElidedText *>())
        texts << text->text();
    return texts;
}

// Puts the host's audio where a player would have it: `id` at the position, or nothing active.
inline void playAt(WidgetTileAudioState &audio, const QString &id, qint64 positionMs, qint64 durationMs,
                   bool isPlaying = true, bool loading = false)
{
    if (id.isEmpty()) {
        audio.clear();
    } else {
        audio.load(id);
        audio.setLoading(loading);
        audio.setPlaying(isPlaying);
    }
    // Both branches end here, so an empty id still gets the duration and position.
    audio.setDuration(durationMs);
    audio.setPosition(positionMs);
}

// The callback keeps the raw `seeks` pointer, so the list must outlive the returned state.
inline std::unique_ptr<WidgetTileAudioState> playing(const QString &id, qint64 positionMs, qint64 durationMs,
                                                     QList<qint64> *seeks)
{
    auto audio = std::make_unique<WidgetTileAudioState>();
    playAt(*audio, id, positionMs, durationMs);
    audio->onSeek = [seeks](qint64 ms) { seeks->append(ms); };
    audio->onToggle = [](const HomeWidgetPreviewItem &) {};
    return audio;
}

// The accessible names of the open popup's rows, or empty without a popup.
inline ElegantPopupMenu *openPopup()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *menu = qobject_cast<ElegantPopupMenu *>(w); menu && menu->isVisible())
            return menu;
    return nullptr;
}

} // namespace solmek::tile_test
