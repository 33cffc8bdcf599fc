/*
 * Checks the kit's colours, shadows, fonts, glyph names and text widgets, either against fixed
 * expected values or against a second, more direct computation of the same result. Most checks are
 * data driven: a slot ending in _data fills rows and its partner runs once for each. Light or dark
 * mode belongs to the whole application, so a test sets the mode it needs before it reads a
 * colour, and cleanup puts light mode back for the next one. The colour pairs are kept as
 * functions in one shared table and take their colours when called. main creates the application
 * object, runs this class and two further suites in turn, and merges their results into one exit
 * status.
 */
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/elegant_tone.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/measured_label.h"
#include "kit/pagination_footer.h"
#include "kit/text_capitals.h"
#include "kit/toast_card.h"
#include "kit/toast_layer.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "state/entity_refresh_bus.h"
#include "state/modal_presence.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/shadow_painter.h"
#include "widget_ui_host.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextLayout>
#include <QtTest>

using namespace solmek;
using solmek::test::childWithText;
using solmek::test::OverlayWindow;
using namespace Qt::StringLiterals;

namespace {

using Token = QColor (*)(const QWidget *);

// Reduces a colour to 0xAARRGGBB, so that comparisons work on eight bits a channel. QColor's own
// equality also looks at the colour spec and at sixteen-bit channels, and could tell apart two
// colours that paint the same.
QRgb rgbaOf(const QColor &c) { return c.rgba(); }

// The shadows of `box` painted into a transparent image of `dpr` with room around them, either
// from the slices or blurred as a whole.
QImage paintedShadows(const QRectF &box, const BoxDecoration &shape, const ShadowList &shadows, qreal dpr, bool whole,
                      const QTransform &transform = {})
{
    // The box is moved right and down by this room, and the image grows by twice as much, so a
    // shadow isn't cut off on any side.
    const int room = AppTheme::shadowReach(shadows) + 2;
    // toSize rounds to the nearest whole number, so a height ending in .25 loses that quarter. The
    // two extra units make up for it.
    const QSize size = (box.size() + QSizeF(2 * room, 2 * room)).toSize() + QSize(2, 2);
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    // The pixel ratio has to be set before the painter opens on the image. From then on the
    // painter works in logical units: a box 420 wide covers 840 image pixels at a ratio of 2.
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Replaces the painter's world transform but leaves the scaling for the pixel ratio in force.
    // Both ways of painting get the same transform, so their pictures can be compared pixel by
    // pixel.
    p.setTransform(transform);
    const QRectF at = box.translated(room, room);
    if (whole)
        ShadowPainter::paintWhole(p, at, shape, shadows);
    else
        ShadowPainter::paint(p, at, shape, shadows);
    return image;
}

// One colour pair the kit draws: what is drawn over what it is drawn on.
struct KitPair {
    QString use;
    // Functions rather than stored colours, because the table is built once and used in both
    // modes. A plain QColor here would stay at the value of the mode in force when the table was
    // built.
    std::function<QColor()> drawn;
    std::function<QColor()> under;
    qreal minimum; // 4.5 for text, 3 for glyphs (WCAG AA)
};

// Gives the opaque colour seen where a surface carries a translucent wash. With alpha 0.1, a red
// channel of 0x55 over 0xFA comes to about 0.1 * 85 + 0.9 * 250, or 233.
QColor tint(const QColor &color, qreal alpha, const QColor &surface)
{
    return blendOver(withAlpha(color, alpha), surface);
}

const QList<KitPair> &kitPairs()
{
    constexpr qreal text = 4.5;
    constexpr qreal glyph = 3.0;
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. Test rows carry an index into this list, which means its length and order must not
    // depend on the mode.
    static const QList<KitPair> pairs = [] {
        QList<KitPair> list;
        // Each surface is paired with each of the three text colours below, which gives twelve
        // rows. A surface added here also adds a row for the accent link further down.
        const QList<std::pair<QString, Token>> surfaces{{u"page"_s, &AppTheme::bg},
                                                        {u"card"_s, &AppTheme::bgCard},
                                                        {u"input"_s, &AppTheme::bgSecondary},
                                                        {u"sidebar"_s, &AppTheme::sidebarBackground}};
        const QList<std::pair<QString, Token>> texts{{u"primary text"_s, &AppTheme::txtPrimary},
                                                     {u"secondary text"_s, &AppTheme::txtSecondary},
                                                     {u"hint"_s, &AppTheme::txtTertiary}};
        for (const auto &[textName, textToken] : texts) {
            // The captures copy the function pointers under new names. The stored functions run
            // long after these loop variables are gone, so a capture by reference would dangle.
            for (const auto &[surfaceName, surfaceToken] : surfaces)
                list.append({textName + u" on the "_s + surfaceName, [t = textToken] { return t(nullptr); },
                             [s = surfaceToken] { return s(nullptr); }, text});
        }
        const auto card = [] { return AppTheme::bgCard(); };
        // Badges draw their text on a thin wash of the text's own colour, so the ground comes
        // closer to the text than the bare card does. The pair therefore needs its own row beside
        // the plain card one.
        list.append({u"role badge"_s, [] { return AppTheme::txtSecondary(); },
                     [] { return tint(AppTheme::txtSecondary(), 0.1, AppTheme::bgCard()); }, text});
        list.append({u"count badge, segment label"_s, [] { return AppTheme::txtTertiary(); },
                     [] { return tint(AppTheme::txtTertiary(), 0.1, AppTheme::bgCard()); }, text});
        for (const ToastVariant variant :
             {ToastVariant::success, ToastVariant::error, ToastVariant::info, ToastVariant::warning}) {
            // Read while the table is being built, so the wash under the icon and the colour
            // handed to the action button are the same in both modes. What can differ by mode is
            // the colour the widgets return and the card below.
            const QColor fixed = toastVariantColor(variant);
            const QString name = u"toast "_s + fixed.name();
            // Makes a new item for each card. The card itself is created inside the stored
            // function, so it exists only for that reading and is built under the mode the test
            // has just set.
            const auto item = [variant] {
                auto made = std::make_shared<ToastItem>();
                made->title = u"Saved"_s;
                made->variant = variant;
                return made;
            };
            list.append({name + u" icon"_s, [item] { return ToastCard(item()).iconColor(); },
                         [fixed] { return tint(fixed, 0.12, AppTheme::bgCard()); }, glyph});
            list.append({name + u" action"_s, [fixed] { return ToastActionButton(u"Undo"_s, fixed).labelColor(); },
                         card, text});
        }
        for (const ElegantTone tone : {ElegantTone::critical, ElegantTone::success, ElegantTone::info,
                                       ElegantTone::warning, ElegantTone::neutral}) {
            // The chip's fill may be translucent, so it is laid over the card before it is
            // measured. Text and fill come from two short-lived chips with the same arguments.
            list.append({u"tone chip "_s + elegantToneColor(tone).name(),
                         [tone] { return ElegantToneChip(u"Chip"_s, tone).textColor(); },
                         [tone] { return blendOver(ElegantToneChip(u"Chip"_s, tone).fillColor(), AppTheme::bgCard()); },
                         text});
            // Here the fill is used as it is, with no blending over the card, so the measured
            // ratio matches the screen only as long as a solid chip's fill is opaque.
            list.append({u"solid tone chip "_s + elegantToneColor(tone).name(),
                         [tone] { return ElegantToneChip(u"Chip"_s, tone, true).textColor(); },
                         [tone] { return ElegantToneChip(u"Chip"_s, tone, true).fillColor(); }, text});
        }
        // The wash lies on the page colour and not on the card as in the badge rows, so the ground
        // differs even at the same alpha of 0.1.
        list.append({u"current page"_s, [] { return PaginationPageButton(u"3"_s, true, true, {}).textColor(); },
                     [] { return tint(AppTheme::schemePrimary(), 0.1, AppTheme::bg()); }, text});
        list.append({u"error message"_s, [] { return AppTheme::toneText(AppTheme::schemeError()); },
                     [] { return tint(AppTheme::schemeError(), 0.04, AppTheme::bgCard()); }, text});
        list.append({u"field error"_s, [] { return AppTheme::toneText(AppTheme::schemeError()); }, card, text});
        list.append({u"success message"_s, [] { return AppTheme::toneText(AppTheme::toastSuccess()); },
                     [] { return tint(AppTheme::toneSuccess(), 0.04, AppTheme::bgCard()); }, text});
        for (const auto &[surfaceName, surfaceToken] : surfaces)
            list.append({u"accent link on the "_s + surfaceName, [] { return AppTheme::toneText(AppTheme::accent()); },
                         [s = surfaceToken] { return s(nullptr); }, text});
        list.append({u"personal account"_s, [] { return AppTheme::toneText(AppTheme::toastInfo()); },
                     [] { return tint(AppTheme::toastInfo(), 0.05, AppTheme::bgCard()); }, text});
        list.append({u"today in the calendar"_s, [] { return AppTheme::toneText(AppTheme::schemeSecondary()); },
                     [] { return AppTheme::bgSecondary(); }, text});
        // The choice between the two accents sits inside the function, so isDark is asked at
        // measuring time. Asked outside, it would fix the colour of the mode in which the table
        // was built.
        list.append(
            {u"selected menu row"_s,
             [] { return AppTheme::toneText(AppTheme::isDark() ? AppTheme::accent() : AppTheme::schemePrimary()); },
             card, text});
        list.append({u"destructive menu row"_s, [] { return AppTheme::warningClr(); }, card, text});
        list.append({u"disabled primary button (Try again without a retry)"_s,
                     [] { return PrimaryButton(u"Try again"_s).labelColor(); }, [] { return AppTheme::disabledFill(); },
                     text});
        // Each end of the gradient gets its own row, so a failure tells which end is too pale. The
        // unit rectangle merely serves to obtain a brush, since the colours are read from the
        // stops. The brush must hold a gradient with at least two stops, or the lookup fails.
        for (const int stop : {0, 1}) {
            list.append(
                {u"white label on the brand gradient, stop "_s + QString::number(stop),
                 [] { return AppTheme::onAccent(); },
                 [stop] { return AppTheme::accentGradient(QRectF(0, 0, 1, 1)).gradient()->stops().at(stop).second; },
                 text});
        }
        list.append({u"white on the indigo"_s, [] { return AppTheme::onAccent(); },
                     [] { return AppTheme::schemePrimary(); }, text});
        list.append({u"white on the violet"_s, [] { return AppTheme::onAccent(); },
                     [] { return AppTheme::schemeSecondary(); }, text});
        list.append({u"icon button on the page"_s, [] { return AppTheme::txtSecondary(); },
                     [] { return AppTheme::bg(); }, glyph});
        list.append({u"empty-state icon"_s, [] { return AppTheme::txtTertiary(); }, card, glyph});
        list.append({u"composer send arrow"_s, [] { return AppTheme::accent(); }, card, glyph});
        return list;
    }();
    return pairs;
}

} // namespace

