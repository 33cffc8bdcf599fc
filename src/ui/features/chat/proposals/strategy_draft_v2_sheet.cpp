/*
 * Builds the sheet that shows a plan draft and hands back its name and note. Edits live in a
 * shared StrategyDraftV2Edits record: the two text fields write into it through callbacks, the
 * note toggle flips its open flag, and the cadence rows get their state objects from its hash by
 * stream id. A sheet built later with the same record therefore starts where the previous one
 * stopped. Pressing the primary button goes through handleLockIn, which reads the fields, falls
 * back to the proposal for blanks, and calls the owner. The owner switches the submitting state
 * from outside with setSubmitting.
 */
#include "features/chat/proposals/strategy_draft_v2_sheet.h"

#include "features/chat/proposals/source_cadence_row.h"
#include "features/chat/proposals/strategy_card_style.h"
#include "features/chat/proposals/strategy_draft_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The accent square with a glyph beside a block's label.
class BlockSquare : public QWidget {
public:
    // The fixed size matters because the widget has no layout or text of its own to give the row a
    // size.
    BlockSquare(char32_t glyph, QWidget *parent) : QWidget(parent), m_glyph(glyph)
    {
        setFixedSize(StrategyCardStyle::blockSquare, StrategyCardStyle::blockSquare);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A painter starts with a thin black pen, so without this the square would get an outline.
        // The fill is drawn before the glyph, which has to end up on top.
        p.setPen(Qt::NoPen);
        p.setBrush(StrategyCardStyle::blockFill());
        p.drawRoundedRect(QRectF(rect()), StrategyCardStyle::blockRadius, StrategyCardStyle::blockRadius);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, StrategyCardStyle::blockIcon, StrategyCardStyle::accentInk(this));
    }

private:
    char32_t m_glyph;
};

// The square keeps its fixed size while the text, with stretch 1, takes the rest of the row. The
// returned widget belongs to the parent passed in and still has to be added to a layout.
QWidget *blockLabel(char32_t glyph, const QString &text, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new BlockSquare(glyph, w));
    row->addWidget(draftText(text, StrategyCardStyle::blockLabel(), &AppTheme::txtPrimary, w), 1);
    return w;
}

// Aligned to the top so the marker stays beside the first line when a long name wraps. A cadence
// label made of spaces counts as none, because it is trimmed before the test.
QWidget *routineLine(const CommittedRoutineRef &routine, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    row->addWidget(new DraftGlyph(
                       Glyph::repeat, StrategyCardStyle::markerIcon,
                       [](const QWidget *) { return StrategyCardStyle::marker(); }, w),
                   0, Qt::AlignTop);
    const QString cadence = routine.cadenceLabel.trimmed();
    auto *text = new ElegantSurfaceLabel(QString(), StrategyCardStyle::routineName(), &AppTheme::txtPrimary, w);
    text->setWordWrap(true);
    if (cadence.isEmpty()) {
        // Plain text keeps a name that happens to contain HTML-like characters from being read as
        // markup.
        text->setTextFormat(Qt::PlainText);
        text->setText(routine.name);
    } else {
        // The cadence in the secondary colour and a smaller size, after two spaces, a dot and two spaces.
        text->setTextFormat(Qt::RichText);
        const TextStyle small = StrategyCardStyle::routineCadence();
        // Both texts are escaped because the label now parses HTML; an ampersand in a name would
        // otherwise start an entity. The arg calls apply to the literal alone, not to the name
        // joined in front, so a name containing "%1" stays intact. The cadence goes in last for
        // the same reason: no later arg call can replace a marker inside it.
        text->setText(routine.name.toHtmlEscaped() +
                      QStringLiteral("&nbsp;&nbsp;·&nbsp;&nbsp;<span style=\"color:%1; font-size:%2px\">%3</span>")
                          .arg(AppTheme::txtSecondary(w).name())
                          .arg(small.pixelSize)
                          .arg(cadence.toHtmlEscaped()));
    }
    // Set by hand so that assistive tools get the words without the markup, for example "Post
    // digest, Weekly", or just "Post digest" when there is no cadence.
    text->setAccessibleName(cadence.isEmpty() ? routine.name : routine.name + QStringLiteral(", ") + cadence);
    row->addWidget(text, 1);
    return w;
}

} // namespace

// Name and note are copied untrimmed. The note starts closed and the cadence hash empty;
// addPlanBlocks fills the hash as it builds rows.
std::shared_ptr<StrategyDraftV2Edits> StrategyDraftV2Edits::seededFrom(const StrategyDraftPayloadV2 &payload)
{
    auto edits = std::make_shared<StrategyDraftV2Edits>();
    edits->name = payload.proposedName;
    edits->narrative = payload.proposedNarrative;
    return edits;
}

