// "Carnet" asks for the rows and the details together and keeps them only
// when both arrive; the PDF is built from exactly the rows on show.
#include "modules/elev/screens/an_scolar_detail_screen.h"

#include "core/async_together.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/elev/pdf_carnet_elev_service.h"
#include "modules/elev/screens/elev_common.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/expandable_card.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

namespace {

// Handed to the ElevTab constructor by the three tabs as the function that wraps their content.
// setWidget() gives the scroll area ownership of the inner widget.
QScrollArea *scrolling(QWidget *inner)
{
    auto *scroll = Layouts::scrollArea();
    AppTheme::setRole(scroll, "transparent");
    scroll->setWidget(inner);
    return scroll;
}

QFrame *line()
{
    auto *f = Layouts::divider();
    return f;
}

// A label in a fixed column and its value ("-" when empty).
QWidget *infoRow(const QString &label, const QString &value, const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *l = Layouts::hbox(w, {0, 0, 0, 0});
    QLabel *lab = plainLabel(label, AppTheme::css(QStringLiteral("color: {grey};")));
    lab->setFixedWidth(130);
    l->addWidget(lab);
    // The value label carries the same object name in each row, so a lookup has to start from the
    // row's own name. The stretch of 1 gives it the width left beside the fixed label.
    l->addWidget(plainLabel(value.isEmpty() ? QStringLiteral("-") : value, QStringLiteral("font-weight: 600;"), QStringLiteral("value")),
                 1);
    return w;
}

// The counterpart of infoRow() for the details cards, with an icon in front and a narrower label
// column. An empty value shows "-" here as well.
QWidget *detailRow(const QString &icon, const QString &label, const QString &value, const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *l = Layouts::hbox(w, {0, 2, 0, 2});
    auto *i = Icons::label(icon, AppTheme::grey, 18);
    l->addWidget(i);
    QLabel *lab = plainLabel(label, AppTheme::css(QStringLiteral("color: {textSecondary};")));
    lab->setFixedWidth(120);
    l->addWidget(lab);
    l->addWidget(plainLabel(value.isEmpty() ? QStringLiteral("-") : value, QStringLiteral("font-weight: 600;"), QStringLiteral("value")),
                 1);
    return w;
}

// The frame comes with its vertical layout already set. Callers cast layout() to QVBoxLayout
// without a check, so another kind of layout here would break them.
QFrame *card(const QString &name)
{
    auto *c = new QFrame;
    c->setObjectName(name);
    AppTheme::setRole(c, "card");
    Layouts::vbox(c, {16, 12, 16, 12}, 6);
    return c;
}

// A large number over a small label.
QWidget *counter(const QString &value, const QString &label, const QColor &color, const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 0);
    l->addWidget(plainLabel(value, QStringLiteral("font-size: 18pt; font-weight: 700; color: %1;").arg(color.name()),
                            QStringLiteral("value")),
                 0, Qt::AlignHCenter);
    l->addWidget(plainLabel(label, QStringLiteral("font-size: 9.5pt; color: %1;").arg(color.name())), 0, Qt::AlignHCenter);
    return w;
}

} // namespace

// --- Carnet ---

CarnetTab::CarnetTab(AppContext &ctx, qint64 id, MessageBar *bar, QWidget *parent)
    : ElevTab(ctx, QStringLiteral("carnetTab"), scrolling, parent)
    , m_id(id)
    , m_bar(bar)
{}

QCoro::Task<void> CarnetTab::loadTask()
{
    // Copied to a local so that the fetching lambda captures the number and not the tab.
    const qint64 id = m_id;
    struct Both {
        QList<CarnetEntry> rows;
        DetaliiElev detalii;
    };
    auto both = [id](const ElevApiService &s) -> QCoro::Task<Both> {
        // Both start at once; both must succeed.
        auto rowsTask = s.getCarnetElev(id);
        // The captured id and the reference s are used only before the co_await below. A coroutine
        // lambda keeps its captures in the closure object, not in its frame, so reading them after
        // a suspension would depend on that object still existing.
        auto detaliiTask = s.getDetaliiElev(id);
        auto together = Async::together(std::move(rowsTask), std::move(detaliiTask));
        auto got = co_await std::move(together);
        // The tuple follows the order in which the tasks were given to together(): rows first,
        // details second.
        co_return Both{std::move(std::get<0>(got)), std::move(std::get<1>(got))};
    };
    return load(std::move(both), [this](Both b) {
        // Rows and details are replaced in one step, before rebuild(), so the name and the grades
        // printed in the PDF come from the same load.
        m_rows = std::move(b.rows);
        m_detalii = std::move(b.detalii);
        rebuild();
    });
}

