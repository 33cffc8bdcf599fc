/*
 * Fills a scrolling column with rows built from the scope view model's subjects and current id.
 * The model comes from the constructor or, failing that, is looked up in the widget tree when the
 * column is shown. Every change of content goes through rebuild(), which empties the layout and
 * makes the rows again whenever the model emits changed. A tap on a card changes nothing in the
 * column itself: it asks the model for a new scope, and the marked row moves when the model
 * reports back. Alongside the widgets, rebuild() keeps a list of plain strings that describes the
 * same rows in the same order.
 */
#include "shell/scope_menu_column.h"

#include "app/root_scope.h"
#include "kit/elegant_card.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/scope_menu_style.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/scope_context_view_model.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

constexpr int kIcon = AppTheme::space16;
constexpr char32_t kCheckGlyph = Glyph::check;
const QString kTargetIcon = QStringLiteral(":/assets/icons/target.svg");

// The 16 px picture at the start of a row: the target picture or the check glyph, tinted
// (colours read at paint time, so a theme change repaints them).
class ScopeRowIcon : public QWidget {
public:
    ScopeRowIcon(bool svg, bool selected, QWidget *parent = nullptr) : QWidget(parent), m_svg(svg), m_selected(selected)
    {
        setFixedSize(kIcon, kIcon);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Two separate paths: the check is a font glyph painted straight in its colour, while the
        // target is an SVG that has to be recoloured through an off-screen image.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!m_svg) {
            // Unselected, the check stays invisible but keeps its place so names line up.
            if (m_selected)
                LucideIcon::paint(p, rect(), kCheckGlyph, kIcon, AppTheme::toneText(AppTheme::accent(), this));
            return;
        }
        m_color = m_selected ? AppTheme::toneText(AppTheme::accent(), this) : AppTheme::txtSecondary(this);
        // The picture is parsed again on each paint; if it can't be loaded, the icon's place stays
        // blank and the row keeps its layout.
        QSvgRenderer renderer(kTargetIcon);
        if (!renderer.isValid())
            return;
        // The image is sized in device pixels and then told its ratio, so that drawing stays in
        // logical units and remains sharp: at a ratio of 2 the 16 px icon gets a 32 by 32 image,
        // and the 16 by 16 rectangles below still cover all of it.
        QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatioF());
        image.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is drawn on the widget; an image
            // should not be read while a painter is still active on it.
            QPainter ip(&image);
            renderer.render(&ip, QRectF(QPointF(0, 0), QSizeF(size())));
            // SourceIn keeps the alpha already in the image and takes the colour from the fill, so
            // the SVG's shape is tinted and its own colours are lost. Without it the fill would
            // paint a solid square.
            ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
            ip.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), m_color);
        }
        p.drawImage(QPointF(0, 0), image);
    }

private:
    bool m_svg;
    bool m_selected;
    QColor m_color;
};

// "+ Add another …": accent text that takes taps.
class ScopeAddLink : public ElidedText {
public:
    // The text style is fetched without a widget because the base class is still being constructed
    // here; the colour is passed as a function and so can be resolved against the finished widget.
    ScopeAddLink(const QString &text, std::function<void()> onTap)
        : ElidedText(
              text, ScopeMenuStyle::forWidget().addLink,
              [](const QWidget *w) { return AppTheme::toneText(AppTheme::accent(), w); }, 1),
          m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A tap counts on release of the left button. Qt sends the release to the widget that was
    // pressed even when the pointer has moved away, so the rect test lets a user drag off the link
    // to cancel.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// Wraps a child in a box whose layout margins form the inset. The box becomes the child's parent,
// so deleting the box, as rebuild() does, deletes the row inside it.
QWidget *inset(QWidget *child, int left, int top, int right, int bottom)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(left, top, right, bottom);
    layout->addWidget(child);
    return box;
}

// A selectable card row: icon, 12 px, one line of text.
QWidget *cardRow(bool svgIcon, const QString &text, bool selected, const TextStyle &unselected,
                 std::function<void()> onTap)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    // Selection shows in three places that must agree: the icon's tint here, the text style below
    // and the card's accent colour.
    row->addWidget(new ScopeRowIcon(svgIcon, selected));
    row->addWidget(
        new ElidedText(text, selected ? ScopeMenuStyle::forWidget().selectedRow : unselected, &AppTheme::txtPrimary, 1),
        1);
    auto *card =
        new ElegantCard(content, QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12),
                        ElegantElevation::standard);
    card->setAccentColor(selected ? std::optional<QColor>(AppTheme::accent()) : std::nullopt);
    card->setOnTap(std::move(onTap));
    // The visible name is limited to one line and may be elided, so the full text is given as the
    // accessible name.
    card->setAccessibleName(text);
    return inset(card, AppTheme::space12, AppTheme::space2, AppTheme::space12, AppTheme::space2);
}