// Passing null for the edits makes the main constructor seed a fresh record, so a sheet made this
// way starts from the proposal.
StrategyDraftV2Sheet::StrategyDraftV2Sheet(StrategyDraftPayloadV2 payload, bool submitting, OnLockIn onLockIn,
                                           std::function<void()> onTweak, QWidget *parent)
    : StrategyDraftV2Sheet(std::move(payload), submitting, std::move(onLockIn), std::move(onTweak), nullptr, parent)
{
}

namespace {

// The thin rule between the sheet's parts.
void addSheetDivider(QVBoxLayout *col)
{
    // The divider's parent is the widget that owns the column, so the column must already be
    // installed on one.
    col->addWidget(new HairlineDivider(0.5, &StrategyCardStyle::dividerV2, col->parentWidget()));
}

} // namespace

// The edits are seeded from m_payload, not from the parameter, which has been moved from by then.
// That relies on m_payload being declared before m_edits in the class, since members are
// initialised in declaration order.
StrategyDraftV2Sheet::StrategyDraftV2Sheet(StrategyDraftPayloadV2 payload, bool submitting, OnLockIn onLockIn,
                                           std::function<void()> onTweak, std::shared_ptr<StrategyDraftV2Edits> edits,
                                           QWidget *parent)
    : QWidget(parent),
      m_payload(std::move(payload)),
      m_edits(edits ? std::move(edits) : StrategyDraftV2Edits::seededFrom(m_payload)),
      m_onLockIn(std::move(onLockIn))
{
    setObjectName(QStringLiteral("strategyDraftV2Sheet"));
    QVBoxLayout *col = strategyCardColumn(this);
    QWidget *body = col->parentWidget();

    col->addWidget(new DraftRibbon(Glyph::rocket, QStringLiteral("Ready to go live"), body));
    col->addSpacing(AppTheme::space20);
    col->addWidget(
        draftText(QStringLiteral("Plan name"), StrategyCardStyle::fieldLabel(), &AppTheme::txtPrimary, body));
    col->addSpacing(AppTheme::space8);
    ElegantTextFieldOptions nameOptions;
    nameOptions.hint = QStringLiteral("e.g. \"Grow my Twitter presence\"");
    // Captures the shared record and not the sheet, so the record stays alive as long as the
    // callback does and no check for a destroyed sheet is needed.
    nameOptions.onChanged = [edits = m_edits](const QString &text) { edits->name = text; };
    m_name = new ElegantTextField(nameOptions, body);
    m_name->setText(m_edits->name);
    m_name->editor()->setAccessibleName(QStringLiteral("Plan name"));
    col->addWidget(m_name);

    addPlanBlocks(col);

    col->addSpacing(AppTheme::space16);
    addSheetDivider(col);
    col->addSpacing(AppTheme::space8);
    m_noteToggle = new TextActionButton(QStringLiteral("Add a note"), {}, body);
    m_noteToggle->setTextStyle(StrategyCardStyle::noteTitle());
    col->addWidget(m_noteToggle, 0, Qt::AlignLeft);
    ElegantTextFieldOptions noteOptions;
    noteOptions.hint = QStringLiteral("A line or two on what this plan does for you");
    noteOptions.minLines = 2;
    noteOptions.maxLines = 5;
    noteOptions.onChanged = [edits = m_edits](const QString &text) { edits->narrative = text; };
    m_narrative = new ElegantTextField(noteOptions, body);
    m_narrative->setText(m_edits->narrative);
    m_narrative->editor()->setAccessibleName(QStringLiteral("Note"));
    // A rebuilt sheet shows the note open or closed as it was left. The field exists either way,
    // so handleLockIn can read it while hidden.
    m_narrative->setVisible(m_edits->noteOpen);
    col->addWidget(m_narrative);
    QPointer<StrategyDraftV2Sheet> self(this);
    // The flag in the record is the source of truth and the visibility follows it. Closing the
    // note hides the field but keeps its text.
    m_noteToggle->setOnPressed([self] {
        if (!self)
            return;
        self->m_edits->noteOpen = !self->m_edits->noteOpen;
        self->m_narrative->setVisible(self->m_edits->noteOpen);
    });
    col->addSpacing(AppTheme::space8);
    addSheetDivider(col);
    col->addSpacing(AppTheme::space24);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space12);
    buttons->addStretch(1);
    m_tweak = new TextActionButton(QStringLiteral("Tweak something"), std::move(onTweak), body);
    m_lockIn = new PrimaryButton(
        QStringLiteral("Lock it in"),
        [self] {
            if (self)
                self->handleLockIn();
        },
        body);
    m_lockIn->setFixedHeight(StrategyCardStyle::primaryHeight);
    buttons->addWidget(m_tweak, 0, Qt::AlignVCenter);
    buttons->addWidget(m_lockIn);
    col->addLayout(buttons);
    // Has to come after both fields and both buttons are created, because it dereferences all
    // four.
    setSubmitting(submitting);
}