void CarnetTab::rebuild()
{
    clearList();
    // Cleared before the empty case returns: showGenerating() tests this pointer, and with no rows
    // there is no button to update.
    m_pdf = nullptr;
    if (m_rows.isEmpty()) {
        m_list->addWidget(emptyView(QStringLiteral("book"), AppTheme::textHint,
                                    QStringLiteral("Nu există date în carnet"), QStringLiteral("{grey}")),
                          1);
        return;
    }
    m_pdf = new QPushButton(Icons::icon(QStringLiteral("pdf"), Qt::white, 22), QStringLiteral("Generează PDF Carnet"));
    m_pdf->setObjectName(QStringLiteral("generatePdf"));
    m_pdf->setMinimumHeight(44);
    // m_generating is set at the start of generateTask(), so a click during a running generation
    // does not start a second one.
    connect(m_pdf, &QPushButton::clicked, this, [this] {
        if (!m_generating)
            _generatePdf();
    });
    m_list->addWidget(m_pdf);
    // The list may be rebuilt while a PDF is being generated. The new button starts out enabled,
    // and this call gives it the state of the running generation.
    showGenerating();
    int i = 0;
    for (const CarnetEntry &e : m_rows) {
        auto *c = new ExpandableCard(ExpandableCard::initial(e.disciplineNotare), e.disciplineNotare,
                                     QStringLiteral("Profesor: ") + e.profesor, AppTheme::primary);
        // Cards are named by their position in the list: carnet_0, carnet_1 and so on.
        c->setObjectName(QStringLiteral("carnet_%1").arg(i++));
        QVBoxLayout *b = c->body();
        QStringList note;
        // Follows the same rule as the PDF's _parseNoteString(): split on line breaks, trim, drop
        // what is empty. A change to one needs the same change in the other, or the screen and the
        // PDF will list different grades.
        for (const QString &n : e.nota.split(u'\n')) {
            if (!n.trimmed().isEmpty())
                note << n.trimmed();
        }
        if (note.isEmpty()) {
            b->addWidget(infoRow(QStringLiteral("Note"), QStringLiteral("-"), QStringLiteral("rowNote")));
        } else {
            b->addWidget(plainLabel(QStringLiteral("Note"), AppTheme::css(QStringLiteral("color: {grey};"))));
            auto *chips = new QWidget;
            chips->setObjectName(QStringLiteral("noteChips"));
            auto *flow = new FlowLayout(chips);
            for (const QString &n : note)
                flow->addWidget(ChoiceChip::plain(n, AppTheme::primary, true));
            b->addWidget(chips);
        }
        // The average is left out together with its divider when there is none, as for a subject
        // that has only qualifiers.
        if (!e.mediaNote.isEmpty()) {
            b->addWidget(line());
            b->addWidget(infoRow(QStringLiteral("Media"), e.mediaNote, QStringLiteral("rowMedia")));
        }
        b->addWidget(line());
        b->addWidget(infoRow(QStringLiteral("Total absențe"), QString::number(e.numarAbsente), QStringLiteral("rowTotal")));
        b->addWidget(infoRow(QStringLiteral("Motivate"), QString::number(e.numarAbsenteMotivate), QStringLiteral("rowMotivate")));
        // Goes through the shared helper, which stops at zero: 3 absences with 5 excused give 0,
        // not -2.
        b->addWidget(infoRow(QStringLiteral("Nemotivate"), QString::number(AnScolarDetailScreen::nemotivate(e)),
                             QStringLiteral("rowNemotivate")));
        m_list->addWidget(c);
    }
    // Takes up the spare height below the cards, so that a short list stays at the top.
    m_list->addStretch();
}

// Brings the button in line with m_generating. It is called when a generation starts, when it ends
// and after each rebuild that made a button.
void CarnetTab::showGenerating()
{
    if (!m_pdf)
        return;
    m_pdf->setEnabled(!m_generating);
    m_pdf->setText(m_generating ? QStringLiteral("Se generează...") : QStringLiteral("Generează PDF Carnet"));
}

