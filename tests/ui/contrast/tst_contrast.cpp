// Every text and glyph a person reads on the shot pages stands out from what is painted under it:
// 4.5:1 for text, 3:1 for large text and glyphs, in light and in dark. The colours are measured
// in the rendered picture: under each element the commonest colour is its background and the
// colour farthest from it its foreground. Disabled controls and empty fields' hints are exempt.
#include "shot_registry.h"

#include "config/brand_config.h"
#include "features/reports/reports_page_parts.h"
#include "platform/overlay_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMetaEnum>
#include <QSet>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

constexpr qreal kText = 4.5;
constexpr qreal kLarge = 3.0;

// The shot in a window as tools/shots frames it, built in the mode asked for and settled.
std::unique_ptr<QWidget> showShot(const shots::Shot &shot, bool dark)
{
    AppTheme::applyDarkMode(dark);
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_StyledBackground);
    window->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(24, 24, 24, 24);
    OverlayHost::install(window.get());
    if (QWidget *piece = shot.factory(window.get())) {
        layout->addWidget(piece);
        if (!shot.windowSize.isValid())
            layout->addStretch();
    }
    window->resize(shot.windowSize.isValid() ? shot.windowSize : window->sizeHint().expandedTo(QSize(200, 120)));
    window->show();
    shots::settle(shot.settleMs);
    return window;
}

struct Measured {
    qreal ratio = 1;
    QColor foreground;
    QColor background;
    bool painted = false; // anything but the background under the element
};

// The commonest colour of `rect` as background; the colour farthest from it (seen at least twice,
// so a stray pixel of a neighbour's edge does not count) as foreground.
Measured measure(const QImage &image, const QRect &rect)
{
    // A large block (a paragraph, a row of a list) is read on every other line and column.
    const int stride = rect.width() * rect.height() > 60000 ? 2 : 1;
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); y += stride) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); x += stride)
            ++counts[line[x] | 0xFF000000u];
    }
    Measured m;
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    m.background = QColor::fromRgb(background);
    m.foreground = m.background;
    int differing = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const qreal ratio = contrastRatio(QColor::fromRgb(it.key()), m.background);
        if (ratio > 1.1)
            differing += it.value();
        if (it.value() >= 2 && ratio > m.ratio) {
            m.ratio = ratio;
            m.foreground = QColor::fromRgb(it.key());
        }
    }
    // A picture or a gradient has no plain background to read against: not measured here.
    const int sampled = ((rect.height() + stride - 1) / stride) * ((rect.width() + stride - 1) / stride);
    m.painted = differing >= 3 && m.ratio > 1.1 && most * 5 >= sampled;
    return m;
}

bool isMeasuredRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::StaticText:
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Heading:
    case QAccessible::Paragraph:
    case QAccessible::Note:
    case QAccessible::Alert:
    case QAccessible::ToolTip: return true;
    default: return false;
    }
}

// The widget that paints an element: its own object, else the nearest ancestor's.
QWidget *paintingWidget(QAccessibleInterface *iface)
{
    for (QAccessibleInterface *i = iface; i && i->isValid(); i = i->parent()) {
        if (auto *w = qobject_cast<QWidget *>(i->object()))
            return w;
    }
    return nullptr;
}

bool isLarge(const QFont &font)
{
    const QFontInfo info(font);
    return info.pixelSize() >= 24 || (info.pixelSize() * 3 >= 56 && info.weight() >= QFont::Bold);
}

// What an element must reach: text 4.5:1; large text, a glyph alone or an icon-only button 3:1.
qreal needed(QAccessibleInterface *iface, QWidget *widget, const QRect &rect)
{
    const QAccessible::Role role = iface->role();
    if (iface->object() == widget) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text().isEmpty() || isLarge(button->font()) ? kLarge : kText;
        if (role == QAccessible::StaticText || role == QAccessible::Heading) {
            const bool glyph = widget->font().family() == AppTheme::iconFamily();
            return glyph || isLarge(widget->font()) ? kLarge : kText;
        }
    }
    // A painted control the size of a glyph holds a glyph.
    const bool squareish = rect.width() <= 48 && rect.height() <= 48 && rect.width() * 3 <= rect.height() * 5 &&
                           rect.height() * 3 <= rect.width() * 5;
    if (squareish && role != QAccessible::StaticText && role != QAccessible::EditableText)
        return kLarge;
    return kText;
}

