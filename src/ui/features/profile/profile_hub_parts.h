#pragma once

#include "kit/kit_button.h"

#include <QString>
#include <QWidget>

namespace solmek {

class ElidedText;

// A tappable row of the hub's cards: an icon tile, the title over the subtitle, a chevron.
class HubRow : public KitButton {
    Q_OBJECT
public:
    // `icon` names an SVG of "assets/icons/" (without the folder and ".svg").
    HubRow(const QString &icon, const QString &title, const QString &subtitle, int tileSize, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

// A tappable card of one text (the research context, the relevance prompt): the text, or its
// placeholder in the secondary colour, and a centred link ("Edit", "Add Context" …).
class HubTextCard : public KitButton {
    Q_OBJECT
public:
    // An empty `text` shows `placeholder`; `maxLines` 0: no limit.
    HubTextCard(const QString &text, const QString &placeholder, int maxLines, const QString &link,
                QWidget *parent = nullptr);

    QString shownText() const;
    QString linkText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedText *m_text = nullptr;
    ElidedText *m_link = nullptr;
};

// A thin rule over a spaced upper-case label: in the accent, or muted.
class HubDivider : public QWidget {
    Q_OBJECT
public:
    HubDivider(const QString &label, bool muted, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    bool isMuted() const { return m_muted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_muted;
};

// The hub's cards: the clean card with the rows and a thin indented rule between them.
QWidget *hubSettingsCard(const QList<QWidget *> &rows, int indent, QWidget *parent = nullptr);
// One upper-case section title in small secondary text.
QWidget *hubSectionHeader(const QString &title, QWidget *parent = nullptr);
// A thin horizontal rule, indented by `indent` on the left.
QWidget *hubRule(int indent, QWidget *parent = nullptr);
// The text cut to `limit` characters followed by "...", when longer.
QString hubCut(const QString &text, int limit);

} // namespace solmek
