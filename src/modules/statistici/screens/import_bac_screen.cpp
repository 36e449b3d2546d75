// See import_bac_screen.h. A status line without its exam period's name
// cannot delete just that period, so its "Șterge" stays disabled; the
// whole-year button is the way to delete everything.
#include "modules/statistici/screens/import_bac_screen.h"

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
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shows which baccalaureate exam periods are imported for the selected year and lets the user
// import a file for one period, delete one period or delete them all. _incarcaStatus() fetches the
// status into m_sesiuni and m_total, rebuildLines() turns it into rows, and redraw() sets
// captions, visibility and enabled states from those members and busy(). _import() and _sterge()
// only prepare the texts and the request; the base class's runImport() and runDelete() carry them
// out. New rows need a redraw() after them, because their buttons start out enabled.
const QString kInfo = QStringLiteral("Importă fișierul cu rezultatele la bacalaureat, pe fiecare sesiune (iulie / august), DUPĂ contestații. Datele se "
                                     "țin pe an + sesiune — le poți șterge și reimporta oricând; anii trecuți rămân.");
} // namespace

ImportBacScreen::ImportBacScreen(AppContext &ctx, QWidget *parent)
    : StatImportScreen(ctx, QStringLiteral("Import rezultate bac — statistici"), kInfo, QStringLiteral("importBacScreen"), parent)
{
    auto *card = new Card(nullptr, 16);
    card->setObjectName(QStringLiteral("statBacStatus"));
    card->body()->addWidget(plainLabel(QStringLiteral("Importat pe acest an:"), QStringLiteral("font-weight: bold;")));
    // The lines get a layout of their own, so rebuildLines() can empty it without touching the
    // card's heading.
    m_lines = Layouts::vbox(nullptr, 2);
    card->body()->addLayout(m_lines);
    column()->addWidget(card);

    auto *sesRow = new QWidget;
    auto *sl = Layouts::vbox(sesRow, {0, 0, 0, 0}, 4);
    QLabel *cap = plainLabel(QStringLiteral("Sesiunea de importat"),
                             AppTheme::css(QStringLiteral("font-size: 10pt; color: {textSecondary};")));
    sl->addWidget(cap);
    m_combo = new QComboBox;
    m_combo->setObjectName(QStringLiteral("statBacSesiune"));
    m_combo->setAccessibleName(QStringLiteral("Sesiunea de importat"));
    m_combo->addItem(QStringLiteral("iulie"), QStringLiteral("iulie"));
    m_combo->addItem(QStringLiteral("august"), QStringLiteral("august"));
    cap->setBuddy(m_combo);
    // activated() comes only from the user's choice, not from setCurrentIndex(), so redraw() can
    // set the index without calling back into setSesiune().
    connect(m_combo, &QComboBox::activated, this, [this](int i) {
        const QVariant v = m_combo->itemData(i);
        setSesiune(v.isValid() ? v.toString() : QStringLiteral("iulie"));
    });
    sl->addWidget(m_combo);
    column()->addWidget(sesRow);
    column()->addWidget(progressRow());

    m_importBtn = new QPushButton(Icons::icon(QStringLiteral("upload"), Qt::white, 18), QString());
    m_importBtn->setObjectName(QStringLiteral("statBacImport"));
    m_importBtn->setMinimumHeight(40);
    connect(m_importBtn, &QPushButton::clicked, this, [this] { _import(); });
    column()->addWidget(m_importBtn);
    m_deleteAllBtn = new QPushButton(Icons::icon(QStringLiteral("bin"), AppTheme::error, 18), QString());
    m_deleteAllBtn->setObjectName(QStringLiteral("statBacStergeTot"));
    AppTheme::setRole(m_deleteAllBtn, "secondary");
    m_deleteAllBtn->setMinimumHeight(36);
    connect(m_deleteAllBtn, &QPushButton::clicked, this, [this] { _sterge(); });
    column()->addWidget(m_deleteAllBtn);
    column()->addStretch();
    // These two calls come last because they use the layout, the combo and both buttons without
    // null checks. The buttons were made without text, and redraw() gives them their captions.
    rebuildLines();
    redraw();
}

