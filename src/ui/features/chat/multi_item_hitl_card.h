#pragma once

#include "kit/elegant_hitl_card.h"
#include "kit/kit_button.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class CleanButton;
class ElegantAccordion;
class HitlCardState;
class ElegantTextField;
class TextActionButton;

// A pill of the card: a decision of one item (selectable) or a decision for all items.
class MultiItemDecisionPill : public KitButton {
    Q_OBJECT
public:
    enum class Tone { primary, muted, outline };
    MultiItemDecisionPill(const QString &label, Tone tone, bool selectable, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    Tone tone() const { return m_tone; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
    bool m_selectable;
    bool m_selected = false;
};

// The card of a multi-item interrupt: every item decided (approve, decline, or rework with a
// note), all at once by the blanket pills, the batch's review file opened in the side panel, and
// "Submit decisions", which answers the whole batch in one command. The decisions, notes and
// open items live in the card's state, which the conversation keeps by message id.
class MultiItemHitlCard : public ElegantHitlCard {
    Q_OBJECT
public:
    using OnSubmit = std::function<void(const QString &interruptId, const QString &command)>;

    // Without a state the card keeps its own.
    MultiItemHitlCard(QString interruptId, QList<QJsonObject> items, QString header,
                      std::optional<QJsonObject> mandateContext, OnSubmit onSubmit,
                      std::shared_ptr<HitlCardState> state = nullptr, QWidget *parent = nullptr);
    ~MultiItemHitlCard() override;

    // {"type": "multi_item_decisions", "decisions": {id: {"decision", "feedback" only for a
    // rework with a note}}} in that key order, the items in their order; undecided ones left out.
    QString command() const;
    bool allDecided() const;
    std::optional<QString> decisionOf(const QString &itemId) const;
    CleanButton *submitButton() const { return m_submit; }
    // Whether the review banner shows (an expanded window, posts, a review file).
    bool bannerShown() const { return m_bannerShown; }

    static QString itemId(const QJsonObject &item);
    // Counts, else the posts, else 1, summed over the items.
    static int computeTotalActions(const QList<QJsonObject> &items);
    static std::optional<QString> findCsvUrl(const QList<QJsonObject> &items);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Edits;
    struct ItemParts {
        QString id;
        QList<MultiItemDecisionPill *> pills;
        QPointer<ElegantTextField> note;
        QPointer<ElegantAccordion> posts;
        QPointer<TextActionButton> detailsLink;
        QPointer<QWidget> details;
    };

    void rebuild();
    QWidget *buildItemCard(const QJsonObject &item, int position);
    QWidget *buildPostsList(const QJsonObject &item);
    QWidget *buildCsvBanner();
    void setDecision(const QString &id, const QString &decision);
    void setBlanket(const QString &decision);
    void toggleExpanded(const QString &id);
    void refresh();
    void openCsvInPanel(const QString &url);
    void submit();
    bool computeBanner() const;

    QString m_interruptId;
    QList<QJsonObject> m_items;
    QString m_header;
    std::optional<QJsonObject> m_mandateContext;
    OnSubmit m_onSubmit;
    QStringList m_order; // item ids, once each, in item order
    std::shared_ptr<HitlCardState> m_state;
    std::shared_ptr<Edits> m_edits;
    QList<ItemParts> m_parts;
    CleanButton *m_submit = nullptr;
    bool m_bannerShown = false;
    bool m_built = false;
};

} // namespace solmek
