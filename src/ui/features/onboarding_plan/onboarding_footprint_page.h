/*
 * Declares a page that edits a list of places and commits it. A load fills the limit, the texts
 * and the rows; the private row methods change the rows and rebuild() redraws from the members,
 * which the public getters only read.
 */
#pragma once

#include "models/onboarding/onboarding_proposals.h"
#include "models/onboarding/onboarding_walker_records.h"
#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace solmek {

class PrimaryButton;
class ProposalPageFrame;

// "Where do you operate?": the places the business runs from, at most one of them the head
// office, committed to the walker (or skipped as a single location) before handing back.
class OnboardingFootprintPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingFootprintPage(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    std::optional<QString> error() const { return m_error; }
    std::optional<QString> saveError() const { return m_saveError; }
    int maxLocations() const { return m_maxLocations; }
    const QList<FootprintLocation> &rows() const { return m_rows; }
    bool canContinue() const;
    ProposalPageFrame *frame() const { return m_frame; }

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> onContinue();
    QCoro::Task<void> onSkip();
    // Taken by value: the coroutine's own copy of the body outlives the caller's temporary while
    // the request is out.
    QCoro::Task<void> commit(QJsonObject body);
    void addRow();
    void removeRow(int index);
    void toggleHq(int index);
    void rebuild();
    QWidget *buildRow(int index);
    QWidget *buildFooter();
    void refreshFooter();

    OnboardingWalkerApi m_api;
    int m_maxLocations = FootprintConfig::defaultMaxLocations;
    QString m_description;
    QString m_title = FootprintConfig::defaultTitle;
    QList<FootprintLocation> m_rows;
    bool m_loading = true;
    // Set by a failed load and shown in place of the form; m_saveError comes from a failed commit
    // and adds a line under the rows.
    std::optional<QString> m_error;
    bool m_busy = false;
    std::optional<QString> m_saveError;

    ProposalPageFrame *m_frame = nullptr;
    QPointer<PrimaryButton> m_continue;
    QPointer<QWidget> m_skip;
    // The row whose field takes the focus on the next rebuild, or -1 for none.
    int m_focusRow = -1;
};

} // namespace solmek
