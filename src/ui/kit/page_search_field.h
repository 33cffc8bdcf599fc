#pragma once

#include "theme/glyphs.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace solmek {

class GlyphButton;

// The search input of list pages: a search glyph, the text and, while there is text, a
// "Clear" button. The page reads the text through lineEdit() (or textChanged).
class PageSearchField : public QWidget {
    Q_OBJECT
public:
    explicit PageSearchField(const QString &hintText = {}, std::function<void()> onCleared = {},
                             std::optional<QColor> fillColor = std::nullopt, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    GlyphButton *clearButton() const { return m_clear; }
    QString text() const;
    void setText(const QString &text);
    void setFillColor(std::optional<QColor> fill);
    QColor fillColor() const;
    bool isFocused() const;

    QSize sizeHint() const override;

    static constexpr char32_t kSearchGlyph = Glyph::search;
    static constexpr char32_t kClearGlyph = Glyph::x;

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followTheme();
    void clear();

    QLineEdit *m_edit = nullptr;
    GlyphButton *m_clear = nullptr;
    std::function<void()> m_onCleared;
    std::optional<QColor> m_fill;
};

} // namespace solmek