// An empty name falls back to "iulie", so the import button's caption and the request have a
// period to name.
void ImportBacScreen::setSesiune(const QString &sesiune)
{
    m_sesiune = sesiune.isEmpty() ? QStringLiteral("iulie") : sesiune;
    redraw();
}

void ImportBacScreen::rebuildLines()
{
    // takeAt() hands the item over to the caller, and deleting an item does not delete its widget,
    // so both are released here. deleteLater() waits for the event loop, which keeps a button
    // alive if its own click led to this rebuild.
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The buttons go away with their rows, so the list is emptied before redraw() could reach a
    // deleted one.
    m_lineButtons.clear();
    if (m_sesiuni.isEmpty()) {
        m_lines->addWidget(plainLabel(QStringLiteral("Nimic importat încă."),
                                      AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("statBacGol")));
        return;
    }
    for (const json::object &s : std::as_const(m_sesiuni)) {
        // A missing name is kept apart from the shown text: the line is still listed, with nothing
        // between the bullet and the colon, and a missing "nr" counts as 0.
        const std::optional<QString> nume = jr::textOpt(s, "sesiunea");
        auto *row = new QWidget;
        auto *rl = Layouts::hbox(row, {0, 0, 0, 0});
        rl->addWidget(plainLabel(QStringLiteral("• ") + nume.value_or(QString()) + QStringLiteral(": ")
                                     + FormatRo::count(qint64(jr::numberOpt(jr::member(s, "nr")).value_or(0)),
                                                       QStringLiteral("candidat"), QStringLiteral("candidați")),
                                 QStringLiteral("font-size: 11pt;"), QStringLiteral("statBacLinie")),
                      1);
        auto *del = new QPushButton(QStringLiteral("Șterge"));
        del->setObjectName(QStringLiteral("statBacStergeSesiune"));
        AppTheme::setRole(del, "text");
        // redraw() reads the "faraNume" property set below each time it decides whether the button
        // may be enabled, so the state survives a busy period.
        del->setProperty("sesiunea", nume.value_or(QString()));
        // Without its name the line cannot delete just its own period.
        del->setProperty("faraNume", !nume.has_value());
        // A button without a name gets no handler at all. Calling _sterge() without a period means
        // the whole year, so a nameless line must not reach it.
        if (nume)
            connect(del, &QPushButton::clicked, this, [this, n = *nume] { _sterge(n); });
        rl->addWidget(del);
        m_lineButtons << del;
        m_lines->addWidget(row);
    }
}

void ImportBacScreen::redraw()
{
    // findData() gives -1 for a value the combo does not hold, and qMax() turns that into 0, the
    // first entry.
    m_combo->setCurrentIndex(qMax(0, m_combo->findData(m_sesiune)));
    m_combo->setEnabled(!busy());
    for (QPushButton *b : std::as_const(m_lineButtons))
        b->setEnabled(!busy() && !b->property("faraNume").toBool());
    m_importBtn->setText(QStringLiteral("Importă rezultatele — sesiunea ") + m_sesiune);
    m_importBtn->setEnabled(!busy());
    m_deleteAllBtn->setText(QStringLiteral("Șterge tot bacul pe anul ") + anLabel());
    // The whole-year button follows the server's total, not the number of lines, and stays hidden
    // until a status with a total above 0 arrives.
    m_deleteAllBtn->setVisible(m_total > 0);
    m_deleteAllBtn->setEnabled(!busy());
}

