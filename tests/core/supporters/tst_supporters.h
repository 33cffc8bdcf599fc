#pragma once

#include "fake_backend.h"
#include "recording_ui_host.h"
#include "services/records/supporter_repository.h"

#include <QObject>
#include <QString>

// The supporter records, the "/supporters" repository and its service against the fake backend.
// Declared apart from the cases: moc does not read the JSON texts of their tables.
class SupportersTest : public QObject {
    Q_OBJECT
    solmek::test::FakeBackend m_backend;
    solmek::test::RecordingUiHost m_host;

    // The repository call named `call` run to its end, its result as one line ("!" and the
    // error's text when it threw).
    QString run(const QString &call);

private Q_SLOTS:
    void initTestCase();
    void init();
    void enumReads_data();
    void enumReads();
    void recordReads();
    void recordWrites();
    // Each call's request, its result for a success envelope, for another envelope, and the
    // log line and rethrow of a 500.
    void calls_data();
    void calls();
    void supportersQuery();
    void myLeadersShapes_data();
    void myLeadersShapes();
    void ids_data();
    void ids();
    void service();
    void devbackendFamily();
};
