/*
 * Runs two test suites in one process under a single QApplication and ORs their results into the
 * exit status. messagingBackend() builds one signed-in fake backend on first use and returns that
 * same object afterwards.
 */
#include "messaging_backend.h"
#include "test_env.h"

#include <QApplication>

int runFollowUpRecordsTest(int argc, char *argv[]);
int runFollowUpPagesTest(int argc, char *argv[]);

namespace solmek::test {

MessagingBackend &messagingBackend()
{
    static MessagingBackend *shared = [] {
        auto *b = new MessagingBackend;
        b->ready = startSignedInWithFakeBackend(b->backend, b->ui);
        return b;
    }();
    return *shared;
}

} // namespace solmek::test

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    status |= runFollowUpRecordsTest(argc, argv);
    status |= runFollowUpPagesTest(argc, argv);
    return status;
}
