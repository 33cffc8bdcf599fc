#pragma once

#include "features/chat/content_message_card.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "theme/app_theme.h"

#include <QColor>
#include <QJsonObject>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QVBoxLayout;

// The painted pieces of the found-content card and the metadata readers they share with it.
namespace solmek::content_card_parts {

// The string under the key; none for another type.
std::optional<QString> text(const QJsonObject &m, const QString &key);
// The string under the key without its outer blanks; none when nothing is left.
std::optional<QString> trimmed(const QJsonObject &m, const QString &key);
// The handle with one leading "@".
QString withAt(const QString &handle);

ElidedText *plain(const QString &value, const TextStyle &style, ElidedText::ColorToken color, int lines,
                  QWidget *parent);
QVBoxLayout *vbox(QWidget *w, int spacing, QMargins margins = {});

// The relevance score on a pill of its band's colours.
class ScoreChip : public QWidget {
public:
    explicit ScoreChip(double score, QWidget *parent);
    QSize sizeHint() const override;
    std::pair<QColor, QColor> colors() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
    ContentMessageCard::ScoreBand m_band;
};

// A brand mark or generic icon from the resources, tinted.
class TintedIcon : public QWidget {
public:
    TintedIcon(QString asset, int size, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_asset;
};

// A painted chevron that turns with its open state; a button named by what a tap does. Made
// for a state the user just flipped, it turns from the old angle to the new one.
class ChevronToggle : public KitButton {
public:
    static constexpr int turnMs = 180;

    ChevronToggle(char32_t glyph, qreal openTurn, bool turning, QWidget *parent);
    ~ChevronToggle() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_glyph;
    qreal m_turn;
    qint64 m_born;
    bool m_turning;
};

// A text that opens an address when there is one (the source name, the headline).
class LinkText : public KitButton {
public:
    LinkText(QString label, TextStyle style, QColor color, bool underline, std::optional<QString> url, QWidget *parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    TextStyle m_style;
    QColor m_color;
    bool m_underline;
    std::optional<QString> m_url;
};

// A full-width tap target of the card (the reason's toggle).
class SectionButton : public KitButton {
public:
    explicit SectionButton(QWidget *parent) : KitButton(parent) {}

protected:
    void paintEvent(QPaintEvent *) override;
};

// A tap target that runs `onTap` (the header section toggles the rules).
class TapArea : public QWidget {
public:
    TapArea(std::function<void()> onTap, QWidget *parent);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// A column that opens its address when tapped (the video).
class LinkColumn : public KitButton {
public:
    LinkColumn(const QString &name, QString url, QWidget *parent);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_url;
};

// A 16:9 frame for the video's thumbnail.
class ThumbnailFrame : public QWidget {
public:
    explicit ThumbnailFrame(const QString &url, QWidget *parent);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {320, 180}; }
};

// The tweet as a quote: what it replies to, the author's handle, the text and its pictures.
QWidget *tweetQuote(const QJsonObject &m, const QString &tweet, QWidget *parent);

} // namespace solmek::content_card_parts