// Asks for the year's status and replaces the members only once a good answer is here. The year's
// id is read before the wait, so the request keeps the year it was started for.
QCoro::Task<void> ImportBacScreen::_incarcaStatus()
{
    ApiService *api = &m_ctx.api();
    const qint64 an = _idAn();
    auto request = LatestRequest::guard(this, &m_statusGen, [api, an] { return Statistici::Api(*api).statBacStatus(an); });
    const auto r = co_await std::move(request);
    if (!r || !r->ok())
        co_return; // quietly: the card keeps what it showed
    m_sesiuni.clear();
    if (const json::array *a = jr::arrayAt(*r->value, "sesiuni")) {
        for (const json::value &v : *a) {
            // Entries that are not JSON objects are skipped, because rebuildLines() reads each
            // stored entry by its keys.
            if (v.is_object())
                m_sesiuni << v.as_object();
        }
    }
    m_total = qint64(jr::numberOpt(jr::member(*r->value, "total")).value_or(0));
    // The rows are made first and redraw() follows, so the new buttons get the right enabled
    // state.
    rebuildLines();
    redraw();
}

// Builds the question shown before sending: how many candidates were read, the period and the
// year. The skipped rows are mentioned from 1 up; with 0 the bracket is left out entirely.
QString ImportBacScreen::confirmare(const StatImport::Citire &c) const
{
    QString t = QStringLiteral("Imporți ")
                + FormatRo::count(qint64(c.elevi.size()), QStringLiteral("candidat"), QStringLiteral("candidați"))
                + QStringLiteral(" pentru sesiunea ") + m_sesiune + QStringLiteral(", anul ") + anLabel();
    if (c.sarite >= 1)
        t += QStringLiteral(" (") + sarite(c.sarite) + QStringLiteral(" — CNP invalid)");
    return t + QStringLiteral(".\n\nÎnlocuiește complet datele acestei sesiuni pe anul respectiv.");
}

// Fills in the plan for runImport(): the reader, the question, the counting words and the request.
// The year's id and the period are copied first, so the request goes to the ones chosen when the
// import began.
QCoro::Task<void> ImportBacScreen::_import()
{
    ApiService *api = &m_ctx.api();
    const qint64 an = _idAn();
    const QString ses = m_sesiune;
    // Designated initializers must follow the order in which ImportPlan declares its fields; a new
    // entry has to go in its matching place.
    ImportPlan plan{
        .dialogTitle = QStringLiteral("Selectează fișierul cu rezultatele la bac (.xlsx) — sesiunea ") + ses,
        .citeste = &StatImport::citesteBac,
        .confirmare = [this](const StatImport::Citire &c) { return confirmare(c); },
        .confirmTitle = QStringLiteral("Confirmă importul bac"),
        .unitate = {QStringLiteral("candidat"), QStringLiteral("candidați")},
        .trimite = [api, an,
                    ses](json::array elevi) { return Statistici::Api(*api).statBacImport(an, ses, std::move(elevi)); },
    };
    auto task = runImport(std::move(plan));
    co_await std::move(task);
}

// The period is taken by value because the coroutine can outlive the click that started it. A
// status refresh may delete the row and the handler holding the name, and a reference would then
// dangle. An empty optional chooses the whole-year question and is passed on as such to the
// request.
QCoro::Task<void> ImportBacScreen::_sterge(std::optional<QString> sesiunea)
{
    ApiService *api = &m_ctx.api();
    const qint64 an = _idAn();
    const QString q = sesiunea ? QStringLiteral("Ștergi „") + *sesiunea + QStringLiteral("\" pe anul ") + anLabel()
                                     + QStringLiteral("?")
                               : QStringLiteral("Ștergi TOATE sesiunile bac pe anul ") + anLabel()
                                     + QStringLiteral("? Anii ceilalți nu sunt afectați.");
    auto task = runDelete(QStringLiteral("Șterge bac"), q, {QStringLiteral("candidat"), QStringLiteral("candidați")},
                          [api, an, sesiunea] { return Statistici::Api(*api).statBacSterge(an, sesiunea); });
    co_await std::move(task);
}
