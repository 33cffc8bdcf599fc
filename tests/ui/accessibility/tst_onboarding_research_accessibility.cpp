/*
 * Checks the research shots in two ways. The first test looks for listed parts by role, name and,
 * where given, description, then compares their expanded, collapsed or ticked state. The second
 * walks the whole accessible tree of each shot and gathers general faults: icon glyphs inside
 * names, and focus placed ahead of a real action. The first therefore knows each shot's content,
 * while the second needs nothing but the shot names.
 */
#include "accessibility_fixture.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

namespace {

// One expected part. There are no defaults for the two strings, so the rows write {} for "not
// tested".
struct ResearchPart {
    QAccessible::Role role;
    QString name;
    // Use one of these words exactly. Other text matches none of the branches in the test, so the
    // state would not be checked.
    QString state; // "expanded", "collapsed", "checked", "unchecked" or empty
    // When empty, the description is ignored in the search; otherwise it must match in full.
    QString description;
};

} // namespace

Q_DECLARE_METATYPE(QList<ResearchPart>)

// The research shots as assistive technology reads them: section cards as groups that say they
// are expanded or collapsed, "Looks right", the mic named by what a press does with the
// dictation's state as its description, the inline card's chips as checked or not.
class OnboardingResearchAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // Rows for researchShotsNameTheirParts. The columns come first, then one row for each shot.
    void researchShotsNameTheirParts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QList<ResearchPart>>("parts");
        const auto button = QAccessible::Button;
        const auto group = QAccessible::Grouping;
        QTest::newRow("sections") << u"onboarding-research-sections"_s
                                  << QList<ResearchPart>{{group, u"Your background"_s, u"expanded"_s, {}},
                                                         {group, u"Your work"_s, u"expanded"_s, {}},
                                                         {button, u"Looks right"_s, {}, {}},
                                                         {button, u"Retry"_s, {}, {}},
                                                         {button, u"Dictate"_s, {}, u"idle"_s},
                                                         {button, u"Continue"_s, {}, {}}};
        // The section marked as right is expected collapsed while the other stays expanded, and
        // its button now carries the section's name in front of "looks right".
        QTest::newRow("saved") << u"onboarding-research-saved"_s
                               << QList<ResearchPart>{{group, u"Your background"_s, u"collapsed"_s, {}},
                                                      {button, u"Your background, looks right"_s, {}, {}},
                                                      {group, u"Your work"_s, u"expanded"_s, {}}};
        // Two of these parts share the role and the name "Stop dictation", and differ only in
        // their description. The search has to compare that too, or both would resolve to the same
        // button and one state would go untested.
        QTest::newRow("mic states") << u"onboarding-research-mic-states"_s
                                    << QList<ResearchPart>{{button, u"Dictate"_s, {}, u"idle"_s},
                                                           {button, u"Stop dictation"_s, {}, u"connecting"_s},
                                                           {button, u"Stop dictation"_s, {}, u"recording"_s}};
        QTest::newRow("choice") << u"onboarding-research-choice"_s
                                << QList<ResearchPart>{{button, u"Look me up automatically"_s, {}, {}},
                                                       {button, u"I'll tell you myself"_s, {}, {}}};
        QTest::newRow("confirm card")
            << u"onboarding-research-confirm-card"_s
            << QList<ResearchPart>{
                   {QAccessible::CheckBox, u"Runs Harbour Bakery in Leith since 2019"_s, u"checked"_s, {}},
                   {QAccessible::CheckBox, u"Sells at Stockbridge Market on Sundays"_s, u"unchecked"_s, {}},
                   {button, u"Continue"_s, {}, {}}};
    }
    // Searches the widgets itself instead of calling firstShown, because a part may have to be
    // told apart by its description.
    void researchShotsNameTheirParts()
    {
        QFETCH(QString, shot);
        QFETCH(QList<ResearchPart>, parts);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        for (const ResearchPart &part : parts) {
            QAccessibleInterface *found = nullptr;
            QTRY_VERIFY2(
                (found = [&]() -> QAccessibleInterface * {
                    // Goes through the descendants of the window and returns the first visible one
                    // that matches. A widget without an accessible interface is passed over, as
                    // the null test comes before the role and texts are read.
                    for (QWidget *w : window->findChildren<QWidget *>()) {
                        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
                        if (w->isVisible() && i && i->role() == part.role && i->text(QAccessible::Name) == part.name &&
                            (part.description.isEmpty() || i->text(QAccessible::Description) == part.description))
                            return i;
                    }
                    return nullptr;
                }()),
                qPrintable(part.name));
            // A copy of the state as it is at this moment; the checks below are not retried.
            const QAccessible::State s = found->state();
            // Expanded and collapsed are separate flags, so both are tested: a section that set
            // the two at once, or neither, would fail.
            if (part.state == u"expanded"_s)
                QVERIFY(s.expandable && s.expanded && !s.collapsed);
            if (part.state == u"collapsed"_s)
                QVERIFY(s.expandable && s.collapsed && !s.expanded);
            if (part.state == u"checked"_s)
                QVERIFY(s.checkable && s.checked);
            // Requires checkable as well, so that a plain control without a tick does not count as
            // unchecked.
            if (part.state == u"unchecked"_s)
                QVERIFY(s.checkable && !s.checked);
            // Asks just for some action here. Which one comes first is the concern of
            // researchShotsPressFirst.
            if (part.role == QAccessible::Button || part.role == QAccessible::CheckBox)
                QVERIFY(!found->actionInterface()->actionNames().isEmpty());
        }
    }

    // No glyph of the icon font as a name, and no control whose first action only focuses it.
    void researchShotsPressFirst_data()
    {
        QTest::addColumn<QString>("shot");
        // The same string serves as the row's name and as the shot to open. A new research shot
        // has to be added to this list to be walked.
        for (const char *shot :
             {"onboarding-research-sections", "onboarding-research-saved", "onboarding-research-identity-context",
              "onboarding-research-thin", "onboarding-research-choice", "onboarding-research-mic-states",
              "onboarding-research-confirm-card"})
            QTest::newRow(shot) << QString::fromLatin1(shot);
    }
    void researchShotsPressFirst()
    {
        QFETCH(QString, shot);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // Problems are collected instead of failing at the first, so one run reports everything
        // found in the shot.
        QStringList problems;
        // Held in a std::function because the lambda calls itself and so needs a name to capture.
        // The depth limit of 64 ends the walk even if the tree led back to itself.
        const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
            // Covers null children too, so the loop below can pass on what child() returns without
            // testing it.
            if (!iface || !iface->isValid() || depth > 64)
                return;
            const QString name = iface->text(QAccessible::Name);
            // U+E000 to U+F8FF is Unicode's private use area, where icon fonts commonly place
            // their glyphs. Such a character has no agreed meaning to read out. One anywhere in
            // the name is enough to report it.
            if (std::any_of(name.cbegin(), name.cend(),
                            [](QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; }))
                problems << u"a glyph as the name of role "_s + QString::number(int(iface->role()));
            if (QAccessibleActionInterface *actions = iface->actionInterface()) {
                const QStringList names = actions->actionNames();
                // Set focus is accepted when it is the sole action, as on a control that can do
                // nothing else. With the list "set focus, press" the size is 2 and focus comes
                // first, so it is reported.
                if (names.size() > 1 && names.first() == QAccessibleActionInterface::setFocusAction())
                    problems << name + u": first action "_s + names.join(u',');
            }
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i), depth + 1);
        };
        // Starts at the window itself with depth 0, and runs once on the tree as showShot left it.
        walk(QAccessible::queryAccessibleInterface(window.get()), 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

// Runs both tests and returns the qExec result, 0 when nothing failed.
int runOnboardingResearchAccessibilityTest(int argc, char *argv[])
{
    OnboardingResearchAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onboarding_research_accessibility.moc"