QCoro::Task<void> CarnetTab::generateTask()
{
    m_generating = true;
    showGenerating();
    // Without loaded details an empty record is used, which gives an empty name and class.
    const DetaliiElev d = m_detalii.value_or(DetaliiElev());
    // Trimming removes the joining space when one of the two names is missing. The father's
    // initial is not part of this name, unlike numeComplet().
    const QString nume = (d.nume + u' ' + d.prenume).trimmed();
    const QString clasa = d.clasa;
    // The generation works on its own copies; a reload that replaces m_rows meanwhile does not
    // change the document being made.
    const QList<CarnetEntry> rows = m_rows;
    // Taken before the co_await, because the tab may be destroyed while this coroutine is
    // suspended, and `this` could then no longer be asked.
    QPointer<CarnetTab> self(this);
    QByteArray bytes;
    QString failure;
    // The failure is only recorded here and shown further down, so the error path also passes the
    // check that the tab still exists.
    try {
        auto task = PdfCarnetElevService::genereazaCarnet(nume, clasa, rows);
        bytes = co_await std::move(task);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("Eroare necunoscută");
    }
    // Must come before any member is touched. When the tab is gone, the result is dropped without
    // a message.
    if (!self)
        co_return;
    // Reset for success and failure alike, before either is reported; otherwise the button would
    // stay disabled after an error.
    m_generating = false;
    showGenerating();
    // Empty bytes count as a failure too. The general text is used when no reason was recorded,
    // which also covers an exception whose what() is empty.
    if (!failure.isEmpty() || bytes.isEmpty()) {
        m_bar->showError(QStringLiteral("Eroare la generarea PDF: ")
                         + (failure.isEmpty() ? QStringLiteral("documentul nu a putut fi scris.") : failure));
        co_return;
    }
    Elev::Nav::openCarnetPdf(bytes, nume);
}

// --- Detalii ---

DetaliiElevTab::DetaliiElevTab(AppContext &ctx, qint64 id, QWidget *parent)
    : ElevTab(ctx, QStringLiteral("detaliiTab"), scrolling, parent)
    , m_id(id)
{}

QCoro::Task<void> DetaliiElevTab::loadTask()
{
    const qint64 id = m_id;
    // The fetch captures only the id; the tab is used in the second function, which stores the
    // record before it calls rebuild().
    return load([id](const ElevApiService &s) { return s.getDetaliiElev(id); },
                [this](DetaliiElev d) {
                    m_detalii = std::move(d);
                    rebuild();
                });
}

void DetaliiElevTab::rebuild()
{
    clearList();
    // rebuild() needs a loaded record, since the optional is dereferenced without a test. The
    // callback of loadTask() fills it first.
    const DetaliiElev &d = *m_detalii;
    QFrame *head = card(QStringLiteral("detaliiHeader"));
    auto *hl = new QHBoxLayout;
    // The radius of 30 is half of the fixed 60 by 60 size below, which makes the badge a circle;
    // the two must change together.
    auto *badge = plainLabel(ExpandableCard::initial(d.nume), QStringLiteral("QLabel { background: %1; color: white; border-radius: 30px; font-size: 20pt; "
                                                                             "font-weight: 700; }")
                                                                  .arg(AppTheme::primary.name()));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(60, 60);
    hl->addWidget(badge);
    auto *ht = new QVBoxLayout;
    ht->addWidget(plainLabel(d.numeComplet(), QStringLiteral("font-size: 14pt; font-weight: 700;"), QStringLiteral("numeComplet")));
    ht->addWidget(plainLabel(FormatRo::withClasa(QStringLiteral("Clasa:"), d.clasa),
                             AppTheme::css(QStringLiteral("color: {textSecondary};")), QStringLiteral("clasaLine")));
    hl->addLayout(ht, 1);
    // The cast relies on card() having installed a vertical layout on the frame.
    static_cast<QVBoxLayout *>(head->layout())->addLayout(hl);
    m_list->addWidget(head);

    QFrame *personal = card(QStringLiteral("informatiiPersonale"));
    auto *pl = static_cast<QVBoxLayout *>(personal->layout());
    pl->addWidget(plainLabel(QStringLiteral("Informații personale"), QStringLiteral("font-size: 12pt; font-weight: 700;")));
    pl->addWidget(detailRow(QStringLiteral("badge"), QStringLiteral("CNP"), d.cnpElev, QStringLiteral("rowCnp")));
    pl->addWidget(detailRow(QStringLiteral("calendar"), QStringLiteral("Data nașterii"), d.dataNastere, QStringLiteral("rowNastere")));
    // The stored value goes through sexText() for display, while the neighbouring rows show their
    // fields as received.
    pl->addWidget(detailRow(QStringLiteral("person"), QStringLiteral("Sex"), Elev::sexText(d.sex), QStringLiteral("rowSex")));
    pl->addWidget(detailRow(QStringLiteral("verified"), QStringLiteral("Naționalitate"), d.nationalitate,
                            QStringLiteral("rowNationalitate")));
    pl->addWidget(detailRow(QStringLiteral("verified"), QStringLiteral("Cetățenie"), d.cetatenie, QStringLiteral("rowCetatenie")));
    m_list->addWidget(personal);

    QFrame *school = card(QStringLiteral("unitateaScolara"));
    auto *sl = static_cast<QVBoxLayout *>(school->layout());
    sl->addWidget(plainLabel(QStringLiteral("Unitatea școlară"), QStringLiteral("font-size: 12pt; font-weight: 700;")));
    sl->addWidget(detailRow(QStringLiteral("school"), QStringLiteral("Clasa"), d.clasa, QStringLiteral("rowClasa")));
    sl->addWidget(detailRow(QStringLiteral("building"), QStringLiteral("Unitate"), d.unitate, QStringLiteral("rowUnitate")));
    m_list->addWidget(school);
    m_list->addStretch();
}

