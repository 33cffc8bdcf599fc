#include "features/onboarding_lab/lab_strategize_fixtures.h"

#include "features/onboarding_lab/lab_persona.h"
#include "theme/glyphs.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace solmek::lab_strategize {

const QList<Illustration> &illustrations()
{
    static const QList<Illustration> frames{
        {Glyph::notebookPen, u"Ivra reads what you've written to understand your voice."_s},
        {Glyph::eye, u"Ivra watches the rooms you can't be in."_s},
        {Glyph::messageSquareReply, u"Ivra drafts the responses you'd write — you approve."_s},
        {Glyph::calendar, u"Ivra surfaces what matters before you ask."_s},
        {Glyph::shieldCheck, u"Ivra never posts without you saying yes."_s},
        {Glyph::sunrise, u"Ivra wakes up early so you don't have to."_s},
    };
    return frames;
}

bool isVigilancePersona(const QString &personaId)
{
    return personaId == u"restaurant"_s || personaId == u"poultry"_s || personaId == u"shop"_s;
}

QString vigilanceDomain(const QString &personaId)
{
    return personaId == u"poultry"_s ? u"operational"_s : u"reviews"_s;
}

QList<StrategistQuestion> vigilanceQuestions(const QString &personaId)
{
    const bool operational = vigilanceDomain(personaId) == u"operational"_s;
    StrategistQuestion first{
        operational ? u"Which signals do you want me to surface, and when?"_s
                    : u"Should I surface every review, or only the ones that hurt?"_s,
        {u"Every signal"_s, u"3 stars or below"_s, u"Negatives + sentiment dips only"_s},
        1,
        operational
            ? u"Surfacing every reading would flood you with routine numbers. A threshold keeps quiet days quiet "
              u"and brings the ones that need your call to the top."_s
            : u"Most days bring a run of five-star reviews that need nothing from you, and they bury the one that "
              u"needs a fast answer. I'd surface the low ones right away and fold the positives into a weekly "
              u"roll-up."_s,
        u"capability:mentions (sentiment-scored) · vigilance defaults"_s,
    };
    return {
        first,
        {u"Should I draft replies for you, or just surface and let you write?"_s,
         {u"Draft only for negatives"_s, u"Draft on every signal"_s, u"Surface only, I write"_s},
         0,
         u"Drafting replies only for the negative ones saves you the most time while you keep the final word. "
         u"Replying in public on my own is a risk I'd rather not take for you."_s,
         u"vigilance defaults (no Playbook yet; LLM-loaded)"_s},
        {u"How fast should I surface a signal to you?"_s,
         {u"Negatives instantly, positives in the daily digest"_s, u"Real-time on everything"_s,
          u"Daily digest only"_s},
         0,
         u"Splitting the two keeps a fast window for damage control and keeps the routine signals out of your "
         u"way until the digest."_s,
         u"capability:mentions · vigilance defaults"_s},
    };
}

namespace {

const QList<StrategistQuestion> &growthQuestions()
{
    static const QList<StrategistQuestion> questions{
        {u"I'm planning organic LinkedIn + Twitter as your spine. Should I add a paid layer?"_s,
         {u"Stay organic only"_s, u"Try paid alongside"_s, u"Decide later"_s},
         0,
         u"At your reach, organic posts compound faster per rupee than paid ones. Once your audience passes its "
         u"first thousand followers, a paid layer has something to amplify and I can add it then."_s,
         u"founder:growth:linkedin · founder:growth:ads"_s},
        {u"How often do you want to publish?"_s,
         {u"Theme-a-day (Mon to Fri)"_s, u"3x a week"_s, u"Whatever fits the week"_s},
         0,
         u"A theme a day gives you rhythm without inventing a new angle each morning: Monday a lesson, Tuesday a "
         u"hot take, Wednesday behind the scenes, Thursday a reaction, Friday a roll-up."_s,
         u"founder:growth:linkedin"_s},
        {u"Want me to draft posts for you, or just surface ideas?"_s,
         {u"Draft for my approval"_s, u"Surface ideas, I write"_s, u"Auto-publish in my voice"_s},
         0,
         u"Drafts for your approval keep you in charge of voice and timing. One off-tone post that went out on "
         u"its own would cost more than the time it saved."_s,
         u"founder:growth:linkedin · founder:growth:twitter"_s},
        {u"How often should I surface what's working and what isn't?"_s,
         {u"Weekly"_s, u"Biweekly"_s, u"Only when something's off"_s},
         0,
         u"Weekly catches what isn't working before it costs you a month, without drowning you in numbers. Once "
         u"the strategy settles we can drop to every other week."_s,
         u"founder:growth:linkedin"_s},
    };
    return questions;
}

} // namespace

QList<StrategistQuestion> questionsFor(const QString &personaId)
{
    return isVigilancePersona(personaId) ? vigilanceQuestions(personaId) : growthQuestions();
}

QString currentGoalName(const QString &personaId)
{
    static const QHash<QString, QString> names{
        {labDefaultPersonaId(), u"Compound my B2B audience on LinkedIn"_s},
        {u"lifestyle-founder"_s, u"Compound my brand on Instagram"_s},
        {u"established-leader"_s, u"Stay present and responsive in my constituency"_s},
        {u"first-time-candidate"_s, u"Build my presence in Bengaluru East"_s},
        {u"creator-yt"_s, u"Compound my YouTube audience"_s},
        {u"agency"_s, u"Stay on top of all my clients' signals"_s},
        {u"poultry"_s, u"Watch mortality and feed signals daily"_s},
        {u"restaurant"_s, u"Watch reviews + footfall pulse"_s},
        {u"shop"_s, u"Build my customer DB across stores"_s},
        {u"saas"_s, u"Watch pipeline health daily"_s},
    };
    return names.value(personaId, u"Your first Goal"_s);
}

} // namespace solmek::lab_strategize
