#pragma once

#include "kit/kit_button.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace solmek {

class ElidedText;

// One conversation of a conversation list: icon, title with its time, optional preview and
// a trailing chevron. A tap anywhere runs onTap.
class CleanChatListItem : public KitButton {
    Q_OBJECT
public:
    CleanChatListItem(QString title, std::optional<QString> preview, QString iconAsset, std::function<void()> onTap,
                      QDateTime updatedAt, QWidget *parent = nullptr);

    // The clock behind the time text.
    void setClock(std::function<QDateTime()> clock);
    QString timeText() const;
    bool showsPreview() const { return m_previewText != nullptr; }
    ElidedText *titleText() const { return m_titleText; }
    ElidedText *previewText() const { return m_previewText; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    int textLeft() const;
    int textWidth(int width) const;

    QString m_iconAsset;
    std::function<void()> m_onTap;
    QDateTime m_updatedAt;
    std::function<QDateTime()> m_clock;
    ElidedText *m_titleText = nullptr;
    ElidedText *m_timeText = nullptr;
    ElidedText *m_previewText = nullptr;
};

} // namespace solmek
