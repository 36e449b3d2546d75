// See import_stat400_screen.h.
#include "modules/statistici/screens/import_stat400_screen.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/statistici/statistici_api.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shows how many pupils of report 400 are imported for the beginning and the end of the selected
// year, and imports or deletes the report for the chosen moment. _incarcaStatus() fills two Moment
// records, and redraw() writes both status lines from them and fits the buttons to m_moment.
// _import() and _stergeAn() copy the year and the moment, then leave the dialogs and the request
// to the base class's runImport() and runDelete(). The text "inceput" selects the first record and
// other text the second, a rule shared by stare(), setMoment() and _momLabel().
const QString kInfo = QStringLiteral("Importă raportul SIIIR 400 — separat pentru ÎNCEPUT de an (alimentează Sc.4.1/Sc.2.1) și pentru SFÂRȘIT de an "
                                     "(Sc.4.2/Sc.2.2). Importul se ține pe an + moment — îl poți șterge și reimporta oricând; anii și momentele "
                                     "coexistă.");
} // namespace

ImportStat400Screen::ImportStat400Screen(AppContext &ctx, QWidget *parent)
    : StatImportScreen(ctx, QStringLiteral("Import raport 400 (statistici)"), kInfo, QStringLiteral("importStat400Screen"), parent)
{
    auto *momentRow = new QWidget;
    auto *ml = Layouts::vbox(momentRow, {0, 0, 0, 0}, 4);
    QLabel *ml1 = plainLabel(QStringLiteral("Momentul snapshot-ului"),
                             AppTheme::css(QStringLiteral("font-size: 10pt; color: {textSecondary};")));
    ml->addWidget(ml1);
    m_combo = new QComboBox;
    m_combo->setObjectName(QStringLiteral("stat400Moment"));
    m_combo->setAccessibleName(QStringLiteral("Momentul snapshot-ului"));
    m_combo->addItem(QStringLiteral("Început de an (Sc.4.1 / Sc.2.1)"), QStringLiteral("inceput"));
    m_combo->addItem(QStringLiteral("Sfârșit de an (Sc.4.2 / Sc.2.2)"), QStringLiteral("sfarsit"));
    // Index 1 is the end of the year, matching the initial value of m_moment. The entries' order
    // matters, since redraw() also sets the index by position.
    m_combo->setCurrentIndex(1);
    ml1->setBuddy(m_combo);
    // activated() fires for the user's choice only, so the setCurrentIndex() in redraw() does not
    // come back through setMoment().
    connect(m_combo, &QComboBox::activated, this, [this](int i) {
        const QVariant v = m_combo->itemData(i);
        setMoment(v.isValid() ? v.toString() : QStringLiteral("sfarsit"));
    });
    ml->addWidget(m_combo);
    column()->addWidget(momentRow);

    auto *card = new Card(nullptr, 16);
    card->setObjectName(QStringLiteral("stat400Status"));
    // Both records get their labels here, through pointers so that the members themselves are
    // filled. redraw() uses these labels without null checks and must not run before this loop.
    for (Moment *m : {&m_inceput, &m_sfarsit}) {
        auto *row = Layouts::hbox(nullptr, 8);
        m->icon = new Label;
        row->addWidget(m->icon);
        m->line = plainLabel(QString(), QStringLiteral("font-size: 11pt;"),
                             m == &m_inceput ? QStringLiteral("stat400Inceput") : QStringLiteral("stat400Sfarsit"));
        row->addWidget(m->line, 1);
        card->body()->addLayout(row);
        m->last = plainLabel(QString(), AppTheme::css(QStringLiteral("font-size: 10pt; color: {textSecondary};")),
                             m == &m_inceput ? QStringLiteral("stat400InceputUltim") : QStringLiteral("stat400SfarsitUltim"));
        // The left margin of 28 is the 20-pixel icon set in redraw() plus the row's spacing of 8,
        // which puts this text under the count above it.
        m->last->setContentsMargins(28, 0, 0, 4);
        card->body()->addWidget(m->last);
    }
    column()->addWidget(card);
    column()->addWidget(progressRow());

    m_importBtn = new QPushButton(Icons::icon(QStringLiteral("upload"), Qt::white, 18), QString());
    m_importBtn->setObjectName(QStringLiteral("stat400Import"));
    m_importBtn->setMinimumHeight(40);
    connect(m_importBtn, &QPushButton::clicked, this, [this] { _import(); });
    column()->addWidget(m_importBtn);
    m_deleteBtn = new QPushButton(Icons::icon(QStringLiteral("bin"), AppTheme::error, 18), QString());
    m_deleteBtn->setObjectName(QStringLiteral("stat400Sterge"));
    AppTheme::setRole(m_deleteBtn, "secondary");
    m_deleteBtn->setMinimumHeight(36);
    connect(m_deleteBtn, &QPushButton::clicked, this, [this] { _stergeAn(); });
    column()->addWidget(m_deleteBtn);
    column()->addStretch();
    // Both buttons were made without text, and the status lines are still empty; this call fills
    // them from the initial records, which read as not imported.
    redraw();
}

