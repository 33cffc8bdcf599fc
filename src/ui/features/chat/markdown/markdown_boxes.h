#pragma once

#include "features/chat/markdown_style.h"
#include "kit/kit_button.h"

#include <QWidget>

namespace solmek {

class MarkdownSectionView;

// The tinted box of a rating line or a why-this-matters paragraph: markdown inside a rounded
// box with a thin border.
class MarkdownTintedBox : public QWidget {
    Q_OBJECT
public:
    enum class Tint { rating, whyThisMatters };
    MarkdownTintedBox(Tint tint, const MarkdownStyle &style, const QString &markdown, QWidget *parent = nullptr);

    Tint tint() const { return m_tint; }
    MarkdownSectionView *section() const { return m_section; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tint m_tint;
    MarkdownStyle m_style;
    MarkdownSectionView *m_section;
};

// A line that is nothing but a web address: one tap target showing the shortened address.
class MarkdownUrlBox : public KitButton {
    Q_OBJECT
public:
    MarkdownUrlBox(const QString &url, const MarkdownStyle &style, QWidget *parent = nullptr);

    const QString &url() const { return m_url; }
    QString displayText() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF textRect(int width) const;

    QString m_url;
    MarkdownStyle m_style;
};

} // namespace solmek
