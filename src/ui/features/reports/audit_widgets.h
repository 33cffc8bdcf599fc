#pragma once

#include "kit/elegant_surface_label.h"
#include "kit/kit_button.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

// A rounded choice of the audit form. A period reads as a radio button that can be the
// selected one; a competitor reads as a check box, checked while selected.
class AuditChoiceChip : public KitButton {
    Q_OBJECT
public:
    enum class Kind { period, competitor };

    AuditChoiceChip(Kind kind, const QString &label, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    const QString &label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    Kind m_kind;
    QString m_label;
    bool m_selected = false;
};

// "Include competitor analysis": a row with a round mark at its end, filled and checked while on.
class AuditToggleRow : public KitButton {
    Q_OBJECT
public:
    explicit AuditToggleRow(const QString &label, QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}
};

// One end of the custom period, "MMM d, yyyy" in a box; a press opens its picker.
class AuditDateBox : public KitButton {
    Q_OBJECT
public:
    AuditDateBox(const QString &which, const QString &date, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The full-width indigo-to-violet button; while busy a small white ring turns in place of the
// label and presses are ignored by the page.
class AuditGenerateButton : public KitButton {
    Q_OBJECT
public:
    explicit AuditGenerateButton(const QString &label, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_busy = false;
    qreal m_angle = 0;
    QVariantAnimation *m_spin = nullptr;
    class ShownLoop *m_spinLoop = nullptr;
};

// The sentiment split: green, orange and red segments in the proportion of their weights; a
// zero weight takes no width.
class AuditSentimentBar : public QWidget {
    Q_OBJECT
public:
    explicit AuditSentimentBar(QList<int> weights, QWidget *parent = nullptr);
    const QList<int> &weights() const { return m_weights; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_weights;
};

// A glyph in a theme token's colour, read again when the palette changes.
class AuditGlyph : public QWidget {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);
    AuditGlyph(char32_t glyph, int size, ColorToken token, QWidget *parent = nullptr);
    // A fixed colour instead of the token.
    AuditGlyph(char32_t glyph, int size, QColor color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    int m_size;
    ColorToken m_token = nullptr;
    QColor m_color;
};

namespace AuditParts {

// Server text shown as written: plain, wrapped, nothing in it opens by itself.
ElegantSurfaceLabel *text(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                          const QString &objectName = {});
ElegantSurfaceLabel::ColorFn fixed(const QColor &color);
ElegantSurfaceLabel::ColorFn primaryInk();
ElegantSurfaceLabel::ColorFn secondaryInk();
// A round dot of `size` px.
QWidget *dot(const QColor &color, int size);
// A small pill: the text in `color` on the same colour at 15 %, painted in capitals when `upper`
// (its accessible name keeps the text as given).
QWidget *pill(const QString &text, ElegantSurfaceLabel::ColorFn color, const QString &objectName, bool upper = false);

} // namespace AuditParts

} // namespace solmek
