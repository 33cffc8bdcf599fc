#pragma once

#include "kit/elegant_card.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

// A tally of the counters strip: its count in bold in its colour, then its label. A
// highlighted pill is tinted with its colour and bordered; the others sit on the secondary
// background. Read as "Urgent, 3".
class MentionCounterPill : public QWidget {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    MentionCounterPill(const QString &label, int count, ColorToken color, bool highlighted, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    int count() const { return m_count; }
    bool isHighlighted() const { return m_highlighted; }
    QColor color() const { return m_color(this); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    int m_count;
    ColorToken m_color;
    bool m_highlighted;
};

// A platform and its count: "x · 5".
class MentionPlatformChip : public QWidget {
    Q_OBJECT
public:
    MentionPlatformChip(const QString &platform, int count, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// The 8-pixel dot of a mention's sentiment, centred in a box `height` high (a text line);
// decoration (the row names the sentiment).
class MentionSentimentDot : public QWidget {
    Q_OBJECT
public:
    MentionSentimentDot(const std::optional<QString> &sentiment, int height, QWidget *parent = nullptr);

    QColor color() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_sentiment;
};

// A glyph or a provider's icon asset in the secondary text colour, read at paint time.
class MentionIcon : public QWidget {
    Q_OBJECT
public:
    MentionIcon(char32_t glyph, int size, QWidget *parent = nullptr);
    MentionIcon(const QString &asset, int size, QWidget *parent = nullptr);

    char32_t glyph() const { return m_glyph; }
    const QString &asset() const { return m_asset; }

    // The platform's provider icon, else the globe.
    static MentionIcon *forPlatform(const QString &platform, int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph = 0;
    QString m_asset;
    int m_size;
};

// A row of the simple list: striped or transparent, with the hover and focus of a card when
// it leads somewhere.
class MentionSimpleRow : public ElegantCard {
    Q_OBJECT
public:
    MentionSimpleRow(QWidget *child, bool striped, QWidget *parent = nullptr);

    bool isStriped() const { return m_striped; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_striped;
    bool m_keyboardFocus = false;
};

} // namespace solmek