// Gives the wording used inside button captions and status lines. Text other than "inceput" is
// worded as the end of the year.
QString ImportStat400Screen::_momLabel(const QString &moment)
{
    return moment == QLatin1String("inceput") ? QStringLiteral("început de an") : QStringLiteral("sfârșit de an");
}

qint64 ImportStat400Screen::_nrImportat() const { return stare(m_moment).nr; }

// Stores one of two exact values: "inceput" stays, while an empty or unknown text becomes
// "sfarsit". The requests can therefore pass m_moment on as it is.
void ImportStat400Screen::setMoment(const QString &moment)
{
    m_moment = moment == QLatin1String("inceput") ? QStringLiteral("inceput") : QStringLiteral("sfarsit");
    redraw();
}

// Writes both status lines whichever moment is chosen; only the combo and the two buttons depend
// on m_moment. It reads members and changes none of them, so it may be called after any change.
void ImportStat400Screen::redraw()
{
    m_combo->setCurrentIndex(m_moment == QLatin1String("inceput") ? 0 : 1);
    m_combo->setEnabled(!busy());
    for (const QString &mom : {QStringLiteral("inceput"), QStringLiteral("sfarsit")}) {
        const Moment &m = stare(mom);
        // A count of 0 is shown as not imported, the same limit that hides the delete button and
        // picks the first import caption further down.
        const bool has = m.nr >= 1;
        m.icon->setPixmap(Icons::pixmap(has ? QStringLiteral("check") : QStringLiteral("info"),
                                        has ? AppTheme::success : AppTheme::grey, 20));
        if (has)
            m.line->setText(FormatRo::count(m.nr, QStringLiteral("elev"), QStringLiteral("elevi"))
                            + QStringLiteral(" — ") + _momLabel(mom));
        else
            m.line->setText(mom == QLatin1String("inceput") ? QStringLiteral("Început de an: neimportat")
                                                            : QStringLiteral("Sfârșit de an: neimportat"));
        m.line->setStyleSheet(has ? QStringLiteral("font-size: 11pt;")
                                  : AppTheme::css(QStringLiteral("font-size: 11pt; color: {textSecondary};")));
        // The label is hidden when there is no last import, so the prefix that is then written
        // without a value is not seen.
        m.last->setVisible(m.ultim.has_value());
        m.last->setText(QStringLiteral("Ultimul import: ") + m.ultim.value_or(QString()));
    }
    const QString label = _momLabel(m_moment);
    // With 0 pupils in the chosen moment the caption offers a first import; from 1 up it says that
    // the existing import is replaced.
    m_importBtn->setText(_nrImportat() < 1 ? QStringLiteral("Importă din Excel — ") + label
                                           : QStringLiteral("Reimportă (") + label + QStringLiteral(") — înlocuiește"));
    m_importBtn->setEnabled(!busy());
    m_deleteBtn->setText(QStringLiteral("Șterge importul (") + label + QStringLiteral(")"));
    m_deleteBtn->setVisible(_nrImportat() > 0);
    m_deleteBtn->setEnabled(!busy());
}