// What the plan watches, does and dates, each block only when it has something; a stream's
// cadence row keeps what was picked for it.
void StrategyDraftV2Sheet::addPlanBlocks(QVBoxLayout *col)
{
    QWidget *body = col->parentWidget();
    QList<CommittedStreamRef> watch;
    QList<CommittedStreamRef> calendar;
    // Splits the streams into two lists, each keeping the payload's order.
    for (const CommittedStreamRef &s : m_payload.streams)
        (s.isCalendar() ? calendar : watch) << s;
    const auto addRows = [this, col, body](const QList<CommittedStreamRef> &streams) {
        for (const CommittedStreamRef &s : streams) {
            // A stream's cadence starts from the payload once; after that it is what was saved.
            std::shared_ptr<SourceCadenceState> &state = m_edits->cadences[s.id];
            // Indexing the hash inserts a null pointer for an unknown id, so null means this
            // stream has no state yet. Two streams with the same id share one state. The reference
            // points into the hash and must not be kept across another insertion, which may move
            // the entries.
            if (!state)
                state = std::make_shared<SourceCadenceState>(SourceCadenceRow::initialMinutes(s.cadenceMinutes));
            auto *row = new SourceCadenceRow(s, state, body);
            // Rows are collected in build order, watched streams before calendar ones. A payload
            // listing calendar stream A and then watched stream B gives B, A.
            m_rows << row;
            col->addWidget(row);
        }
    };
    // With neither routines nor streams, nothing is added here, not even the divider and its
    // spacing.
    if (!m_payload.routines.isEmpty() || !m_payload.streams.isEmpty()) {
        col->addSpacing(AppTheme::space24 + AppTheme::space4);
        addSheetDivider(col);
        col->addSpacing(AppTheme::space24);
        if (!watch.isEmpty()) {
            col->addWidget(blockLabel(Glyph::eye, QStringLiteral("What I'll watch for you"), body));
            col->addSpacing(AppTheme::space12);
            addRows(watch);
            col->addSpacing(AppTheme::space8);
        }
        if (!watch.isEmpty() && !m_payload.routines.isEmpty())
            col->addSpacing(AppTheme::space4);
        if (!m_payload.routines.isEmpty()) {
            col->addWidget(blockLabel(Glyph::zap, QStringLiteral("What I'll do"), body));
            col->addSpacing(AppTheme::space12);
            for (const CommittedRoutineRef &r : m_payload.routines)
                col->addWidget(routineLine(r, body));
            col->addSpacing(AppTheme::space8);
        }
        if (!m_payload.routines.isEmpty() && !calendar.isEmpty())
            col->addSpacing(AppTheme::space4);
        if (!calendar.isEmpty()) {
            col->addWidget(blockLabel(Glyph::calendar, QStringLiteral("Key dates"), body));
            col->addSpacing(AppTheme::space12);
            addRows(calendar);
            col->addSpacing(AppTheme::space8);
        }
    }
}

StrategyDraftV2Sheet::~StrategyDraftV2Sheet() = default;

// Can be called repeatedly, with either value. It covers the two fields and the two buttons; the
// texts themselves are untouched.
void StrategyDraftV2Sheet::setSubmitting(bool submitting)
{
    m_name->setFieldEnabled(!submitting);
    m_narrative->setFieldEnabled(!submitting);
    m_tweak->setEnabled(!submitting);
    m_lockIn->setEnabled(!submitting);
}

// Blank means empty after trimming: "  Grow  " is handed over as "Grow", while "   " gives the
// trimmed proposed name. The note follows the same rule, so clearing it hands over the proposed
// note. If the proposal is blank too, the owner receives an empty string.
void StrategyDraftV2Sheet::handleLockIn()
{
    QString name = m_name->text().trimmed();
    if (name.isEmpty())
        name = m_payload.proposedName.trimmed();
    QString narrative = m_narrative->text().trimmed();
    if (narrative.isEmpty())
        narrative = m_payload.proposedNarrative.trimmed();
    // Calling an empty std::function throws, so a sheet built without a callback ignores the
    // press.
    if (m_onLockIn)
        m_onLockIn(name, narrative);
}

} // namespace solmek
