#pragma once

#include "features/broadcasts/broadcasts_style.h"

#include <QDateTime>
#include <QFont>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

// A JSON value as the broadcast pages show it: text as it is, numbers in decimal, nothing for
// absent, null, lists and objects.
QString broadcastText(const QJsonValue &value);
// object[outer][inner] as text; empty when either level is missing.
QString broadcastNestedText(const QJsonObject &object, const char *outer, const char *inner);
// A count field: a number, else 0.
int broadcastCount(const QJsonObject &object, const char *key);

// The colour and glyph of a status badge.
struct BroadcastTone {
    QColor color;
    char32_t glyph = 0;
};
// A broadcast's status: COMPLETED, IN_PROGRESS, FAILED, else neutral.
BroadcastTone sagaStatusTone(const QString &status, const BroadcastsStyle &style);
// A post's status: SUCCESS, EXECUTING, FAILED, PENDING_APPROVAL, else neutral.
BroadcastTone postStatusTone(const QString &status, const BroadcastsStyle &style);
// The status as received with every "_" a blank.
QString broadcastStatusText(const QString &status);
// "Twitter/X", "Instagram", … ; "Unknown" for none; else the text with its first letter raised.
QString broadcastPlatformName(const QString &platform);
// The first letter of a name, upper-cased; "?" for an empty name.
QString broadcastInitial(const QString &name);

// The list pages' date line: "Just now", "5m ago", "3h ago", "2d ago", then "5/3/2025" from
// the time as written. Empty stays empty; text that is no ISO 8601 time is shown unchanged.
QString broadcastListDate(const QString &createdAt, const QDateTime &now = QDateTime::currentDateTime());
// The broadcast page's date text: "5/3/2025 09:07" from the time as written.
QString broadcastDetailDate(const QString &text);

// The size and look of a rounded pill with a glyph and a text in its tone, in `font`; `small`
// is the post cards' size.
QSize broadcastPillSize(const QString &text, const QFont &font, bool small);
void paintBroadcastPill(QPainter &p, const QRectF &box, const QString &text, const BroadcastTone &tone,
                        const QFont &font, bool small);

// A badge's tone, read from the looks of the mode in force.
using BroadcastToneOf = std::function<BroadcastTone(const BroadcastsStyle &)>;

// A rounded pill with a glyph and a status text in its tone (taken again on a theme change).
class BroadcastBadge : public QWidget {
    Q_OBJECT
public:
    BroadcastBadge(const QString &text, BroadcastToneOf tone, bool small, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QColor color() const { return m_tone.color; }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    BroadcastToneOf m_toneOf;
    BroadcastTone m_tone;
    bool m_small;
    QFont m_font;
    // Measured once: the text and font never change, and layouts ask often.
    QSize m_size;
};

// The round badge with the first letter of a person's name on the indigo-to-violet gradient.
class BroadcastInitialBadge : public QWidget {
    Q_OBJECT
public:
    BroadcastInitialBadge(const QString &name, int diameter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initial;
};

// A text of one line drawn by the widget that holds it, shaped once for the width it is drawn
// at: cards are made as they scroll into view, and every widget less is one less to create,
// polish, show and measure.
class PaintedLineText {
public:
    PaintedLineText(const QString &text, const TextStyle &style);

    const QString &text() const { return m_text; }
    qreal lineHeight() const { return m_lineHeight; }
    qreal naturalWidth() const;
    // In `box`, cut with an ellipsis when it is wider, centred as a line box in its height.
    void paint(QPainter &p, const QRectF &box, const QColor &color);

private:
    QString m_text;
    QFont m_font;
    qreal m_lineHeight;
    QStaticText m_shown;
    int m_shownWidth = -1;
};

// A person's round initial badge and the name beside it, drawn in a box.
class BroadcastPersonPainter {
public:
    BroadcastPersonPainter(const QString &name, int diameter, const BroadcastsStyle &style);
    const QString &name() const { return m_name.text(); }
    int height() const;
    int naturalWidth() const;
    // Colours of the theme in force for `context`.
    void paint(QPainter &p, const QRect &box, const QWidget *context);

private:
    PaintedLineText m_name;
    QString m_initial;
    int m_diameter;
    QFont m_initialFont;
};

// A card's last line: a clock, the date, and a chevron at the right end.
class BroadcastFootPainter {
public:
    BroadcastFootPainter(const QString &date, const BroadcastsStyle &style);
    const QString &date() const { return m_date.text(); }
    int height() const;
    int naturalWidth() const;
    void paint(QPainter &p, const QRect &box, const QWidget *context);

private:
    PaintedLineText m_date;
};

// A count pill of a broadcast: its text, and its tone as a colour of the looks in force.
struct BroadcastPill {
    QString text;
    QColor BroadcastsStyle::*color = &BroadcastsStyle::neutral;
    char32_t glyph = 0;
};

// Where pills of `sizes` stand in a row of `width` that wraps onto more lines as it needs.
QList<QRect> placeBroadcastPills(const QList<QSize> &sizes, int width);

// A drawn line as a widget of its own, read by assistive technology as static text.
class BroadcastPaintedLine : public QWidget {
    Q_OBJECT
protected:
    BroadcastPaintedLine(const QString &text, QWidget *parent);
};

class BroadcastPersonLine : public BroadcastPaintedLine {
    Q_OBJECT
public:
    BroadcastPersonLine(const QString &name, int diameter, const BroadcastsStyle &style, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_painter.naturalWidth(), m_painter.height()}; }
    QSize minimumSizeHint() const override { return {0, m_painter.height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BroadcastPersonPainter m_painter;
};

class BroadcastFootLine : public BroadcastPaintedLine {
    Q_OBJECT
public:
    BroadcastFootLine(const QString &date, const BroadcastsStyle &style, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {m_painter.naturalWidth(), m_painter.height()}; }
    QSize minimumSizeHint() const override { return {0, m_painter.height()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BroadcastFootPainter m_painter;
};

// The platform's mark: its provider icon tinted with the platform colour, or a generic glyph.
QWidget *broadcastPlatformMark(const QString &platform, int size, QWidget *parent = nullptr);

// One placeholder card of two grey bars, the lists' loading view.
QWidget *broadcastSkeletonCard(QWidget *parent = nullptr);

// A small glyph in a colour, beside a text (clock, chevron …).
QWidget *broadcastRowGlyph(char32_t glyph, const QColor &color, QWidget *parent = nullptr);

} // namespace solmek