// --- Situație ---

SituatieTab::SituatieTab(AppContext &ctx, qint64 id, QWidget *parent)
    : ElevTab(ctx, QStringLiteral("situatieTab"), scrolling, parent)
    , m_id(id)
{}

QCoro::Task<void> SituatieTab::loadTask()
{
    const qint64 id = m_id;
    return load([id](const ElevApiService &s) { return s.getNoteAbsente(id); },
                [this](auto entries) {
                    m_entries = std::move(entries);
                    rebuild();
                });
}

void SituatieTab::rebuild()
{
    clearList();
    if (m_entries.isEmpty()) {
        m_list->addWidget(emptyView(QStringLiteral("assignment"), AppTheme::textHint,
                                    QStringLiteral("Nu există note sau absențe"), QStringLiteral("{grey}")),
                          1);
        return;
    }
    int i = 0;
    // One card per group. The group supplies its grades, its absences and the number of excused
    // ones, so nothing is sorted out here.
    for (const Elev::SubjectGroup &g : Elev::groupSituatie(m_entries)) {
        auto *c = new ExpandableCard(ExpandableCard::initial(g.disciplina), g.disciplina,
                                     FormatRo::count(g.note.size(), QStringLiteral("notă"), QStringLiteral("note"))
                                         + QStringLiteral(" • ")
                                         + FormatRo::count(g.absente.size(), QStringLiteral("absență"), QStringLiteral("absențe")),
                                     AppTheme::primary);
        c->setObjectName(QStringLiteral("situatie_%1").arg(i++));
        QVBoxLayout *b = c->body();
        if (!g.note.isEmpty()) {
            b->addWidget(plainLabel(QStringLiteral("Note:"), AppTheme::css(QStringLiteral("color: {grey};"))));
            auto *chips = new QWidget;
            chips->setObjectName(QStringLiteral("noteChips"));
            auto *flow = new FlowLayout(chips);
            for (const NotaCatalog &n : g.note) {
                // An optional without a value compares unequal to any text, so an entry with no
                // type is shown as an ordinary grade.
                const bool teza = n.tip == QStringLiteral("teza");
                QWidget *chip = ChoiceChip::plain(Elev::notaChipText(n), teza ? AppTheme::warning : AppTheme::primary, teza);
                // The two object names tell term-paper chips from ordinary ones without looking at
                // their colours.
                chip->setObjectName(teza ? QStringLiteral("chipTeza") : QStringLiteral("chipNota"));
                flow->addWidget(chip);
            }
            b->addWidget(chips);
        }
        // A subject without absences gets neither the counters nor the inner card.
        if (!g.absente.isEmpty()) {
            b->addWidget(line());
            auto *counters = new QHBoxLayout;
            counters->addWidget(counter(QString::number(g.absente.size()), QStringLiteral("Total"), AppTheme::grey,
                                        QStringLiteral("countTotal")));
            counters->addWidget(counter(QString::number(g.motivate), QStringLiteral("Motivate"), AppTheme::success,
                                        QStringLiteral("countMotivate")));
            // The unexcused count is the remainder: 5 absences with 2 excused give 3. This holds
            // as long as g.motivate counts only entries of g.absente.
            counters->addWidget(counter(QString::number(g.absente.size() - g.motivate), QStringLiteral("Nemotivate"),
                                        AppTheme::error, QStringLiteral("countNemotivate")));
            b->addLayout(counters);
            // A card inside the subject's card, so the single dates can be folded away while the
            // three counters stay outside it.
            auto *details = new ExpandableCard(QStringLiteral("A"), QStringLiteral("Detalii absențe"), QString(), AppTheme::warning);
            details->setObjectName(QStringLiteral("detaliiAbsente"));
            int k = 0;
            for (const NotaCatalog &a : g.absente) {
                auto *row = new QWidget;
                // The numbering starts again at 0 for each subject, so absenta_0 can occur several
                // times on the page and has to be looked up within its card.
                row->setObjectName(QStringLiteral("absenta_%1").arg(k++));
                auto *rl = Layouts::hbox(row, {0, 0, 0, 0});
                rl->addWidget(plainLabel(Elev::formatDate(a.data), QString(), QStringLiteral("date")), 1);
                // Only the value 1 means excused; a missing value, 0 or any other number is shown
                // as unexcused.
                const bool m = a.motivata == 1;
                auto *icon = new Label;
                icon->setPixmap(Icons::pixmap(m ? QStringLiteral("check") : QStringLiteral("close"),
                                              m ? AppTheme::success : AppTheme::error, 16));
                rl->addWidget(icon);
                rl->addWidget(plainLabel(m ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"),
                                         QStringLiteral("color: %1;").arg((m ? AppTheme::success : AppTheme::error).name()),
                                         QStringLiteral("state")));
                details->body()->addWidget(row);
            }
            b->addWidget(details);
        }
        // Gives the opened card a text when its group has neither grades nor absences, so that it
        // is not blank.
        if (g.note.isEmpty() && g.absente.isEmpty())
            b->addWidget(plainLabel(QStringLiteral("Nu există date"),
                                    AppTheme::css(QStringLiteral("color: {textHint};")), QStringLiteral("faraDate")));
        m_list->addWidget(c);
    }
    m_list->addStretch();
}

