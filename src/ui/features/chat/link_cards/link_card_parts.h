#pragma once

#include "features/chat/link_card_style.h"
#include "kit/elegant_card.h"
#include "kit/kit_button.h"

#include <QString>

#include <functional>

namespace solmek {

class ElidedText;

// A square tile with one glyph on a light fill (the file and video tiles), or a bare glyph.
class LinkGlyphTile : public QWidget {
    Q_OBJECT
public:
    // `tileSize` 0: the bare glyph, no fill.
    LinkGlyphTile(char32_t glyph, int glyphSize, int tileSize, QColor color, QColor fill, QWidget *parent = nullptr);

    char32_t glyph() const { return m_glyph; }
    void setGlyph(char32_t glyph);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    int m_glyphSize;
    int m_tileSize;
    QColor m_color;
    QColor m_fill;
};

// The row of every media, file and entity card: a leading tile, a title above a second line,
// a trailing glyph; the whole card is the tap target.
class LinkCardRow : public ElegantCard {
    Q_OBJECT
public:
    LinkCardRow(QWidget *leading, const QString &title, const QString &subtitle, char32_t trailing,
                QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    char32_t trailingGlyph() const;
    QWidget *leading() const { return m_leading; }

protected:
    void setTrailingGlyph(char32_t glyph);
    LinkCardStyle m_style;

private:
    QWidget *m_leading;
    ElidedText *m_title;
    ElidedText *m_subtitle;
    LinkGlyphTile *m_trailing;
};

// The label as underlined text in the link colour; the text is the tap target, a link on the
// accessibility bus.
class LinkText : public KitButton {
    Q_OBJECT
public:
    LinkText(const QString &label, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont linkFont() const;
    LinkCardStyle m_style;
};

} // namespace solmek