struct Finding {
    QString what;
    qreal ratio;
    qreal needed;
};

class Walk {
public:
    Walk(QWidget *window, const QImage &image) : m_window(window), m_image(image) {}

    void visit(QAccessibleInterface *iface, int depth = 0)
    {
        if (!iface || !iface->isValid() || depth > 64)
            return;
        const QAccessible::State state = iface->state();
        if (state.invisible || state.offscreen)
            return;
        if (QObject *object = iface->object(); object && iface->role() != QAccessible::Window)
            m_seen.insert(object);
        if (!state.disabled && isMeasuredRole(iface->role()))
            check(iface);
        for (int i = 0; i < iface->childCount(); ++i)
            visit(iface->child(i), depth + 1);
    }

    // Labels that an interface above them keeps out of the tree.
    void visitLabels()
    {
        for (QLabel *label : m_window->findChildren<QLabel *>()) {
            if (m_seen.contains(label) || !label->isVisible() || !label->isEnabled())
                continue;
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label))
                check(iface);
        }
    }

    // The icons on choice cards' bubbles, which stand on a fill of their own: their middle
    // square, where the glyph stands, at 3:1. (Glyphs beside a text that says the same are
    // decoration and exempt.)
    void visitGlyphs()
    {
        for (QWidget *w : m_window->findChildren<QWidget *>()) {
            const bool glyph = w->objectName() == u"choiceCardBubble"_s;
            if (!glyph || !w->isVisible() || !w->isEnabled())
                continue;
            const int least = std::min(w->width(), w->height());
            const int side = least < 16 ? least : least / 2;
            QRect rect(w->mapTo(m_window, w->rect().center() - QPoint(side / 2, side / 2)), QSize(side, side));
            measureRect(rect, w, QString(), u"glyph"_s, kLarge);
        }
    }

    QList<Finding> findings;

private:
    void check(QAccessibleInterface *iface)
    {
        const QAccessible::Role role = iface->role();
        const QString text = iface->text(role == QAccessible::EditableText ? QAccessible::Value : QAccessible::Name);
        if (text.trimmed().isEmpty())
            return; // an empty field shows only its hint
        QWidget *widget = paintingWidget(iface);
        if (!widget || !widget->isVisible() || (widget != m_window && !m_window->isAncestorOf(widget)))
            return;
        const QRect global = iface->rect();
        QRect rect(m_window->mapFromGlobal(global.topLeft()), global.size());
        const QRect shown = widget->visibleRegion().boundingRect();
        rect &= QRect(widget->mapTo(m_window, shown.topLeft()), shown.size());
        const char *roleName = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
        measureRect(rect, widget, text, QString::fromLatin1(roleName ? roleName : "element"),
                    needed(iface, widget, rect));
    }

    void measureRect(QRect rect, QWidget *widget, const QString &text, const QString &kind, qreal need)
    {
        rect &= m_image.rect();
        if (rect.width() < 4 || rect.height() < 4)
            return;
        // Under a dialog or a sheet the page is not what a person reads.
        const QWidget *top = m_window->childAt(rect.center());
        if (top && top != widget && !widget->isAncestorOf(top) && !top->isAncestorOf(widget))
            return;
        const Measured m = measure(m_image, rect);
        // Antialiasing leaves the core of a thin stroke a shade short of its colour.
        const qreal slack = need < kText ? 0.1 : 0.02;
        if (!m.painted || m.ratio + slack >= need)
            return;
        findings.append({QStringLiteral("%1 \"%2\" (%3 \"%4\") at %5,%6 %7x%8: %9 on %10")
                             .arg(kind, text.left(40).simplified(),
                                  QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height())
                             .arg(m.foreground.name(), m.background.name()),
                         m.ratio, need});
    }

    QWidget *m_window;
    const QImage &m_image;
    QSet<QObject *> m_seen;
};

