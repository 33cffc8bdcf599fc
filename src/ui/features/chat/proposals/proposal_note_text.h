#pragma once

#include "kit/elided_text.h"

#include <QFont>
#include <QWidget>

namespace solmek {

// Wrapped text in a font of its own (italic, fixed-width) that the type scale has no style
// for; its colour is a theme token read at paint time. Reads as static text.
class ProposalNoteText : public QWidget {
    Q_OBJECT
public:
    ProposalNoteText(const QString &text, const QFont &font, ElidedText::ColorToken color, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    const QFont &textFont() const { return m_font; }

    // The type scale's font for the style, in italics.
    static QFont italic(const TextStyle &style);
    // The fixed-width family at the style's size.
    static QFont monospace(const TextStyle &style);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QFont m_font;
    ElidedText::ColorToken m_color;
};

} // namespace solmek
