#pragma once

// What the accessibility tests share. Every control a keyboard can reach must be usable through
// the accessibility bridge: a control role, a name, and its disabled state. The pieces are the
// ones tools/shots renders (kit pieces, dialogs, sheets, toasts and pages), so a new shot is
// checked as well.

#include "shot_registry.h"

#include "features/artifact_panel/csv_grid.h"
#include "features/artifact_panel/xlsx_viewer.h"
#include "features/chat/artifact_message_card.h"
#include "features/chat/chat_warning_banner.h"
#include "features/chat/chat_widget.h"
#include "features/chat/chat_widget_parts.h"
#include "features/chat/content_message_card.h"
#include "features/chat/conversation_detail_page.h"
#include "features/chat/copy_message_button.h"
#include "features/chat/link_cards/media_link_cards.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/reasoning_box.h"
#include "features/chat/resolved_interrupt_bar.h"
#include "features/composer/composer.h"
#include "kit/kit_button.h"
#include "platform/overlay_host.h"
#include "services/chat/chat_service.h"
#include "shell/app_sidebar.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include "recording_ui_host.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

namespace solmek::test::accessibility {

// The walk runs as several test processes side by side, each taking a share of the shots and of
// the areas: SOLMEK_A11Y_SHARD is "k/n" (unset or malformed: one process takes everything).
struct Shard {
    int index = 0;
    int count = 1;
};

inline Shard currentShard()
{
    static const Shard shard = [] {
        const QStringList parts = qEnvironmentVariable("SOLMEK_A11Y_SHARD").split(QLatin1Char('/'));
        bool okIndex = false;
        bool okCount = false;
        const int index = parts.size() == 2 ? parts.at(0).toInt(&okIndex) : 0;
        const int count = parts.size() == 2 ? parts.at(1).toInt(&okCount) : 1;
        if (!okIndex || !okCount || count < 1 || index < 0 || index >= count)
            return Shard{};
        return Shard{index, count};
    }();
    return shard;
}

// The first share runs the checks of the whole shell; the walk of the shots and the areas are
// dealt out over the other shares (a single process takes them all).
inline bool inShard(int position)
{
    const Shard shard = currentShard();
    if (shard.count == 1)
        return true;
    return shard.index != 0 && position % (shard.count - 1) == shard.index - 1;
}

// Runs one area's test object when it falls in this process's share (areas counted in call order).
inline int runInShard(int (*run)(int, char **), int argc, char **argv)
{
    static int position = 0;
    return inShard(position++) ? run(argc, argv) : 0;
}

using namespace Qt::StringLiterals;

inline bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ColumnHeader:
    case QAccessible::Cell: return true;
    default: return false;
    }
}

// Focusable views that scroll their items; the items are the controls.
inline bool isContainerRole(QAccessible::Role role)
{
    // A tab bar takes the focus for its tabs, which are named on their own.
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
           role == QAccessible::PageTabList;
}

// The names of every static text under `iface`, in tree order.
inline void collectTexts(QAccessibleInterface *iface, QStringList &out)
{
    if (!iface || !iface->isValid())
        return;
    if (iface->role() == QAccessible::StaticText && !iface->state().invisible)
        out.append(iface->text(QAccessible::Name));
    for (int i = 0; i < iface->childCount(); ++i)
        collectTexts(iface->child(i), out);
}

// Every link under `iface`, in tree order.
inline void collectLinks(QAccessibleInterface *iface, QList<QAccessibleInterface *> &out)
{
    if (!iface || !iface->isValid())
        return;
    if (iface->role() == QAccessible::Link)
        out.append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collectLinks(iface->child(i), out);
}

// The first shown widget under `window` with that role and name on the bus, or null.
inline QAccessibleInterface *firstShown(QWidget *window, QAccessible::Role role, const QString &name)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (w->isVisible() && iface && iface->role() == role && iface->text(QAccessible::Name) == name)
            return iface;
    }
    return nullptr;
}

inline QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// The shot, shown in light mode in a window of its size with an overlay host and settled.
inline std::unique_ptr<QWidget> showShot(const shots::Shot &shot)
{
    AppTheme::applyDarkMode(false);
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    OverlayHost::install(window.get());
    if (QWidget *piece = shot.factory(window.get()))
        layout->addWidget(piece);
    window->resize(shot.windowSize.isValid() ? shot.windowSize : window->sizeHint().expandedTo(QSize(200, 120)));
    window->show();
    shots::settle(shot.settleMs);
    return window;
}

inline const shots::Shot *findShot(const QString &name)
{
    const auto &shots = shots::ShotRegistry::all();
    const auto found = std::find_if(shots.begin(), shots.end(), [&](const shots::Shot &s) { return s.name == name; });
    return found == shots.end() ? nullptr : &*found;
}

// The shot named as above; null when there is no such shot.
inline std::unique_ptr<QWidget> showShot(const QString &name)
{
    const shots::Shot *shot = findShot(name);
    return shot ? showShot(*shot) : nullptr;
}

// The shots named, one under another in one light window of `size`, settled for `settleMs`;
// null when one of them is missing.
inline std::unique_ptr<QWidget> showShots(const QStringList &names, QSize size, int settleMs)
{
    AppTheme::applyDarkMode(false);
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    for (const QString &name : names) {
        const shots::Shot *shot = findShot(name);
        if (!shot)
            return nullptr;
        layout->addWidget(shot->factory(window.get()));
    }
    window->resize(size);
    window->show();
    shots::settle(settleMs);
    return window;
}

} // namespace solmek::test::accessibility