QList<Finding> findingsOf(QWidget *window)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Walk walk(window, image);
    walk.visit(QAccessible::queryAccessibleInterface(window));
    walk.visitLabels();
    walk.visitGlyphs();
    return walk.findings;
}

// A shot of every family of pages and pieces (the first of each name's first word), or the shots that
// SOLMEK_CONTRAST_SHOTS names: "all", or parts of names split by commas.
QList<const shots::Shot *> chosenShots()
{
    const QString wanted = qEnvironmentVariable("SOLMEK_CONTRAST_SHOTS");
    const QStringList parts = wanted.split(u',', Qt::SkipEmptyParts);
    QList<const shots::Shot *> chosen;
    QSet<QString> families;
    for (const shots::Shot &shot : shots::ShotRegistry::all()) {
        if (wanted == u"all"_s) {
            chosen.append(&shot);
        } else if (!parts.isEmpty()) {
            if (std::any_of(parts.cbegin(), parts.cend(), [&](const QString &p) { return shot.name.contains(p); }))
                chosen.append(&shot);
        } else {
            // The pages where faults were met stay in the set by name.
            static const QSet<QString> named{u"calendar-failed"_s, u"reports-subjects-content"_s,
                                             u"choice-card-layouts"_s, u"kit-elegant-tones"_s};
            const QString family = shot.name.section(u'-', 0, 0);
            if (named.contains(shot.name)) {
                chosen.append(&shot);
            } else if (!families.contains(family)) {
                families.insert(family);
                chosen.append(&shot);
            }
        }
    }
    // SOLMEK_CONTRAST_SHARD "k/n": this process takes every n-th of them from the k-th on.
    const QStringList shard = qEnvironmentVariable("SOLMEK_CONTRAST_SHARD").split(u'/');
    const int index = shard.size() == 2 ? shard.at(0).toInt() : 0;
    const int count = shard.size() == 2 ? std::max(1, shard.at(1).toInt()) : 1;
    QList<const shots::Shot *> share;
    for (int i = index; i < chosen.size(); i += count)
        share.append(chosen.at(i));
    return share;
}

// Shots (in both modes, or in the one named) whose colours are still short of the ratio: each
// is expected to fail until its colours are mended, and then must come off this list.
bool leftShort(const QString &shot, bool dark)
{
    static const QSet<QString> left{
        u"analytics-figures"_s,
        u"artifact-panel-csv"_s,
        u"audit-page"_s,
        u"broadcast-saga"_s,
        u"broadcasts-activity"_s,
        u"calendar-month"_s,
        u"ccc-own"_s,
        u"competitor-detail"_s,
        u"competitors-page dark"_s,
        u"contact-us-empty"_s,
        u"dashboard-tile-accordion"_s,
        u"digest-brief-no-audio light"_s,
        u"farm-shed-known"_s,
        u"floor-zone-wide"_s,
        u"goal-dots light"_s,
        u"goals-strategies"_s,
        u"hitl-goal-view dark"_s,
        u"lab-founder-step1-back dark"_s,
        u"leader-profile-owner light"_s,
        u"leaders-list"_s,
        u"link-cards-wide light"_s,
        u"markdown-conversation light"_s,
        u"multi-item-card"_s,
        u"notes-loading"_s,
        u"notification-settings"_s,
        u"onboarding-connect dark"_s,
        u"pending-detail-generic dark"_s,
        u"prerequisite-source-view"_s,
        u"proposal-project-view"_s,
        u"question-cards"_s,
        u"report-full"_s,
        u"settings-contact-empty"_s,
        u"shell-frame light"_s,
        u"sources-list"_s,
        u"strategist-question"_s,
        u"strategy-draft-v1"_s,
        u"task-detail"_s,
        u"templates-email"_s,
        u"update-pill-optional light"_s,
        u"updates-feed-all"_s,
        u"what-i-make"_s,
    };
    return left.contains(shot) || left.contains(shot + (dark ? u" dark"_s : u" light"_s));
}

