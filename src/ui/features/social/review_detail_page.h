#pragma once

#include "models/review.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class QScrollArea;
class QTextEdit;
class QVBoxLayout;

namespace solmek {

class CoreServices;
class ElegantSurfaceLabel;
class PrimaryButton;
class RecordPageFrame;
class SingleEntityScreenContext;
class TextActionButton;

// One review in full: its header with the stars and the source, the text and any published
// reply, and the assistant's reply draft. A user who may manage reviews edits the draft, posts
// it, has it drafted again or skips it; others read it. One draft answer runs at a time.
class ReviewDetailPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int maxContentWidth = 800;

    ReviewDetailPage(CoreServices &services, const QString &provider, const QString &reviewId,
                     QWidget *parent = nullptr);
    ~ReviewDetailPage() override;

    const QString &provider() const { return m_provider; }
    const QString &reviewId() const { return m_reviewId; }
    const RecordModel<Review> &model() const { return *m_model; }
    const std::optional<Review> &review() const { return m_model->record(); }
    RecordPageFrame *frame() const { return m_frame; }
    QString title() const { return AppScaffold::inputs().title; }
    bool isBusy() const { return m_busy; }

    // The parts shown for the loaded review; null when it has none.
    QTextEdit *draftEditor() const;
    PrimaryButton *approveButton() const;
    TextActionButton *regenerateButton() const;
    TextActionButton *skipButton() const;
    TextActionButton *openButton() const;
    QWidget *contentColumn() const { return m_column; }
    // The screen context's payload; none before the review has loaded.
    std::optional<QJsonObject> serialize() const;

    // Side padding of the column in `available` px: centred at 800 wide, at least 24.
    static int sidePadding(int available);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onRecordChanged();
    void syncChrome();
    void syncBusy();
    void rebuild();
    bool canManage() const;
    QWidget *buildHeaderCard(const Review &review);
    QWidget *buildBodyCard(const Review &review);
    QWidget *buildDraftCard(const Review &review, bool manage);
    QWidget *buildNoDraftCard();
    QWidget *buildSkeleton();
    void openVendorPage();
    QCoro::Task<void> approveDraft();
    QCoro::Task<void> skipDraft();
    QCoro::Task<void> regenerateDraft();

    CoreServices &m_services;
    QString m_provider;
    QString m_reviewId;
    RecordModel<Review> *m_model = nullptr;
    RecordPageFrame *m_frame = nullptr;
    SingleEntityScreenContext *m_context = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QPointer<QTextEdit> m_editor;
    QPointer<PrimaryButton> m_approve;
    QPointer<TextActionButton> m_regenerate;
    QPointer<TextActionButton> m_skip;
    QPointer<TextActionButton> m_open;
    // The draft text as the user left it, while the review has a draft; lives past a rebuild.
    std::optional<QString> m_draftText;
    bool m_busy = false;
    bool m_canManage = true;
};

} // namespace solmek
