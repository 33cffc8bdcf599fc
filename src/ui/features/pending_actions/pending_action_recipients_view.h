#pragma once

#include "features/pending_actions/pending_action_blocks.h"
#include "kit/kit_button.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace solmek {

class CleanButton;
class ElegantToneChip;
class PaintedGlyph;

// One recipient of a send to many: a card that ticks it (a check box to assistive technology),
// inert once the recipient is approved or the action settled.
class RecipientCheckboxRow : public KitButton {
    Q_OBJECT
public:
    RecipientCheckboxRow(const QJsonObject &recipient, bool selected, std::function<void()> toggle,
                         QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isApproved() const { return m_approved; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card = nullptr;
    PaintedGlyph *m_ticked = nullptr;
    PaintedGlyph *m_empty = nullptr;
    bool m_approved = false;
};

// The recipients view of the detail page: who it reaches, ticking and approving some or all.
class PendingActionRecipientsView : public QWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(const QString &id)> toggle;
        std::function<void()> approveSelected;
        std::function<void(qsizetype count)> approveAll;
        std::function<void()> declineAll;
        PendingActionBlocks::BusyTracker tracker;
    };

    PendingActionRecipientsView(const QJsonObject &action, const QList<QJsonObject> &recipients,
                                const QStringList &selection, Handlers handlers, QWidget *parent = nullptr);

    // The selection's rows and the "Approve selected" button follow the page.
    void setState(bool busy, const QStringList &selection);
    QList<RecipientCheckboxRow *> rows() const { return m_rows; }

    // `subjectId`, else `id` (only when `subjectId` is missing or null), as text.
    static QString recipientId(const QJsonObject &recipient);
    // "Approve selected" or "Approve selected (2)".
    static QString approveSelectedLabel(qsizetype selected);

private:
    QList<RecipientCheckboxRow *> m_rows;
    QStringList m_ids;
    QPointer<CleanButton> m_approveSelected;
    std::function<void()> m_approveSelectedAction;
};

} // namespace solmek
