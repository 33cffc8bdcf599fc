#pragma once

#include "kit/kit_button.h"

#include <QString>

#include <functional>
#include <optional>

namespace solmek {

class ElidedText;
class MediaImage;

// One row of the updates feed: the platform tile, the title over the author and date, two lines
// of the text, the picture when there is one, and a strip with the relevance and its reason.
// The whole row is one button: a click (or Enter) runs the tap action. Its accessible name reads
// the title and the relevance.
class CleanUpdateListItem : public KitButton {
    Q_OBJECT
public:
    struct Inputs {
        QString title;
        QString content;
        QString platform;
        QString date;
        std::optional<QString> imageUrl;
        std::optional<QString> author;
        std::function<void()> onTap;
        std::optional<double> relevanceScore;
        std::optional<QString> relevanceReason;
    };

    explicit CleanUpdateListItem(Inputs inputs, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    ElidedText *metaLine() const { return m_meta; }
    ElidedText *relevanceLine() const { return m_relevance; }
    MediaImage *image() const { return m_image; }

    // "author | date" with an author, else the date.
    static QString authorAndDate(const std::optional<QString> &author, const QString &date);
    // The provider icon of the platform ("news" asked as "newspaper"), else the website icon.
    static QString platformIconPath(const QString &platform);
    // "Relevance: 7.5/10".
    static QString relevanceText(double score);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Inputs m_inputs;
    ElidedText *m_meta = nullptr;
    ElidedText *m_relevance = nullptr;
    MediaImage *m_image = nullptr;
    QWidget *m_footer = nullptr;
};

} // namespace solmek