// Fetches both moments in one request and changes the records only after a good answer. Both are
// rewritten each time, so a moment that has vanished from the answer does not keep its old count.
QCoro::Task<void> ImportStat400Screen::_incarcaStatus()
{
    ApiService *api = &m_ctx.api();
    const qint64 an = _idAn();
    auto request = LatestRequest::guard(this, &m_statusGen, [api, an] { return Statistici::Api(*api).stat400Status(an); });
    const auto r = co_await std::move(request);
    if (!r || !r->ok())
        co_return; // quietly: the lines keep what they showed
    const json::object *momente = jr::objectAt(*r->value, "momente");
    for (const QString &mom : {QStringLiteral("inceput"), QStringLiteral("sfarsit")}) {
        // A missing "momente" object or a missing moment leaves a null pointer, which the lines
        // below turn into count 0 and no last import.
        const json::object *o = momente ? jr::objectAt(*momente, mom.toStdString()) : nullptr;
        Moment &m = stare(mom);
        m.nr = o ? qint64(jr::numberOpt(jr::member(*o, "nr")).value_or(0)) : 0;
        const json::value *u = o ? jr::member(*o, "ultim") : nullptr;
        // An absent key and a JSON null both mean no last import; the null pointer test has to
        // come before is_null().
        m.ultim = u && !u->is_null() ? std::optional<QString>(jr::text(u)) : std::nullopt;
    }
    redraw();
}

// Builds the question from the reading and from the chosen moment's stored count. With 120 pupils
// read, 2 rows skipped and 100 already imported, it names all three numbers; with nothing skipped
// and nothing imported, both brackets are left out.
QString ImportStat400Screen::confirmare(const StatImport::Citire &c) const
{
    QString t = QStringLiteral("Imporți ")
                + FormatRo::count(qint64(c.elevi.size()), QStringLiteral("elev"), QStringLiteral("elevi"))
                + QStringLiteral(" pentru anul ") + anLabel();
    if (c.sarite >= 1)
        t += QStringLiteral(" (") + sarite(c.sarite) + QStringLiteral(" — CNP invalid)");
    t += QStringLiteral(".\n\nAtenție: înlocuiește complet importul existent pe acest an");
    if (_nrImportat() >= 1)
        t += QStringLiteral(" (") + FormatRo::count(_nrImportat(), QStringLiteral("elev"), QStringLiteral("elevi"))
             + QStringLiteral(" acum)");
    return t + QStringLiteral(".");
}

// Copies the year's id and the moment before the first wait, so the request keeps the values the
// import was started with, even if the combo changes later.
QCoro::Task<void> ImportStat400Screen::_import()
{
    ApiService *api = &m_ctx.api();
    const qint64 an = _idAn();
    const QString moment = m_moment;
    // The fields are named in the order ImportPlan declares them, as designated initializers
    // require.
    ImportPlan plan{
        .dialogTitle = QStringLiteral("Alege raportul SIIIR 400 (.xlsx)"),
        .citeste = &StatImport::citesteRaport400,
        .confirmare = [this](const StatImport::Citire &c) { return confirmare(c); },
        .confirmTitle = QStringLiteral("Confirmă importul"),
        .unitate = {QStringLiteral("elev"), QStringLiteral("elevi")},
        .trimite = [api, an, moment](
                       json::array elevi) { return Statistici::Api(*api).stat400Import(an, std::move(elevi), moment); },
    };
    auto task = runImport(std::move(plan));
    co_await std::move(task);
}

// Deletes the chosen moment of the year, not the whole year: the request carries both the year's
// id and the moment. The count in the question comes from the last status received.
QCoro::Task<void> ImportStat400Screen::_stergeAn()
{
    ApiService *api = &m_ctx.api();
    const qint64 an = _idAn();
    const QString moment = m_moment;
    const QString q = QStringLiteral("Ștergi importul raportului 400 pentru anul ") + anLabel() + QStringLiteral(" (")
                      + FormatRo::count(_nrImportat(), QStringLiteral("elev"), QStringLiteral("elevi"))
                      + QStringLiteral(")? Anii ceilalți nu sunt afectați.");
    auto task = runDelete(QStringLiteral("Șterge importul"), q, {QStringLiteral("elev"), QStringLiteral("elevi")},
                          [api, an, moment] { return Statistici::Api(*api).stat400StergeAn(an, moment); });
    co_await std::move(task);
}
