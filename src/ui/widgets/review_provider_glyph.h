#pragma once

#include <QWidget>

namespace solmek {

// The small mark naming the source of a review row: the Google logo for a business profile,
// the generic star for every other source. No state, no action.
class ReviewProviderGlyph : public QWidget {
    Q_OBJECT
public:
    static constexpr int glyphSize = 18;
    static inline const QString googleAsset = QStringLiteral("assets/icons/google.svg");

    explicit ReviewProviderGlyph(const QString &providerKey, QWidget *parent = nullptr);

    QString providerKey() const { return m_key; }
    bool drawsImage() const;
    QColor tint() const;
    QSize sizeHint() const override { return {glyphSize, glyphSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_key;
};

} // namespace solmek
