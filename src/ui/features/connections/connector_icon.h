#pragma once

#include <QWidget>

namespace solmek {

// The icon of a catalogue entry in its small rounded tile: a glyph of the icon font for the
// glyph keys, else the key's image asset tinted in the primary text colour.
class ConnectorIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int tileSize = 40;
    static constexpr int iconSize = 20;

    explicit ConnectorIcon(const QString &key, QWidget *parent = nullptr);

    QString key() const { return m_key; }
    bool drawsGlyph() const;
    // The image asset drawn for a non-glyph key.
    QString asset() const;
    QSize sizeHint() const override { return {tileSize, tileSize}; }

    // The glyph of a glyph key; 0 for any other.
    static char32_t glyphFor(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_key;
};

} // namespace solmek