QString report(const QList<Finding> &findings)
{
    QStringList lines;
    for (const Finding &f : findings)
        lines << QStringLiteral("%1:1 (needs %2:1) %3").arg(f.ratio, 0, 'f', 2).arg(f.needed, 0, 'f', 1).arg(f.what);
    return lines.join(u'\n');
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        BrandConfig::initialize();
        QAccessible::setActive(true);
    }
    void cleanup() { AppTheme::applyDarkMode(false); }

    // The measure itself: a label in the scheme's indigo is found on dark, its tint on light is not.
    void measureFindsFaintText_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("found");
        QTest::newRow("indigo on dark") << true << AppTheme::schemePrimary() << true;
        QTest::newRow("indigo on light") << false << AppTheme::schemePrimary() << false;
        QTest::newRow("tertiary on dark") << true << QColor::fromRgba(0xFFA3A3A3) << false;
        QTest::newRow("muted on light") << false << QColor::fromRgba(0xFFD1D5DB) << true;
    }
    void measureFindsFaintText()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, color);
        QFETCH(bool, found);
        AppTheme::applyDarkMode(dark);
        QWidget window;
        window.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&window);
        auto *label = new QLabel(u"Retry"_s, &window);
        label->setFont(AppTheme::labelMedium().font());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
        layout->addWidget(label);
        window.resize(200, 80);
        window.show();
        shots::settle(10);
        const QList<Finding> findings = findingsOf(&window);
        QVERIFY2(findings.isEmpty() != found, qPrintable(report(findings)));
    }

    // A report card's strip is its key's colour; on dark cards every live one still stands out
    // (the palette's near-black first entry among them).
    void stripsStandOutOnDark()
    {
        const auto &all = shots::ShotRegistry::all();
        const auto shot = std::find_if(all.begin(), all.end(),
                                       [](const shots::Shot &s) { return s.name == u"reports-subjects-content"_s; });
        QVERIFY(shot != all.end());
        std::unique_ptr<QWidget> window = showShot(*shot, true);
        const QList<ReportStripRow *> strips = window->findChildren<ReportStripRow *>();
        QVERIFY(!strips.isEmpty());
        for (ReportStripRow *strip : strips) {
            if (!strip->isVisible() || !strip->isLive())
                continue;
            const QImage image = strip->grab().toImage();
            const QColor stripe = image.pixelColor(1, image.height() / 2);
            const qreal ratio = contrastRatio(stripe, AppTheme::bgSecondary(strip));
            QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1: stripe %2 at %3:1")
                                                  .arg(strip->accessibleName(), stripe.name())
                                                  .arg(ratio, 0, 'f', 2)));
        }
    }

    void textStandsOut_data()
    {
        QTest::addColumn<int>("shot");
        QTest::addColumn<bool>("dark");
        const QList<const shots::Shot *> chosen = chosenShots();
        const auto &all = shots::ShotRegistry::all();
        for (const shots::Shot *shot : chosen) {
            const int index = int(shot - all.constData());
            for (bool dark : {false, true})
                QTest::addRow("%s %s", qPrintable(shot->name), dark ? "dark" : "light") << index << dark;
        }
    }
    void textStandsOut()
    {
        QFETCH(int, shot);
        QFETCH(bool, dark);
        const shots::Shot &found = shots::ShotRegistry::all().at(shot);
        std::unique_ptr<QWidget> window = showShot(found, dark);
        const QList<Finding> findings = findingsOf(window.get());
        if (leftShort(found.name, dark))
            QEXPECT_FAIL("", "colours not mended yet", Continue);
        QVERIFY2(findings.isEmpty(), qPrintable(u"\n"_s + report(findings)));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ContrastTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contrast.moc"
