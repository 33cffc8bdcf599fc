#pragma once

#include "theme/app_theme.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

namespace solmek {

class TextWidths;

// Wrapped text in a style of the type scale, at most `maxLines` lines, the last one cut
// with an ellipsis. Its colour is a theme token read at paint time.
class ElidedText : public QWidget {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    ElidedText(const QString &text, const TextStyle &style, ColorToken color, int maxLines = 0,
               QWidget *parent = nullptr);
    ~ElidedText() override;

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setTextStyle(const TextStyle &style);
    void setColorToken(ColorToken color);
    void setColor(const QColor &color); // a fixed colour instead of a token
    // The colour the text is drawn in now.
    QColor color() const { return m_token ? m_token(this) : m_fixed; }
    void setMaxLines(int lines); // 0: no limit
    int maxLines() const { return m_maxLines; }
    void setAlignment(Qt::Alignment alignment);
    // The style's font slanted (a quoted or secondary remark); kept across style changes.
    void setItalic(bool italic);
    // For a text that takes the width its row gives it whatever it asks (a card's title beside
    // a stretch): its preferred width is a bound from its glyphs' advances, and a text that
    // plainly fits its line is not shaped until it is drawn.
    void setFillsRow(bool fills);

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
    // Whether the text fits on one line at `width`, when the one-line width tells it plainly.
    std::optional<bool> fitsOneLine(int width) const;
    void forgetMeasures();

    // Layouts ask for the same few widths many times a pass; breaking the text into lines is
    // the costly part, so the last answers are kept until the text, style or limit changes.
    struct LineSpan {
        int start = 0;
        int length = 0;
        qreal natural = 0;
    };
    struct MeasuredLines {
        int width = -1;
        int lines = 0;
        // Where the lines that show break, kept so the paint draws the lines measured here.
        std::vector<LineSpan> spans;
    };
    // The text broken into lines at `width`, measured once for the count and the paint.
    const MeasuredLines &brokenAt(int width) const;
    mutable std::array<MeasuredLines, 4> m_measured{};
    mutable int m_nextMeasured = 0;
    mutable int m_widest = -1;
    // The text's width on one line (-1: not measured; no use when it holds a hard break).
    mutable qreal m_natural = -1;
    // A width the text does not pass on one line, for a text that fills its row (-1: not
    // asked yet, 0: none to be had).
    mutable qreal m_bound = -1;
    bool m_fillsRow = false;
    // Drawing a text shapes it anew each time; the lines as shown at one width are kept shaped
    // until the text, style, limit, alignment or direction changes.
    struct ShapedLine {
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
    };
    void shapeLines(int width);
    std::vector<ShapedLine> m_shaped;
    int m_shapedWidth = -1;
    Qt::LayoutDirection m_shapedDirection = Qt::LeftToRight;

    QString m_text;
    TextStyle m_style;
    QFont m_font;
    // The widths of m_font's texts, shared with every widget in that font.
    TextWidths *m_widths = nullptr;
    ColorToken m_token = nullptr;
    QColor m_fixed;
    int m_maxLines = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_italic = false;
};

} // namespace solmek