// --- screen ---

qint64 AnScolarDetailScreen::nemotivate(const CarnetEntry &e)
{
    // As the record-book PDF counts them: excused absences above the total do not make a negative count.
    return std::max<qint64>(0, e.numarAbsente - e.numarAbsenteMotivate);
}

// The school year is moved into the member, so the body must read anScolar and not the parameter.
// The message bar and the tab widget are created without a parent and get one when they are added
// to the layouts.
AnScolarDetailScreen::AnScolarDetailScreen(AppContext &ctx, AnScolar an, QWidget *parent)
    : QWidget(parent)
    , anScolar(std::move(an))
    , m_ctx(ctx)
    , m_bar(new MessageBar)
    , m_tabs(new QTabWidget)
{
    setObjectName(QStringLiteral("anScolarDetailScreen"));
    QVBoxLayout *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Anul ") + anScolar.displayName()));
    auto *holder = new QWidget;
    auto *hl = Layouts::vbox(holder, {16, 4, 16, 0});
    hl->addWidget(m_bar);
    outer->addWidget(holder);
    // The three tabs work on the same school year id. Only the record-book tab receives the
    // message bar, for its PDF errors, so the bar has to exist before this line.
    m_carnet = new CarnetTab(m_ctx, anScolar.idAnScolar, m_bar);
    m_detalii = new DetaliiElevTab(m_ctx, anScolar.idAnScolar);
    m_situatie = new SituatieTab(m_ctx, anScolar.idAnScolar);
    m_tabs->setObjectName(QStringLiteral("anScolarTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(m_carnet, Icons::icon(QStringLiteral("book"), AppTheme::primary), QStringLiteral("Carnet"));
    m_tabs->addTab(m_detalii, Icons::icon(QStringLiteral("person"), AppTheme::primary), QStringLiteral("Detalii"));
    m_tabs->addTab(m_situatie, Icons::icon(QStringLiteral("assignment"), AppTheme::primary), QStringLiteral("Situație"));
    outer->addWidget(m_tabs, 1);
    // The platform's refresh key reloads only the tab on show; the others keep what they have. A
    // tab that is already loading is left alone, so repeated presses do not pile up requests.
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] {
        QWidget *w = m_tabs->currentWidget();
        if (w == m_carnet && !m_carnet->isLoading())
            m_carnet->_loadData();
        else if (w == m_detalii && !m_detalii->isLoading())
            m_detalii->_loadData();
        else if (w == m_situatie && !m_situatie->isLoading())
            m_situatie->_loadData();
    });
}
