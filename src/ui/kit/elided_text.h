#pragma once

#include "theme/app_theme.h"

#include <QWidget>

namespace solmek {

// Wrapped text in a style of the type scale, at most `maxLines` lines, the last one cut
// with an ellipsis. Its colour is a theme token read at paint time.
class ElidedText : public QWidget {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    ElidedText(const QString &text, const TextStyle &style, ColorToken color, int maxLines = 0,
               QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setTextStyle(const TextStyle &style);
    void setColorToken(ColorToken color);
    void setColor(const QColor &color); // a fixed colour instead of a token
    void setMaxLines(int lines);        // 0: no limit
    int maxLines() const { return m_maxLines; }
    void setAlignment(Qt::Alignment alignment);

    // Lines shown at `width` and whether the text was cut.
    int visibleLineCount(int width) const;
    bool isElided(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int totalLines(int width) const;

    QString m_text;
    TextStyle m_style;
    QFont m_font;
    ColorToken m_token = nullptr;
    QColor m_fixed;
    int m_maxLines = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    // Layouts ask for the same few widths again and again (minimum heights are not cached by
    // Qt): the last counts are kept until the text, font or limit changes.
    void forgetLines() const;
    static constexpr int kLineCacheSize = 4;
    mutable int m_linesWidth[kLineCacheSize] = {-1, -1, -1, -1};
    mutable int m_lines[kLineCacheSize] = {};
    mutable int m_linesNext = 0;
};

} // namespace solmek
