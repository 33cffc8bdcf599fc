#pragma once

#include "kit/kit_button.h"
#include "models/supporter/supporter.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>

namespace solmek {

// The small pieces the supporter pages share: labels, the avatar, chips and the date line.
namespace SupporterParts {

// The first letter of `name` in upper case; "?" for an empty name.
QString initialOf(const QString &name);
QString levelLabel(supporter::SupportLevel level);
// The status's wire value, in upper case.
QString statusLabel(supporter::SupporterStatus status);
// "Mar 5, 2025": the fields of `time` as it was read, in English.
QString shortDate(const QDateTime &time);

} // namespace SupporterParts

// A circle with a name's initial, ringed in a colour.
class SupporterAvatar : public QWidget {
    Q_OBJECT
public:
    SupporterAvatar(const QString &name, const QColor &ring, int diameter, QWidget *parent = nullptr);

    QString initial() const { return m_initial; }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initial;
    QColor m_ring;
    int m_diameter;
};

// A capsule with a label in a tone colour on the tone's soft fill.
class SupporterChip : public QWidget {
    Q_OBJECT
public:
    SupporterChip(const QString &label, const QColor &tone, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QColor m_tone;
};

// A tag of the sheet with its remove mark; the mark is the button ("Remove tag " + the tag).
class SupporterTagChip : public QWidget {
    Q_OBJECT
public:
    explicit SupporterTagChip(const QString &tag, QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    KitButton *removeButton() const { return m_remove; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void removeRequested(const QString &tag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_tag;
    KitButton *m_remove = nullptr;
};

// A small filled pill button (the sheet's "Add").
class SupporterPillButton : public KitButton {
    Q_OBJECT
public:
    SupporterPillButton(const QString &label, char32_t glyph, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
};

} // namespace solmek
