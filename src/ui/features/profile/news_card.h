#pragma once

#include <QJsonObject>
#include <QString>
#include <QWidget>

namespace solmek {

class ElegantCard;
class ElidedText;
class GlyphButton;

// One tracked news feed: the paper glyph, its name, the feed's type and language as chips and
// its address, with "Remove" at the end. A tap on the card does nothing.
class NewsCard : public QWidget {
    Q_OBJECT
public:
    explicit NewsCard(const QJsonObject &item, QWidget *parent = nullptr);

    const QJsonObject &item() const { return m_item; }
    // "feedName", else "name", else "Unknown Feed".
    static QString titleOf(const QJsonObject &item);
    QString title() const;
    // The chips' texts in order (type, language), the empty ones left out.
    QStringList chipTexts() const { return m_chips; }
    // "feedUrl", else "url"; empty when neither is there.
    QString address() const;
    GlyphButton *removeButton() const { return m_remove; }

Q_SIGNALS:
    void removeRequested();

private:
    // One small tag: a 12-point glyph and the text.
    QWidget *buildMetadataChip(char32_t glyph, const QString &text);

    QJsonObject m_item;
    QStringList m_chips;
    ElidedText *m_title = nullptr;
    ElidedText *m_address = nullptr;
    GlyphButton *m_remove = nullptr;
};

} // namespace solmek
