#pragma once

#include <QAbstractButton>
#include <QString>

#include <optional>

namespace solmek {

// One thread of the inbox: a round initial, the customer's name with the network's icon and the
// age of the last activity, the account it came to ("on ..."), and the last message with the
// unread count. Painted; pressing it opens the thread.
class MessagingConversationTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Inputs {
        QString name;
        std::optional<QString> accountLabel;
        QString time; // empty: none
        QString snippet;
        int unreadCount = 0;
        // The network's icon: an asset, else a glyph of the icon font; neither: none shown.
        QString iconAsset;
        char32_t iconGlyph = 0;
        bool showIcon = false;
    };

    explicit MessagingConversationTile(Inputs inputs, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    // Another thread in the same tile (the inbox keeps its tiles across reloads).
    void setInputs(Inputs inputs);
    // The first code point of the name upper-cased, "?" for an empty name.
    static QString initialOf(const QString &name);
    // The name, "on " + account, and the unread count, as assistive technology reads the tile.
    static QString accessibleNameFor(const Inputs &inputs);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Inputs m_inputs;
    QString m_initial;
    bool m_hover = false;
    mutable int m_height = 0; // the type scale does not change while the tile lives
};

} // namespace solmek