// QtTest finds the private slots through the meta-object and runs them in the order they are
// declared. initTestCase runs once at the start, and cleanup runs after each test function and
// each data row, also after a failed one.
class KitThemeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sets the starting mode explicitly, so the first test doesn't depend on the scheme of the
    // machine it runs on.
    void initTestCase() { AppTheme::applyDarkMode(false); }
    void cleanup()
    {
        ToastQueue::instance()->clear();
        AppTheme::applyDarkMode(false);
        // deleteLater posts an event that is normally handled by a running event loop, and there
        // is none between tests. Sending the posted deletions here keeps objects of one test from
        // living on into the next. It comes last so that deletions posted by the two calls above
        // are carried out as well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- theme tokens -----------------------------------------------------------------------

    void tokens_data()
    {
        // A test column needs a type known to the meta-type system, so the function pointer
        // travels as void * and is cast back to Token in the test. The two casts must name the
        // same signature.
        QTest::addColumn<void *>("token");
        QTest::addColumn<uint>("light");
        QTest::addColumn<uint>("dark");
        // Taking the function as a Token lets the compiler check each row's signature before the
        // pointer loses its type in the cast.
        auto row = [](const char *name, Token t, QRgb light, QRgb dark) {
            QTest::newRow(name) << reinterpret_cast<void *>(t) << uint(light) << uint(dark);
        };
        row("txtPrimary", &AppTheme::txtPrimary, 0xFF1A1A1A, 0xFFB8B8B8);
        row("txtSecondary", &AppTheme::txtSecondary, 0xFF555B64, 0xFFA3A3A3);
        row("txtTertiary", &AppTheme::txtTertiary, 0xFF636A74, 0xFFA3A3A3);
        row("txtMuted", &AppTheme::txtMuted, 0xFFD1D5DB, 0xFF5A5A5A);
        row("warmTextNearBlackClr", &AppTheme::warmTextNearBlackClr, 0xFF2D2923, 0xFFB8B8B8);
        row("warmTextBodyClr", &AppTheme::warmTextBodyClr, 0xFF5C564E, 0xFFA3A3A3);
        row("warmTextMutedClr", &AppTheme::warmTextMutedClr, 0xFF706861, 0xFF949494);
        row("bg", &AppTheme::bg, 0xFFF5F1E8, 0xFF1E1E1E);
        row("bgCard", &AppTheme::bgCard, 0xFFFAF8F4, 0xFF2D2D2D);
        row("bgSecondary", &AppTheme::bgSecondary, 0xFFF3F0EA, 0xFF282828);
        row("bgTertiary", &AppTheme::bgTertiary, 0xFFEDE9E0, 0xFF353535);
        row("warmSurfaceClr", &AppTheme::warmSurfaceClr, 0xFFFCFAF8, 0xFF2D2D2D);
        row("warmSurfaceMutedClr", &AppTheme::warmSurfaceMutedClr, 0xFFFAF7F4, 0xFF282828);
        row("panelSurface", &AppTheme::panelSurface, 0xFFE9E3D6, 0xFF2D2D2D);
        row("sidebarBackground", &AppTheme::sidebarBackground, 0xFFF0ECE3, 0xFF181818);
        row("chatBubbleUser", &AppTheme::chatBubbleUser, 0xFFE8E2D2, 0xFF333333);
        row("documentCanvas", &AppTheme::documentCanvas, 0xFFFFFFFF, 0xFF1F1F1F);
        row("shimmerBg", &AppTheme::shimmerBg, 0xFFF5F5F2, 0xFF222222);
        row("shimmerHl", &AppTheme::shimmerHl, 0xFFFFFFFF, 0xFF363636);
        // The first two hex digits are the alpha, so this border is translucent in both modes:
        // black at 32 of 255 in light and white at 48 of 255 in dark.
        row("bdrNeutral", &AppTheme::bdrNeutral, 0x20000000, 0x30FFFFFF);
        // 77 is 0.3 * 255 = 76.5, rounded up.
        row("bdrHairline", &AppTheme::bdrHairline, qRgba(0, 0, 0, 77), qRgba(255, 255, 255, 77));
        row("bdrLight", &AppTheme::bdrLight, 0xFFEAE7E2, 0xFF3C3C3C);
        row("bdrMedium", &AppTheme::bdrMedium, 0xFFDCD8D0, 0xFF4A4A4A);
        row("bdrStrong", &AppTheme::bdrStrong, 0xFFB8B0A4, 0xFF505050);
        row("warmBorderSubtleClr", &AppTheme::warmBorderSubtleClr, 0xFFE8E2DA, 0xFF3C3C3C);
        row("sidebarBorderColor", &AppTheme::sidebarBorderColor, 0xFFE4DFD5, 0xFF3C3C3C);
        // Translucent in light mode, with alpha 26 of 255, but opaque in dark mode. Code that
        // paints it over a coloured surface gets a mixture in one mode and the plain grey in the
        // other.
        row("dividerClr", &AppTheme::dividerClr, 0x1A111827, 0xFF333333);
        row("documentGridLine", &AppTheme::documentGridLine, 0xFFE5E5E5, 0xFF333333);
        row("successClr", &AppTheme::successClr, 0xFF0F7B0F, 0xFF34A853);
        row("successBg", &AppTheme::successBg, 0xFFE1F5E1, 0xFF1A2E1A);
        row("warningClr", &AppTheme::warningClr, 0xFFBA5500, 0xFFE8A33D);
        row("warningBg", &AppTheme::warningBg, 0xFFFFF4E1, 0xFF2E2518);
        row("infoClr", &AppTheme::infoClr, 0xFF0078D4, 0xFF4DA3E8);
        row("infoBg", &AppTheme::infoBg, 0xFFE1F5FE, 0xFF1A2230);
        row("errorBg", &AppTheme::errorBg, 0xFFFFE7E8, 0xFF2E1A1A);
        row("hitlCardBg", &AppTheme::hitlCardBg, 0xFFFDF6F0, 0xFF2A2420);
        row("hitlHeaderColor", &AppTheme::hitlHeaderColor, 0xFFB25425, 0xFFCA8464);
        // The two modes share the colour channels and differ in alpha alone: 89 of 255 is about
        // 0.35 and 64 is about 0.25.
        row("hitlBorderColor", &AppTheme::hitlBorderColor, qRgba(0xD9, 0x75, 0x48, 89), qRgba(0xD9, 0x75, 0x48, 64));
        row("hitlSeparatorColor", &AppTheme::hitlSeparatorColor, qRgba(0xD9, 0x75, 0x48, 46),
            qRgba(0xD9, 0x75, 0x48, 31));
    }

    void tokens()
    {
        QFETCH(void *, token);
        QFETCH(uint, light);
        QFETCH(uint, dark);
        const Token t = reinterpret_cast<Token>(token);
        // Has no palette of its own and is created before the mode is switched. It therefore also
        // shows that a living widget follows the application, and that asking with a widget gives
        // the same colour as asking without one.
        QWidget probe;
        AppTheme::applyDarkMode(false);
        QCOMPARE(rgbaOf(t(nullptr)), QRgb(light));
        QCOMPARE(rgbaOf(t(&probe)), QRgb(light));
        AppTheme::applyDarkMode(true);
        QCOMPARE(rgbaOf(t(nullptr)), QRgb(dark));
        QCOMPARE(rgbaOf(t(&probe)), QRgb(dark));
    }

    // Every pair the kit draws reads in both modes: text at 4.5:1 and glyphs at 3:1 against what
    // lies under them (WCAG AA). Left out, as WCAG leaves them out: inactive controls that fade
    // (a disabled page button, a loading form button, the days of another month) and glyphs
    // beside a label that says the same (a field's leading icon).
    void contrastOfKitPairs_data()
    {
        QTest::addColumn<bool>("dark");
        // A row holds just the position in the table, and the test fetches the pair by it, so the
        // stored functions need not be registered as a column type.
        QTest::addColumn<int>("index");
        // The 52 pairs give 104 rows. The row name starts with the mode, so a failure can be
        // placed without looking up the index.
        for (const bool dark : {false, true}) {
            for (int i = 0; i < kitPairs().size(); ++i)
                QTest::newRow(qPrintable((dark ? u"dark: "_s : u"light: "_s) + kitPairs().at(i).use)) << dark << i;
        }
    }
    void contrastOfKitPairs()
    {
        QFETCH(bool, dark);
        QFETCH(int, index);
        // Has to come before drawn and under are called, since both read the mode in force at that
        // moment.
        AppTheme::applyDarkMode(dark);
        const KitPair &pair = kitPairs().at(index);
        const QColor under = pair.under();
        // A translucent foreground is first laid over its ground, because contrast is defined for
        // the colours the eye sees. An opaque colour comes through the blending unchanged.
        const qreal ratio = contrastRatio(blendOver(pair.drawn(), under), under);
        QVERIFY2(ratio >= pair.minimum,
                 qPrintable(
                     QStringLiteral("%1 : 1 (%2 on %3)").arg(ratio, 0, 'f', 2).arg(pair.drawn().name(), under.name())));
    }

    // The helpers the table stands on.
    void contrastAndBlending()
    {
        // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance. Black and white
        // give 1.05 / 0.05 = 21, the largest value there is, and two equal colours give 1, the
        // smallest.
        QCOMPARE(contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrastRatio(Qt::white, Qt::white), 1.0);
        // At 4.48 this grey falls just short of the 4.5 asked of text, so the formula is checked
        // close to the limit that decides the rows above.
        QCOMPARE(qRound(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) * 100), 448); // the textbook grey
        // Half of 255 is 127.5, so the result depends on rounding and one step either way is
        // accepted.
        QVERIFY(qAbs(blendOver(withAlpha(Qt::black, 0.5), Qt::white).red() - 128) <= 1);
        // A tone that already reads is kept in light mode; dark mode lightens it.
        AppTheme::applyDarkMode(false);
        QCOMPARE(AppTheme::toneText(AppTheme::schemePrimary()), AppTheme::schemePrimary());
        AppTheme::applyDarkMode(true);
        QVERIFY(AppTheme::toneText(AppTheme::toastSuccess()).lightness() > AppTheme::toastSuccess().lightness());
    }

    void contextPaletteDecidesMode()
    {
        // A subtree with a dark palette reads dark tokens whatever the application's mode.
        AppTheme::applyDarkMode(false);
        QWidget parent;
        parent.setPalette(AppTheme::palette(true));
        // The child has no palette set and inherits its parent's, so the mode reaches it through
        // the widget tree. The application stays light, which the lookup without a widget confirms
        // below.
        QWidget child(&parent);
        QVERIFY(AppTheme::isDark(&child));
        QCOMPARE(rgbaOf(AppTheme::bgCard(&child)), QRgb(0xFF2D2D2D));
        QCOMPARE(rgbaOf(AppTheme::bgCard(nullptr)), QRgb(0xFFFAF8F4));
    }

    void themeChangeNotifiesAndRepalettes()
    {
        QSignalSpy spy(ThemeNotifier::instance(), &ThemeNotifier::themeChanged);
        AppTheme::applyDarkMode(true);
        // Exactly one signal for one change. A second one would make each listener restyle itself
        // twice.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        // Created in dark mode and kept across the switch below, so it is checked first for
        // starting with the dark palette and later for following the application back to light.
        QWidget w;
        QCOMPARE(rgbaOf(w.palette().color(QPalette::Window)), QRgb(0xFF1E1E1E));
        QCOMPARE(rgbaOf(w.palette().color(QPalette::WindowText)), QRgb(0xFFB8B8B8));
        QCOMPARE(rgbaOf(w.palette().color(QPalette::Highlight)), QRgb(0xFF3D4A94));
        AppTheme::applyModeName(QStringLiteral("light"));
        QCOMPARE(rgbaOf(QApplication::palette().color(QPalette::Window)), QRgb(0xFFF5F1E8));
        QVERIFY(!AppTheme::isDark(&w));
        AppTheme::applyModeName(QStringLiteral("nonsense")); // system: the platform's scheme
        // Compared with what the platform reports and not with a fixed mode, since the answer
        // differs from machine to machine.
        QCOMPARE(AppTheme::isDark(), AppTheme::systemPrefersDark());
    }

    void alphaRule()
    {
        // Replaced, not multiplied: 0x20 black at 0.3 is 77, stronger than the 0x20 it had.
        QCOMPARE(withAlpha(QColor::fromRgba(0x20000000), 0.3).alpha(), 77);
        QCOMPARE(withAlpha(QColor::fromRgba(0xFFD97548), 0.0).alpha(), 0);
        // rgb() leaves the alpha out, so this checks that the colour channels survive a change of
        // alpha.
        QCOMPARE(withAlpha(QColor::fromRgba(0xFFD97548), 0.5).rgb(), QColor::fromRgba(0xFFD97548).rgb());

        AppTheme::applyDarkMode(false);
        const QColor translucent = QColor::fromRgba(0x40123456);
        // In light mode the colour comes back untouched, its alpha of 0x40 included. As text the
        // same colour must be fully opaque.
        QCOMPARE(AppTheme::accentAdapted(translucent), translucent);
        QCOMPARE(AppTheme::accentText(translucent).alpha(), 255);
        QCOMPARE(AppTheme::subtleOverlay(0.05).rgba(), withAlpha(Qt::black, 0.05).rgba());
        // 0.12 * 255 = 30.6 gives 31. The dark counterpart below is stronger: 0.15 * 255 = 38.25
        // gives 38.
        QCOMPARE(AppTheme::accentBgTint(AppTheme::accent()).alpha(), 31);

        AppTheme::applyDarkMode(true);
        const QColor light = QColor::fromHslF(0.1f, 0.5f, 0.8f);
        // Lightness goes from 0.8 to 0.9, and saturation on the next line from 0.5 to 0.4. Both
        // are rounded to whole percents, because the way through RGB and back to HSL leaves small
        // errors.
        QCOMPARE(qRound(AppTheme::accentAdapted(light).lightnessF() * 100), 90);
        QCOMPARE(qRound(AppTheme::accentAdapted(light).hslSaturationF() * 100), 40);
        // The requested 0.05 becomes white at 0.08 in dark mode, an alpha of 20, where light mode
        // gives black at an alpha of 13.
        QCOMPARE(AppTheme::subtleOverlay(0.05).rgba(), withAlpha(Qt::white, 0.08).rgba());
        QCOMPARE(AppTheme::accentBgTint(AppTheme::accent()).alpha(), 38);
        QCOMPARE(AppTheme::avatarFg().rgba(), QColor(Qt::white).rgba());
    }

    void decorations()
    {
        AppTheme::applyDarkMode(false);
        BoxDecoration d = AppTheme::cleanCardDecorationThemed();
        QCOMPARE(rgbaOf(d.fill), QRgb(0xFFFAF8F4));
        // The border colour is optional and is dereferenced here without a check, so this
        // decoration has to carry one.
        QCOMPARE(rgbaOf(*d.borderColor), qRgba(0, 0, 0, 77));
        QCOMPARE(d.borderWidth, 0.5);
        QCOMPARE(d.radiusTopLeft, 16.0);
        QCOMPARE(d.shadows, AppTheme::shadowThemedLight());
        QCOMPARE(d.shadows.size(), 3);
        QCOMPARE(AppTheme::shadowThemedMd().size(), 3);
        QCOMPARE(AppTheme::bottomSheetDecorationThemed().shadows.size(), 1);

        AppTheme::applyDarkMode(true);
        d = AppTheme::cleanCardDecorationThemed();
        QCOMPARE(rgbaOf(d.fill), QRgb(0xFF2D2D2D));
        QCOMPARE(rgbaOf(*d.borderColor), qRgba(255, 255, 255, 77));
        // In dark mode the card has no shadow and is set off by its translucent white border. The
        // medium shadow below keeps one of its three layers, so code can't assume that dark mode
        // means an empty list.
        QVERIFY(d.shadows.isEmpty());
        QVERIFY(AppTheme::shadowThemed().isEmpty());
        QCOMPARE(AppTheme::shadowThemedMd().size(), 1);
        QVERIFY(AppTheme::bottomSheetDecorationThemed().shadows.isEmpty());
        QCOMPARE(AppTheme::bottomSheetDecorationThemed().radiusBottomLeft, 0.0);

        // Given arguments win; the fixed decorations ignore the mode.
        d = AppTheme::cleanCardDecorationThemed(nullptr, QColor(Qt::red), QColor(Qt::blue), 6, ShadowList{});
        QCOMPARE(d.fill, QColor(Qt::red));
        QCOMPARE(*d.borderColor, QColor(Qt::blue));
        QCOMPARE(d.radiusBottomRight, 6.0);
        QVERIFY(d.shadows.isEmpty());
        // Dark mode is still on here, and the light fill is expected all the same.
        QCOMPARE(rgbaOf(AppTheme::chipDecoration().fill), QRgb(0xFFF3F0EA));
        QCOMPARE(AppTheme::cleanCardDecoration().shadows, AppTheme::shadowThemedLight());
    }

    // Each shadow is blurred once for a small box and drawn for any size from its slices; the
    // slices must give exactly the picture of the box's shadow blurred as a whole.
    void shadowSlicesMatchWholeBlur_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QList<qreal>>("radii"); // top left, top right, bottom right, bottom left
        QTest::addColumn<ShadowList>("shadows");
        QTest::addColumn<qreal>("dpr");
        const ShadowList card = AppTheme::shadowThemedLight();
        // This list depends on the mode. Rows are filled while light mode is on, so it has its
        // three layers here, where dark mode would give one.
        const ShadowList md = AppTheme::shadowThemedMd();
        // Each shadow lists colour, offset, blur and spread. The second one has no blur, so its
        // hard edge would show a slice that is placed one pixel off.
        const ShadowList spread{{QColor(20, 40, 200, 90), {3, -2}, 10, 4}, {QColor(0, 0, 0, 60), {0, 1}, 0, 2}};
        // A spread of -3 pulls the shadow in by 3 on each side, so under a box of 200 by 120 it
        // measures 194 by 114 before blurring.
        const ShadowList shrunk{{QColor(0, 0, 0, 120), {0, 6}, 14, -3}};
        QTest::newRow("card") << QSizeF(420, 180) << QList<qreal>{16, 16, 16, 16} << card << 1.0;
        QTest::newRow("card at 2x") << QSizeF(420, 180) << QList<qreal>{16, 16, 16, 16} << card << 2.0;
        QTest::newRow("toast") << QSizeF(380, 64) << QList<qreal>{12, 12, 12, 12} << md << 1.0;
        // Square corners at the bottom and an offset of -4, which moves the shadow upwards, so top
        // and bottom differ in both shape and reach.
        QTest::newRow("sheet corners") << QSizeF(300, 240) << QList<qreal>{20, 20, 0, 0}
                                       << ShadowList{{QColor(0, 0, 0, 10), {0, -4}, 16, 0}} << 1.0;
        QTest::newRow("mixed radii, spread") << QSizeF(260, 400) << QList<qreal>{24, 0, 8, 4} << spread << 1.0;
        QTest::newRow("negative spread") << QSizeF(200, 120) << QList<qreal>{10, 10, 10, 10} << shrunk << 1.0;
        // The right and bottom edges fall inside a pixel, so the partly covered edge pixels must
        // come out the same from the slices.
        QTest::newRow("fractional box") << QSizeF(240.5, 90.25) << QList<qreal>{8, 8, 8, 8} << card << 1.0;
        // The size is whole in logical units, but 301 * 1.5 = 451.5 image pixels, so the right
        // edge again ends inside a pixel.
        QTest::newRow("fractional at 1.5x") << QSizeF(301, 150) << QList<qreal>{6, 6, 6, 6} << md << 1.5;
        // Two radii of 9 use up the full height of 18, which leaves no straight run between the
        // corners to stretch.
        QTest::newRow("smaller than its slices") << QSizeF(30, 18) << QList<qreal>{9, 9, 9, 9} << card << 1.0;
        QTest::newRow("pill") << QSizeF(160, 36) << QList<qreal>{18, 18, 18, 18}
                              << ShadowList{{QColor(0, 0, 0, 20), {0, 2}, 8, 0}} << 1.0;
        // One axis stretches, the other is drawn at the box's own length.
        QTest::newRow("wide low bar at 1.5x") << QSizeF(900.5, 40) << QList<qreal>{8, 8, 8, 8} << md << 1.5;
        // Two radii of 16 need 32 but the bar is 20 high, so both ways of painting have to fit the
        // corners into the box alike.
        QTest::newRow("bar lower than its radii") << QSizeF(600, 20) << QList<qreal>{16, 16, 16, 16} << card << 2.0;
        QTest::newRow("tall narrow strip") << QSizeF(24, 320.75) << QList<qreal>{12, 0, 12, 0} << spread << 1.0;
    }
    void shadowSlicesMatchWholeBlur()
    {
        QFETCH(QSizeF, size);
        QFETCH(QList<qreal>, radii);
        QFETCH(ShadowList, shadows);
        QFETCH(qreal, dpr);
        BoxDecoration shape;
        // The radii come in clockwise order from the top left, as the column's note says. A swap
        // here would reach both pictures equally, and the comparison would not notice it.
        shape.radiusTopLeft = radii[0];
        shape.radiusTopRight = radii[1];
        shape.radiusBottomRight = radii[2];
        shape.radiusBottomLeft = radii[3];
        const QRectF box(QPointF(0, 0), size);
        const QImage sliced = paintedShadows(box, shape, shadows, dpr, false);
        // An exact comparison with no tolerance. Both images get their size from the same box and
        // shadows, so any difference comes from the painting itself.
        QCOMPARE(sliced, paintedShadows(box, shape, shadows, dpr, true));
        // Something was drawn, not two empty pictures.
        QVERIFY(qAlpha(sliced.pixel(sliced.width() / 2, sliced.height() / 2)) > 0);
        // Under a scaling painter the slices are put together first: still the same picture.
        const QTransform scaled = QTransform::fromScale(0.75, 0.75);
        // Scaling by 0.75 works from the origin and makes the picture smaller, so it still fits
        // the image that was sized for the unscaled box.
        QCOMPARE(paintedShadows(box, shape, shadows, dpr, false, scaled),
                 paintedShadows(box, shape, shadows, dpr, true, scaled));
    }

    // A card that grows through many sizes is blurred for its first paint only, in each mode of
    // its shadow list, and again for a new pixel ratio.
    void shadowBlursOncePerShape()
    {
        BoxDecoration shape;
        shape.setRadius(14);
        const ShadowList shadows{{QColor(1, 2, 3, 40), {0, 4}, 22, 1}, {QColor(1, 2, 3, 20), {0, 1}, 3, 0}};
        // The counter runs on for the whole process and earlier tests have already added to it, so
        // the difference is what counts. The shape and shadows used here must not have been
        // painted before, or the first paint would find its blur ready and the count would fall
        // short.
        const int before = ShadowPainter::renderCount();
        for (int i = 0; i < 200; ++i)
            paintedShadows(QRectF(0, 0, 200 + i * 3, 120 + i), shape, shadows, 1.0, false);
        // Two shadows, each blurred once, although 200 boxes from 200 by 120 up to 797 by 319 were
        // painted. A blur for each size would have given 400.
        QCOMPARE(ShadowPainter::renderCount() - before, 2);
        paintedShadows(QRectF(0, 0, 500, 300), shape, shadows, 2.0, false);
        // A blur made for one image pixel per unit can't serve two, so the new ratio costs one
        // more blur for each of the two shadows: 2 + 2 = 4.
        QCOMPARE(ShadowPainter::renderCount() - before, 4);
    }

    void typeScaleAndFonts()
    {
        QCOMPARE(AppTheme::displayLarge(), (TextStyle{38, 700, -0.2, 1.2}));
        QCOMPARE(AppTheme::bodySmall(), (TextStyle{14, 300, 0.25, 1.4}));
        QCOMPARE(AppTheme::labelSmall(), (TextStyle{12, 300, 0.6, 1.4}));
        const QFont f = AppTheme::headlineSmall().font();
        // value(0) gives an empty name if the list is empty, so the comparison fails with a
        // message where an index would abort the run.
        QCOMPARE(f.families().value(0), QStringLiteral("NeueHaasGrotesk"));
        QCOMPARE(f.pixelSize(), 18);
        QCOMPARE(f.weight(), QFont::DemiBold);
        // The fallback and the icon font are bundled and found.
        QVERIFY(QFontDatabase::families().contains(f.families().value(1)));
        // QFontInfo reports the font actually chosen. If the icon font were not loaded, Qt would
        // fall back to another family without an error, so the result must differ from the default
        // font's.
        QVERIFY(QFontInfo(LucideIcon::font(16)).family() != QFontInfo(QFont()).family());
        QFontMetrics iconMetrics(LucideIcon::font(16));
        // The code point lies in Unicode's private use area, which ordinary text fonts seldom
        // fill, so finding it is good evidence that the icon font was picked.
        QVERIFY(iconMetrics.inFontUcs4(0xE1B2));
        QFont byKitName(QStringLiteral("Lucide200"));
        QVERIFY(QFontMetrics(byKitName).inFontUcs4(0xE06C));
    }

    // The generated names, the lookup of names carried as text and the bundled font agree, at
    // the code points the pinned font has (both ends of the name table included).
    void namedGlyphs_data()
    {
        QTest::addColumn<QString>("name");
        // Constant and code point are separate columns so that the constant is checked against a
        // number written out by hand. Checking the lookup against the constant alone would miss an
        // error shared by both.
        QTest::addColumn<uint>("constant");
        QTest::addColumn<uint>("codePoint");
        QTest::newRow("one word") << QStringLiteral("check") << uint(Glyph::check) << 0xE06Cu;
        QTest::newRow("digit part") << QStringLiteral("trash-2") << uint(Glyph::trash2) << 0xE18Eu;
        QTest::newRow("two words") << QStringLiteral("triangle-alert") << uint(Glyph::triangleAlert) << 0xE193u;
        QTest::newRow("older alias") << QStringLiteral("more-horizontal") << uint(Glyph::moreHorizontal) << 0xE0B6u;
        // The constant ends in an underscore because the bare word can't be an identifier in C++.
        // The name used in text has no underscore.
        QTest::newRow("C++ keyword") << QStringLiteral("delete") << uint(Glyph::delete_) << 0xE0AEu;
        QTest::newRow("first by name") << QStringLiteral("a-arrow-down") << uint(Glyph::aArrowDown) << 0xE585u;
        QTest::newRow("last by name") << QStringLiteral("zoom-out") << uint(Glyph::zoomOut) << 0xE1B7u;
    }
    void namedGlyphs()
    {
        QFETCH(QString, name);
        QFETCH(uint, constant);
        QFETCH(uint, codePoint);
        QCOMPARE(constant, codePoint);
        const std::optional<char32_t> found = glyphNamed(name);
        QVERIFY(found.has_value());
        QCOMPARE(uint(*found), codePoint);
        // The name table and the font are separate data, so a name can resolve to a number for
        // which the font has no glyph. That would show up as an empty box on screen.
        QVERIFY(QFontMetrics(LucideIcon::font(16)).inFontUcs4(codePoint));
    }

    void unknownGlyphNames()
    {
        // The lookup wants the exact name: a capital, a lost hyphen, a trailing blank or a missing
        // last letter must each find nothing. "0" sorts before the first name and "zzz" after the
        // last, so a search running past either end of the table is tried as well. The check mark
        // character is a glyph and not a name.
        const QStringList names = {QString(),
                                   QStringLiteral("no-such-icon"),
                                   QStringLiteral("Check"),
                                   QStringLiteral("trash2"),
                                   QStringLiteral("check "),
                                   QStringLiteral("chec"),
                                   QStringLiteral("0"),
                                   QStringLiteral("zzz"),
                                   QStringLiteral("ch\u00e9ck"),
                                   QStringLiteral("\u2713")};
        for (const QString &name : names)
            QVERIFY2(!glyphNamed(name).has_value(), qPrintable(name));
    }

    void elidedText()
    {
        ElidedText text(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"),
                        AppTheme::labelMedium(), &AppTheme::txtPrimary, 2);
        QCOMPARE(text.visibleLineCount(60), 2);
        QVERIFY(text.isElided(60));
        // Two lines of 14 pixels at a line height of 1.4 make 39.2, which is rounded up to 40 so
        // that the last line isn't clipped.
        QCOMPARE(text.heightForWidth(60), qCeil(2 * 14 * 1.4));
        // At a width of 400 each letter fits easily, so the five lines come from the line breaks
        // alone. The limit of three then cuts two of them off.
        text.setText(QStringLiteral("a\nb\nc\nd\ne"));
        text.setMaxLines(3);
        QCOMPARE(text.visibleLineCount(400), 3);
        QVERIFY(text.isElided(400));
        // Zero means no limit, so all five lines count again.
        text.setMaxLines(0);
        QCOMPARE(text.visibleLineCount(400), 5);
    }

    // A text painted in capitals looks and measures as the text written in capitals, also
    // after its style is set again, while its accessible name keeps the written case.
    void paintsInCapitalsKeepsTheWrittenName_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::newRow("elided text") << u"elided"_s;
        QTest::newRow("surface label") << u"surface"_s;
        QTest::newRow("plain label") << u"label"_s;
    }
    void paintsInCapitalsKeepsTheWrittenName()
    {
        QFETCH(QString, widget);
        const TextStyle style = AppTheme::labelMedium();
        // Builds the widget kind named by the row. The written and the capital version come from
        // the same function with the same style, so the text is their one difference.
        const auto make = [&](const QString &text) -> std::unique_ptr<QWidget> {
            if (widget == u"elided")
                return std::make_unique<ElidedText>(text, style, &AppTheme::txtPrimary, 1);
            if (widget == u"surface")
                return std::make_unique<ElegantSurfaceLabel>(text, style, &AppTheme::txtPrimary);
            auto label = std::make_unique<QLabel>(text);
            label->setFont(style.font());
            return label;
        };
        // Setting a style sets the font anew, which could drop the capitals if they were held in
        // the font alone. The plain label matches neither cast and is left as it is.
        const auto restyle = [&](QWidget *w) {
            if (auto *e = qobject_cast<ElidedText *>(w))
                e->setTextStyle(style);
            else if (auto *l = qobject_cast<ElegantSurfaceLabel *>(w))
                l->setTextStyle(style);
        };
        const auto paint = [](QWidget *w) {
            // Each widget is sized by its own hint, so a hint measured from the written case would
            // show as a cut text or as an image of another size.
            w->resize(w->sizeHint());
            QImage image(w->size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            w->render(&image);
            return image;
        };
        const std::unique_ptr<QWidget> written = make(u"Weekly digest"_s);
        // The function hands back the widget it was given, so it can wrap a creation expression in
        // place.
        QCOMPARE(paintInCapitals(written.get()), written.get());
        const std::unique_ptr<QWidget> capitals = make(u"WEEKLY DIGEST"_s);
        // Capitals are wider than the written letters, so a layout relying on the hint needs the
        // width of what is painted.
        QCOMPARE(written->sizeHint(), capitals->sizeHint());
        QVERIFY(paint(written.get()) == paint(capitals.get()));
        restyle(written.get());
        QVERIFY(paint(written.get()) == paint(capitals.get()));
        // Assistive software reads this name. It has to stay as written, since a word in capitals
        // may be spelled out letter by letter.
        QCOMPARE(QAccessible::queryAccessibleInterface(written.get())->text(QAccessible::Name), u"Weekly digest"_s);
    }

    // A text measured at several widths (as layouts do) paints at each width the lines a text
    // measured only there paints, whole or cut.
    void elidedTextPaintsTheLinesOfItsWidth()
    {
        const QString t = u"one two three four five six seven eight nine ten eleven twelve\nthirteen"_s;
        const TextStyle style = AppTheme::labelMedium();
        const auto paint = [](ElidedText &text, int width) {
            // Asks for the height at this width first, so even the fresh text has been measured
            // once, at the width it is painted at.
            text.resize(width, text.heightForWidth(width));
            QImage image(text.size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            text.render(&image);
            return image;
        };
        for (int maxLines : {0, 2, 3}) {
            ElidedText measured(t, style, &AppTheme::txtPrimary, maxLines);
            // The answers are dropped on purpose. The calls leave the text with 400 as the last
            // width it was asked about, so a widget that painted its most recent lines would go
            // wrong at 60.
            for (int width : {60, 90, 140, 400})
                measured.heightForWidth(width);
            paint(measured, 60);
            // Returns to 60 at the end, so lines kept from the earlier paint at that width are
            // used again after three others.
            for (int width : {90, 140, 400, 60}) {
                ElidedText fresh(t, style, &AppTheme::txtPrimary, maxLines);
                const QString where = QString::number(maxLines) + u" lines at "_s + QString::number(width);
                QVERIFY2(paint(measured, width) == paint(fresh, width), qPrintable(where));
            }
        }
    }

    // A wrapped label keeps its heights for width, and each change that decides them (the text,
    // the font, the margin, the indent, wrapping itself) is measured anew, as a plain label is.
    void measuredLabelFollowsWhatDecidesItsHeight()
    {
        const QString longText = u"one two three four five six seven eight nine ten eleven twelve"_s;
        // Each entry changes one property and is applied to both labels. A new property that
        // affects the height belongs in this list.
        const QList<std::pair<QString, std::function<void(QLabel &)>>> changes{
            {u"text"_s, [](QLabel &l) { l.setText(u"a much shorter line"_s); }},
            {u"font"_s,
             [](QLabel &l) {
                 QFont f = l.font();
                 // pixelSize is -1 for a font given in points. Doubling that would be no valid
                 // size, so such a font gets a fixed 28.
                 f.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() * 2 : 28);
                 l.setFont(f);
             }},
            {u"margin"_s, [](QLabel &l) { l.setMargin(14); }},
            {u"indent"_s, [](QLabel &l) { l.setIndent(40); }},
            {u"wrap"_s, [](QLabel &l) { l.setWordWrap(false); }},
        };
        const QList<int> widths{80, 160, 320};
        for (const auto &[what, change] : changes) {
            MeasuredLabel measured(longText);
            QLabel plain(longText);
            // The cast gives both list entries the type QLabel *. Without it the compiler can't
            // deduce one type for the list.
            for (QLabel *l : {static_cast<QLabel *>(&measured), &plain})
                l->setWordWrap(true);
            // This round also makes the measured label store its heights. Without it the check
            // after the change would pass even if stale heights were never dropped.
            for (int w : widths)
                QCOMPARE(measured.heightForWidth(w), plain.heightForWidth(w));
            change(measured);
            change(plain);
            for (int w : widths)
                QVERIFY2(measured.heightForWidth(w) == plain.heightForWidth(w),
                         qPrintable(what + u" at "_s + QString::number(w)));
        }
    }

    // One-line texts are settled by their width alone; the answers match the line breaker's at
    // every width around the text's own, with trailing blanks and without, kerned, joined into
    // ligatures and letter-spaced; a text that fills its row (settled by its glyphs' advances
    // where it plainly fits) answers the same.
    void elidedTextAgreesWithTheLineBreaker()
    {
        // The reference answer: it breaks the text with Qt's own layout and counts the lines, with
        // none of the shortcuts the widget takes.
        const auto lines = [](const QString &t, const TextStyle &style, int width) {
            QTextLayout layout(t, style.font());
            QTextOption option;
            // Breaks between words where it can, and inside a word that is wider than the line. A
            // narrow width thus gives more lines and not an overlong one.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            int n = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width decides how much text this line takes, so it must be set before the
                // next line is created. It is held at 1 or more.
                line.setLineWidth(std::max(1, width));
                ++n;
            }
            layout.endLayout();
            // An empty text counts as no lines, whatever number the layout arrived at.
            return t.isEmpty() ? 0 : n;
        };
        const QStringList texts{u"SOURCE  "_s,
                                u"Alert you right away"_s,
                                u"x"_s,
                                u"\u2713"_s,
                                QString(),
                                u"Watch the paneer price"_s,
                                u"AVAWAY To Ta Yo"_s,
                                u"office fiery flow"_s};
        for (const TextStyle &style : {AppTheme::labelMedium(), AppTheme::displayLarge()}) {
            for (const QString &t : texts) {
                for (int maxLines : {0, 1, 2}) {
                    for (bool fillsRow : {false, true}) {
                        ElidedText text(t, style, &AppTheme::txtPrimary, maxLines);
                        text.setFillsRow(fillsRow);
                        // The widths tried start at half of this or 30 below it, whichever is
                        // less, but at 1 or more. A text 200 wide is tried from 100 to 203, one 40
                        // wide from 10 to 43, and one 8 wide from 1 to 11.
                        const int natural = qCeil(QFontMetricsF(style.font()).horizontalAdvance(t));
                        // From half the text's width: a bound below the shaped width shows there.
                        for (int width = std::max(1, std::min(natural - 30, natural / 2)); width <= natural + 3;
                             ++width) {
                            const int expected = lines(t, style, width);
                            // With a limit of 2, a text that needs three lines shows two and
                            // counts as elided. With a limit of 0 it shows all three and doesn't.
                            const int shown = maxLines > 0 ? std::min(expected, maxLines) : expected;
                            const QString where = t + u" at "_s + QString::number(width) +
                                                  (fillsRow ? u", filling its row"_s : QString());
                            QVERIFY2(text.visibleLineCount(width) == shown, qPrintable(where));
                            QVERIFY2(text.isElided(width) == (maxLines > 0 && expected > maxLines), qPrintable(where));
                        }
                    }
                }
            }
        }
    }
};

// Declared by hand, so a change to the signature of either function has to be made here too, or
// linking fails.
int runStockControlTests(int argc, char **argv);
int runOverlayTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Must exist before the first widget is created and outlive the last one, so it stands ahead
    // of all the suites.
    QApplication app(argc, argv);
    int status = 0;
    {
        // The inner block destroys the test object before the next suite starts.
        KitThemeTest theme;
        // qExec returns 0 if everything passed and a nonzero number otherwise. Combining the
        // results with OR keeps an earlier failure while the remaining suites still run.
        status |= QTest::qExec(&theme, argc, argv);
    }
    status |= runStockControlTests(argc, argv);
    status |= runOverlayTests(argc, argv);
    return status;
}

#include "tst_kit_theme.moc"
