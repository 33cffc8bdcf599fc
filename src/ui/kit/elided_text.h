#pragma once

#include "theme/app_theme.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

namespace solmek {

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
    void setMaxLines(int lines);        // 0: no limit
    int maxLines() const { return m_maxLines; }
    void setAlignment(Qt::Alignment alignment);
    // The style's font slanted (a quoted or secondary remark); kept across style changes.
    void setItalic(bool italic);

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
    struct MeasuredLines {
        int width = -1;
        int lines = 0;
    };
    mutable std::array<MeasuredLines, 4> m_measured{};
    mutable int m_nextMeasured = 0;
    // Where the text broke at the last width it was broken at: drawing at that width takes the
    // lines from here instead of breaking the text again.
    struct LineSpan {
        int start = 0;
        int length = 0;
        qreal natural = 0;
    };
    const std::vector<LineSpan> &breakLines(int width) const;
    mutable std::vector<LineSpan> m_breaks;
    mutable int m_breaksWidth = -1;
    mutable int m_widest = -1;
    // The text's width on one line (-1: not measured; no use when it holds a hard break).
    mutable qreal m_natural = -1;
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
    ColorToken m_token = nullptr;
    QColor m_fixed;
    int m_maxLines = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_italic = false;
};

} // namespace solmek
