/*
 * Checks the brand kit editor in two shots, one with assets filled in and one with an upload under
 * way. The first test waits for one known button and then looks up the other parts by role and
 * name, finishing with two boxes that must be ticked. The second waits for the zone to report its
 * upload before it reads the state of Save.
 */
#include "accessibility_fixture.h"

#include <QCheckBox>

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The brand kit page as assistive technology reads it: each kit's header and menu, each asset
// zone with its state, the font right (ticked), the font rows and the editor's buttons.
class BrandKitAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void aFilledKitNamesItsParts()
    {
        const std::unique_ptr<QWidget> window = showShot(u"brand-kit-editor-filled"_s);
        QVERIFY(window);
        QAccessibleInterface *found = nullptr;
        // This is the one lookup that retries; once the kit's menu button is there, the parts
        // below are searched a single time.
        QTRY_VERIFY((found = firstShown(window.get(), QAccessible::Button, u"More: Hearth Clay"_s)));
        QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        QVERIFY(firstShown(window.get(), QAccessible::Button, u"Hearth Clay, Default"_s));
        // A zone's role depends on its content: filled zones are panes whose name ends in
        // "Uploaded", while empty ones are buttons that carry the upload hint in their name.
        const QList<std::pair<QAccessible::Role, QString>> parts{
            {QAccessible::Pane, u"Logo, Uploaded"_s},
            {QAccessible::Button, u"Monogram, Tap to upload  |  PNG or SVG"_s},
            {QAccessible::Pane, u"Letterhead, Uploaded"_s},
            {QAccessible::Button, u"Deck template, Tap to upload  |  .pptx master"_s},
            {QAccessible::Button, u"Watermark, Tap to upload  |  PNG with transparency"_s},
            {QAccessible::Button, u"Clear Logo"_s},
            {QAccessible::StaticText, u"Font 1  (uploaded)"_s},
            {QAccessible::StaticText, u"Font 2  (uploaded)"_s},
            {QAccessible::Button, u"Remove font 2"_s},
            {QAccessible::Button, u"Add font files"_s},
            {QAccessible::Button, u"Save"_s},
            {QAccessible::Button, u"Cancel"_s},
        };
        // The name doubles as the failure message, as one assertion serves the whole table and
        // could not otherwise tell which part is missing.
        for (const auto &[role, name] : parts)
            QVERIFY2(firstShown(window.get(), role, name), qPrintable(name));
        QAccessibleInterface *box = firstShown(window.get(), QAccessible::CheckBox,
                                               u"I have the right to use these fonts in commercial documents."_s);
        // The pointer is tested first because reading the state through a null interface would
        // crash the run and not merely fail the test.
        QVERIFY(box);
        QVERIFY(box->state().checked);
        QAccessibleInterface *toggle = firstShown(window.get(), QAccessible::CheckBox, u"Default kit"_s);
        QVERIFY(toggle);
        QVERIFY(toggle->state().checked);
    }

    void anUploadingZoneSaysSo()
    {
        const std::unique_ptr<QWidget> window = showShot(u"brand-kit-editor-uploading"_s);
        QVERIFY(window);
        // Waiting here matters for the check that follows: Save is judged once the zone says that
        // it is uploading.
        QTRY_VERIFY(firstShown(window.get(), QAccessible::Pane, u"Logo, Uploading"_s));
        // No save while a file is on its way.
        QAccessibleInterface *save = firstShown(window.get(), QAccessible::Button, u"Save"_s);
        QVERIFY(save);
        QVERIFY(save->state().disabled);
    }
};

int runBrandKitAccessibilityTest(int argc, char *argv[])
{
    BrandKitAccessibilityTest test;
    // The test object lives just for this call, and the number returned is 0 on success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_brand_kit_accessibility.moc"