void addSpace(QVBoxLayout *layout, int height) { layout->addSpacing(height); }

} // namespace

ScopeMenuColumn::ScopeMenuColumn(ScopeContextViewModel *scope, QWidget *parent) : QWidget(parent), m_scope(scope)
{
    setFixedWidth(columnWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 1, 0); // room for the right border
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, and with the horizontal bar off, long names have to
    // elide instead of widening the column.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    // The layout is in place before setWidget() is called, which QScrollArea requires for the
    // content to be sized and shown properly.
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, AppTheme::space12, 0, AppTheme::space20);
    m_layout->setSpacing(0);
    scroll->setWidget(m_content);
    outer->addWidget(scroll);
    if (m_scope) {
        connect(m_scope, &ScopeContextViewModel::changed, this, &ScopeMenuColumn::rebuild);
        m_connected = true;
    }
    // Runs even when no model is known yet; the column then shows the general header and the
    // "everything" row as selected, with no groups.
    rebuild();
}

// A model already held wins; otherwise the tree is searched on each call. The result is null when
// there is neither, and callers have to allow for that.
ScopeContextViewModel *ScopeMenuColumn::scope() const
{
    if (m_scope)
        return m_scope;
    RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    return root ? &root->scopeContext() : nullptr;
}

// A column built without a model may not have been in its final tree at construction, so the
// lookup is tried at each show until it succeeds. m_connected prevents a second connection, which
// would rebuild twice per change, and the rebuild here picks up what the model held before it was
// connected.
void ScopeMenuColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_connected) {
        if (ScopeContextViewModel *model = scope()) {
            m_scope = model;
            connect(model, &ScopeContextViewModel::changed, this, &ScopeMenuColumn::rebuild);
            m_connected = true;
            rebuild();
        }
    }
}

QString ScopeMenuColumn::categorySingular(const QString &category)
{
    const QString upper = category.toUpper();
    if (upper == QLatin1String("REGION"))
        return QStringLiteral("constituency");
    if (upper == QLatin1String("ORGANIZATION"))
        return QStringLiteral("branch");
    if (upper == QLatin1String("PLACE"))
        return QStringLiteral("site");
    if (upper == QLatin1String("FARM"))
        return QStringLiteral("farm");
    return QStringLiteral("place");
}

QString ScopeMenuColumn::categoryGroupLabel(const QString &category)
{
    QString singular = categorySingular(category);
    // The guard protects at(0), which must not be called on an empty string; the words returned by
    // categorySingular() all pass it.
    if (!singular.isEmpty())
        singular[0] = singular.at(0).toUpper();
    // "s" and no other plural rule ("Branchs", "Constituencys"): the wording these labels keep.
    return singular + QLatin1Char('s');
}

// Takes the list by value, so the caller's order is untouched. The stable sort keeps names that
// differ just in case, such as "Elm" and "elm", in the order they came in. The comparison goes by
// character code and not by locale, so "Éire" sorts after "Zeal".
QList<Subject> ScopeMenuColumn::alphabetical(QList<Subject> subjects)
{
    std::stable_sort(subjects.begin(), subjects.end(),
                     [](const Subject &a, const Subject &b) { return a.name.toLower() < b.name.toLower(); });
    return subjects;
}

// Categories are compared exactly, so "Farm" and "FARM" make two groups. Since rebuild() sorts
// first, groups follow their alphabetically first subject: Ash (FARM), Birch (REGION), Cedar
// (FARM) gives FARM with Ash and Cedar, then REGION with Birch.
QList<QPair<QString, QList<Subject>>> ScopeMenuColumn::groupByCategory(const QList<Subject> &subjects)
{
    QList<QPair<QString, QList<Subject>>> groups;
    for (const Subject &subject : subjects) {
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == subject.category; });
        if (it == groups.end())
            groups.append({subject.category, {subject}});
        else
            it->second.append(subject);
    }
    return groups;
}

