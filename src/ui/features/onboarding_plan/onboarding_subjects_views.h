#pragma once

#include "models/onboarding/onboarding_proposals.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QVariantAnimation;

namespace solmek {

class ProposalCheckBox;
class TapSurface;

// How the subjects page draws a connector slug: its name and either a white asset on a brand
// colour or a glyph of the icon font.
struct SubjectToolChrome {
    QString name;
    std::optional<QColor> brand;
    QString asset;
    char32_t glyph = 0;
};

namespace subject_views {

// The page's own table; none for a slug outside it.
std::optional<SubjectToolChrome> toolChrome(const QString &slug);
// The label, else the chrome's name, else the slug with its first character upper-cased.
QString toolName(const SubjectConnectorEntry &tool);

// "Which tool do you use for …?": the tool name as typed (possibly empty) on "Confirm", none on
// "Not now" or a dismissal. The field takes at most 200 characters.
QCoro::Task<std::optional<QString>> askToolName(QWidget *context, QString subjectLabel);

} // namespace subject_views

// What one subject card shows and does; the page fills it in for each card.
struct SubjectCardInputs {
    SubjectProposalEntry subject;
    bool selected = false;
    bool expanded = false;
    std::optional<QString> connecting;
    std::function<bool(const QString &)> isConnected;
    bool helpRequested = false;
    bool odd = false;
    std::function<void()> onTogglePick;
    std::function<void()> onToggleOpen;
    std::function<void(const QString &)> onConnect;
    std::function<void(const QString &)> onHelp;
};

// One subject: a header that picks or opens it, and while open its tools (each with its
// connect or hand-over action) or its watch note. `setInputs` rebuilds only this card: the
// header shows the new pick in place, what lies under it is built anew.
class SubjectCard : public QWidget {
    Q_OBJECT
public:
    explicit SubjectCard(SubjectCardInputs inputs, QWidget *parent = nullptr);
    ~SubjectCard() override;

    void setInputs(SubjectCardInputs inputs);
    const SubjectCardInputs &inputs() const { return m_inputs; }
    bool hasOpenPart() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Chevron;
    void build(bool withHeader);
    QWidget *buildHeader();
    void refreshHeader();
    QWidget *buildTools();
    QWidget *buildToolRow(const SubjectConnectorEntry &tool, bool last);
    QWidget *buildAction(const SubjectConnectorEntry &tool);

    SubjectCardInputs m_inputs;
    QVBoxLayout *m_column = nullptr;
    TapSurface *m_header = nullptr;
    ProposalCheckBox *m_check = nullptr;
    Chevron *m_chevron = nullptr;
    QVariantAnimation *m_mix = nullptr;
    qreal m_selectedMix = 0;
};

// A glyph tile of a tool: 32 px, rounded, the brand colour with a white asset, or a neutral tile
// with a glyph.
class SubjectToolGlyph : public QWidget {
    Q_OBJECT
public:
    explicit SubjectToolGlyph(std::optional<SubjectToolChrome> chrome, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<SubjectToolChrome> m_chrome;
};

} // namespace solmek
