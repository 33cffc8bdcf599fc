#pragma once

#include "kit/elegant_surface.h"
#include "kit/kit_button.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace solmek {

class ElegantSurfaceLabel;

// The pieces the strategy draft card and sheet share.

// The rounded card both stand on: radius 20, the card background, a soft layered shadow.
class StrategyCardSurface : public ElegantSurface {
    Q_OBJECT
public:
    explicit StrategyCardSurface(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The column of a draft card or sheet: on the card surface that fills `owner` down to 12 px
// above its bottom edge.
QVBoxLayout *strategyCardColumn(QWidget *owner);

// The badge and the two lines at the top: a title and "Solmek · just now".
class DraftRibbon : public QWidget {
    Q_OBJECT
public:
    DraftRibbon(char32_t glyph, const QString &title, QWidget *parent = nullptr);
    static QString byline() { return QStringLiteral("Solmek · just now"); }
};

// A rule across the card.
class HairlineDivider : public QWidget {
public:
    HairlineDivider(qreal thickness, std::function<QColor(const QWidget *)> color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_thickness;
    std::function<QColor(const QWidget *)> m_color;
};

// A 16-pixel accent glyph beside an upper-case label.
class DraftSectionLabel : public QWidget {
    Q_OBJECT
public:
    DraftSectionLabel(char32_t glyph, const QString &label, QWidget *parent = nullptr);
};

// A tinted pill with an optional glyph or icon asset and a label; read as its text.
class DraftChip : public QLabel {
    Q_OBJECT
public:
    struct Look {
        QColor fill;
        QColor border;
        QColor ink;
        TextStyle style;
        char32_t glyph = 0;
        QString svgAsset;
    };
    DraftChip(const QString &label, Look look, QWidget *parent = nullptr);
    // The look read again on every theme change.
    DraftChip(const QString &label, std::function<Look(const QWidget *)> look, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    Look m_look;
    std::function<Look(const QWidget *)> m_lookOf;
};

// A small glyph in a fixed colour, beside text that says what it means.
class DraftGlyph : public QWidget {
public:
    DraftGlyph(char32_t glyph, int size, std::function<QColor(const QWidget *)> color, QWidget *parent = nullptr);
    void setGlyph(char32_t glyph);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    int m_size;
    std::function<QColor(const QWidget *)> m_color;
};

// A wrapped text in a draft style.
ElegantSurfaceLabel *draftText(const QString &text, const TextStyle &style,
                               std::function<QColor(const QWidget *)> color, QWidget *parent);

// The one italic line a card shows when it cannot show itself.
QLabel *italicLine(const QString &text, QWidget *parent);

} // namespace solmek