QString ScopeMenuColumn::headerLabel(const QStringList &categories)
{
    // No categories means no subjects to pick from. A single category lends its own word, so FARM
    // alone gives "Pick a farm"; two or more get the neutral wording.
    if (categories.isEmpty())
        return QStringLiteral("What you run");
    if (categories.size() == 1)
        return QStringLiteral("Pick a ") + categorySingular(categories.first());
    return QStringLiteral("Pick a place you run");
}

void ScopeMenuColumn::goToOperatesSubjects() { RoleBasedNavigation::go(this, operatesSubjectsLocation); }

void ScopeMenuColumn::rebuild()
{
    // takeAt() hands over the layout item but not its widget, so both are disposed of here;
    // spacers and the stretch have no widget. The widgets go through deleteLater() because a
    // rebuild can start inside a tap on one of these rows, which must outlive its own handler.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_rows.clear();

    ScopeContextViewModel *model = scope();
    const QList<Subject> subjects = model ? model->availableSubjects() : QList<Subject>();
    const std::optional<QString> current = model ? model->currentSubjectId() : std::nullopt;
    const auto groups = groupByCategory(alphabetical(subjects));
    QStringList categories;
    for (const auto &group : groups)
        categories.append(group.first);
    // The rows keep this guarded pointer, so a tap after the model has been destroyed does
    // nothing.
    QPointer<ScopeContextViewModel> guard(model);
    // An empty id is everything; setCurrent completes at once.
    const auto select = [guard](const QString &id) {
        if (guard)
            runDetached(guard->setCurrent(std::optional<QString>(id)), guard, QStringLiteral("ScopeMenuColumn"));
    };

    const QString header = headerLabel(categories);
    const ScopeMenuStyle style = ScopeMenuStyle::forWidget(this);
    m_layout->addWidget(inset(new ElidedText(header, style.header, &AppTheme::txtPrimary, 1), AppTheme::space20,
                              AppTheme::space8, AppTheme::space20, AppTheme::space4));
    m_rows.append(QStringLiteral("header:") + header);
    addSpace(m_layout, AppTheme::space8);

    // No current id means everything is selected. An id that matches none of the listed subjects
    // leaves both this row and the subject rows unmarked.
    const bool allSelected = !current;
    m_layout->addWidget(
        cardRow(true, everythingLabel, allSelected, style.everythingRow, [select] { select(QString()); }));
    m_rows.append(allSelected ? QStringLiteral("all*") : QStringLiteral("all"));
    addSpace(m_layout, AppTheme::space12);

    for (const auto &group : groups) {
        // With one category the header already names it, so section labels appear from two groups
        // upwards.
        if (groups.size() >= 2) {
            const QString label = categoryGroupLabel(group.first);
            m_layout->addWidget(inset(new ElegantSectionLabel(label), AppTheme::space20, AppTheme::space12,
                                      AppTheme::space20, AppTheme::space8));
            m_rows.append(QStringLiteral("section:") + label);
        }
        for (const Subject &subject : group.second) {
            const bool selected = current && *current == subject.id;
            // The id is copied for the tap handler, because the loop variable refers to a local
            // list that is gone by the time anyone taps.
            const QString id = subject.id;
            m_layout->addWidget(cardRow(false, subject.name, selected, style.subjectRow, [select, id] { select(id); }));
            m_rows.append(QStringLiteral("subject:") + subject.name + (selected ? QStringLiteral("*") : QString()));
        }
        // One link closes each group, so a workspace without subjects shows no link at all.
        const QString add = QStringLiteral("+ Add another ") + categorySingular(group.first);
        QPointer<ScopeMenuColumn> self(this);
        m_layout->addWidget(inset(new ScopeAddLink(add,
                                                   [self] {
                                                       if (self)
                                                           self->goToOperatesSubjects();
                                                   }),
                                  AppTheme::space20, AppTheme::space8, AppTheme::space20, AppTheme::space4));
        m_rows.append(QStringLiteral("add:") + add);
        addSpace(m_layout, AppTheme::space12);
    }
    // Takes up the spare height, so that a short list stays at the top instead of spreading over
    // the column.
    m_layout->addStretch(1);
}

void ScopeMenuColumn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::sidebarBackground(this));
    // Paints the right border in the pixel that the outer layout's right margin leaves free: x =
    // 279 at the column's width of 280. Without that margin the scroll area would cover it.
    p.fillRect(QRect(width() - 1, 0, 1, height()), AppTheme::sidebarBorderColor(this));
}

} // namespace solmek
