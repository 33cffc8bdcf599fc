#pragma once

#include "kit/box_painter.h"
#include "kit/elegant_surface_label.h"
#include "kit/kit_button.h"

#include <QAccessible>
#include <QWidget>

#include <functional>

namespace solmek {

using LabColourFn = std::function<QColor(const QWidget *)>;
using LabBoxFn = std::function<BoxStyle(const QWidget *)>;

// A text of the lab: a style, a colour read from the theme on every change, optionally slanted.
ElegantSurfaceLabel *labText(const QString &text, const TextStyle &style, LabColourFn colour, bool italic = false,
                             QWidget *parent = nullptr);

// A box that paints a rounded decoration read from the theme at paint time, behind its layout.
class LabBox : public QWidget {
    Q_OBJECT
public:
    explicit LabBox(LabBoxFn box, QWidget *parent = nullptr);

    void setBox(LabBoxFn box);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LabBoxFn m_box;
};

// A square tile with a tinted fill holding one glyph of the icon font, or a tinted drawing
// when `asset` is given (drawn with `assetInset` around it).
class LabGlyphTile : public QWidget {
    Q_OBJECT
public:
    LabGlyphTile(int size, qreal radius, char32_t glyph, int glyphSize, LabColourFn fill, LabColourFn ink,
                 QWidget *parent = nullptr);

    void setGlyph(char32_t glyph);
    void setColours(LabColourFn fill, LabColourFn ink);
    void setAsset(const QString &asset, int inset);
    char32_t glyph() const { return m_glyph; }
    QString asset() const { return m_asset; }
    QColor inkColour() const { return m_ink ? m_ink(this) : QColor(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    char32_t m_glyph;
    int m_glyphSize;
    LabColourFn m_fill;
    LabColourFn m_ink;
    QString m_asset;
    int m_assetInset = 0;
};

// A painted surface that acts on a tap: a kit button whose content is a layout of children
// (which let the pointer through), its box read from the theme at paint time. Exposed to
// assistive technology as a button (or `role`) that can be the selected one.
class LabTapSurface : public KitButton {
    Q_OBJECT
public:
    LabTapSurface(LabBoxFn box, std::function<void()> onTap, QAccessible::Role role = QAccessible::Button,
                  QWidget *parent = nullptr);

    void setSelectedState(bool selected);
    bool selectedState() const { return m_selected; }
    void setBox(LabBoxFn box);
    // Lets the pointer reach the surface through every child; call once the content is built.
    void passPointerThroughChildren();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LabBoxFn m_box;
    bool m_selected = false;
};

// The screen's small top caption ("Step 1 of 9").
class LabEyebrow : public ElegantSurfaceLabel {
    Q_OBJECT
public:
    explicit LabEyebrow(const QString &text, QWidget *parent = nullptr);
};

// A section caption inside a screen ("Where you already show up").
class LabSectionEyebrow : public ElegantSurfaceLabel {
    Q_OBJECT
public:
    explicit LabSectionEyebrow(const QString &text, QWidget *parent = nullptr);
};

// A read-only field already filled from what the assistant knows; its edit pencil does nothing.
class LabPrefilledField : public LabBox {
    Q_OBJECT
public:
    LabPrefilledField(const QString &label, const QString &value, const QString &note, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QString note() const { return m_note; }

private:
    QString m_label;
    QString m_value;
    QString m_note;
};

// The look of an empty input field; it takes no input. The placeholder is cut with an
// ellipsis after 2 lines, or 4 when `multiline`.
class LabEmptyFormField : public LabBox {
    Q_OBJECT
public:
    LabEmptyFormField(const QString &label, const QString &placeholder, bool multiline, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString placeholder() const { return m_placeholder; }
    bool isMultiline() const { return m_multiline; }
    int maxPlaceholderLines() const { return m_multiline ? 4 : 2; }

private:
    QString m_label;
    QString m_placeholder;
    bool m_multiline;
};

} // namespace solmek
