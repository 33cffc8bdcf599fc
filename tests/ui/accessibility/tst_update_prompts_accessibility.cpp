/*
 * Checks the update prompts' screens by role and name, one shot per data row, and adds two things
 * a prompt needs: whether a part is disabled and what value a progress bar reads out. The test
 * opens the shot, retries each lookup until the part shows up, then reads state, action and value
 * from the interface it found. Those reads use pointers into the window, so it is kept until the
 * loop ends.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

struct PromptPart {
    QAccessible::Role role;
    QString name;
    QString value; // a progress bar's value; empty for none
    // Compared for each listed part, texts and bars included, so leaving it out asserts that the
    // part is enabled.
    bool disabled = false;
};

} // namespace

Q_DECLARE_METATYPE(QList<PromptPart>)

// The update prompts' shots as assistive technology reads them: the pill by its tooltip, the
// toast's two actions, the card's buttons and bar, the blocker's heading and button (resting
// while a download runs).
class UpdatePromptsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void promptShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<PromptPart>>("parts");
        const auto button = QAccessible::Button;
        const auto text = QAccessible::StaticText;
        QTest::newRow("pill") << u"update-pill-optional"_s
                              << QList<PromptPart>{{button, u"Update available: v2.5.0"_s, {}}};
        QTest::newRow("toast") << u"update-toast"_s
                               << QList<PromptPart>{{button, u"Install"_s, {}}, {button, u"Later"_s, {}}};
        QTest::newRow("downloading") << u"update-card-downloading"_s
                                     << QList<PromptPart>{{text, u"Downloading Solmek Ivra 2.5.0"_s, {}},
                                                          {QAccessible::ProgressBar, u"Download progress"_s, u"42%"_s}};
        QTest::newRow("ready") << u"update-card-ready"_s
                               << QList<PromptPart>{{button, u"Restart to update"_s, {}}, {button, u"Close"_s, {}}};
        QTest::newRow("failed") << u"update-card-failed"_s
                                << QList<PromptPart>{{button, u"Try again"_s, {}}, {button, u"Close"_s, {}}};
        QTest::newRow("blocker") << u"update-blocker"_s
                                 << QList<PromptPart>{{text, u"A required update is available"_s, {}},
                                                      {button, u"Check for Update"_s, {}}};
        // The button's empty value has to be spelled out to reach the fourth member, disabled. The
        // "blocker" row expects the same button enabled, so the two rows together cover both
        // states.
        QTest::newRow("blocker downloading")
            << u"update-blocker-downloading"_s
            << QList<PromptPart>{{QAccessible::ProgressBar, u"Download progress"_s, u"13%"_s},
                                 {button, u"Check for Update"_s, {}, true}};
    }
    void promptShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<PromptPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const PromptPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2((found = firstShown(window.get(), part.role, part.name)), qPrintable(part.name));
            // Read once, without a retry: the state must already be right at the moment the part
            // is found.
            QCOMPARE(found->state().disabled, part.disabled);
            // A button that rests while the download runs offers nothing to press.
            if (part.role == QAccessible::Button && !part.disabled)
                QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            // This is the text read aloud, such as "42%", and not the bar's bare number. Parts
            // with no value given are left unchecked.
            if (!part.value.isEmpty())
                QCOMPARE(found->text(QAccessible::Value), part.value);
        }
    }
};

int runUpdatePromptsAccessibilityTest(int argc, char *argv[])
{
    UpdatePromptsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_update_prompts_accessibility.moc"
