#pragma once

#include "fake_backend.h"
#include "recording_ui_host.h"
#include "view_models/ads_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QWidget>

#include <memory>
#include <optional>

namespace solmek {
class ElegantDialogFrame;
} // namespace solmek

// The budget dialog and the rejection mark, driven as a person does. Declared apart from the
// cases: moc does not read the JSON texts of their tables.
class AdsBudgetTest : public QObject {
    Q_OBJECT
    solmek::test::FakeBackend m_backend;
    solmek::test::RecordingUiHost m_host;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<solmek::AdsViewModel> m_ads;
    std::optional<QCoro::Task<void>> m_open;

    solmek::ElegantDialogFrame *dialog() const;
    // Opens the dialog of a campaign; "" leaves a text unset.
    solmek::ElegantDialogFrame *open(const QString &platform, const QString &name, const QString &currency,
                                     const QString &adAccountId = QStringLiteral("act_1"));

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void namesWhatChanges_data();
    void namesWhatChanges();
    void saves_data();
    void saves();
    void busyWhileSaving();
    void tapOutsideSendsNothing();
    void secondSaveOfTheCampaignIsRefused();
    void rejectionTooltipAndDialog_data();
    void rejectionTooltipAndDialog();
};
