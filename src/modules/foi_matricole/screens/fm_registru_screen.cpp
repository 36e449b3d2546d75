// The register screen: loading, filtering and the generation coroutine.
#include "modules/foi_matricole/screens/fm_registru_screen.h"

#include "core/async_thread.h"
#include "core/clock.h"
#include "core/json/json_read.h"
#include "core/json/shared_texts.h"
#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "core/text/natural_order.h"
#include "modules/foi_matricole/fm_brute_processor.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "platform/desktop.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "core/text/list_filter_release.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace json = boost::json;

namespace {

// A missing key and a JSON null both come back as a null QString, so the rows need no special case
// for absent fields. Anything else goes through jr::text.
QString text(const json::object &o, const char *k)
{
    const json::value *v = o.if_contains(k);
    if (!v || v->is_null())
        return QString();
    return jr::text(v);
}

// PlainText stops Qt from guessing that a server message or a student's name is rich text, so
// characters such as "<" are shown as they are.
QLabel *plain(const QString &t)
{
    auto *l = new Label(t);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A leading "Exception: " is the client's wrapping, not the message.
QString faraPrefix(QString t)
{
    // 11 is the length of "Exception: " with its space. One prefix is removed, so a doubly wrapped
    // "Exception: Exception: x" keeps the inner one.
    if (t.startsWith(QLatin1String("Exception: ")))
        t.remove(0, 11);
    return t;
}

// One load's students as the screen keeps them, made from the reply.
struct ElevIncarcati {
    // Parallel to `cautat`: row i of one is row i of the other, which is what lets
    // pozitiiFiltrate() test both with a single index.
    QList<RegistruMatricolScreen::Elev> randuri;
    ListFilterTexts cautat;
    QStringList clase; // distinct, non-empty, by year of study
};

// Touches no widget and returns everything by value, which is why _load() can run it on another
// thread. Rows keep the order of the reply; the classes alone are sorted.
ElevIncarcati citesteElevi(const json::array &elevi)
{
    const jr::SharedTexts shared; // the classes and cycles repeat row after row
    ElevIncarcati out;
    out.randuri.reserve(qsizetype(elevi.size()));
    out.cautat.reserve(qsizetype(elevi.size()), 40);
    QSet<QString> vazute;
    // An entry that is not an object is skipped before either list grows, so the rows and their
    // searched texts stay aligned.
    for (const json::value &v : elevi) {
        if (!v.is_object())
            continue;
        const json::object &e = v.get_object();
        RegistruMatricolScreen::Elev el{text(e, "nume"), text(e, "cnp"), text(e, "clasa"), text(e, "ciclu"), text(e, "cuxiii")};
        out.cautat.beginRow();
        // The searched text has to be built before `el` is moved into the list below. A student
        // "Ana Pop" with CNP "123" is searched as "ana pop 123".
        out.cautat.addLower(QString(el.nume + u' ' + el.cnp));
        // The set answers "seen already?" without scanning the list for each row; 300 students in
        // 12 classes leave 12 entries. Students without a class stay in the list but add no choice
        // to the combo.
        if (!el.clasa.isEmpty() && !vazute.contains(el.clasa)) {
            vazute.insert(el.clasa);
            out.clase << el.clasa;
        }
        out.randuri << std::move(el);
    }
    std::sort(out.clase.begin(), out.clase.end(), NaturalOrder::lessClase); // "a V-a" before "a IX-a"
    return out;
}

} // namespace

// The students shown: their lines made as the view asks for them, with the
// person icon; the flags of a standard item.
class RegistruEleviModel : public QAbstractListModel {
public:
    using Rand = RegistruMatricolScreen::Elev;
    // Keeps a reference to the caller's list, not a copy. That list must not be replaced while
    // m_shown still holds positions into it; _load() therefore calls setShown({}) first.
    explicit RegistruEleviModel(const QList<Rand> &randuri, QObject *parent)
        : QAbstractListModel(parent)
        , m_randuri(randuri)
    {}
    // Takes positions in the loaded list, not students. The whole model is reset, so the view
    // drops its selection and asks again for the rows it paints.
    void setShown(QList<int> shown)
    {
        beginResetModel();
        m_shown = std::move(shown);
        endResetModel();
    }
    // A valid parent is a row of this flat list, and rows have no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_shown.size()); }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        // Editable alone opens no editor here, since the list view is set to NoEditTriggers.
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_shown.size())
            return {};
        // Two steps: the view's row gives a position, the position gives the student. With m_shown
        // = {4, 9}, row 1 is the student at position 9.
        const Rand &r = m_randuri.at(m_shown.at(index.row()));
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Two lines per row, the name above "CNP 123 • a V-a".
            return r.nume + QStringLiteral("\nCNP ") + r.cnp + QStringLiteral(" • ") + r.clasa;
        case Qt::DecorationRole: {
            // Built at the first request and shared by all rows, instead of being drawn again for
            // each one the view paints.
            static const QIcon persoana = Icons::icon(QStringLiteral("person"), AppTheme::primary, 20);
            return persoana;
        }
        default:
            return {};
        }
    }

private:
    // The screen's own m_randuri. A load swaps its contents but not the object, so the reference
    // holds across loads while positions do not.
    const QList<Rand> &m_randuri;
    QList<int> m_shown;
};

// Builds every widget once; later changes of state go through render(), which shows, hides and
// fills them. The pages of m_zona are addressed by number there, so their order here matters: 0
// help, 1 spinner, 2 error, 3 the list.
RegistruMatricolScreen::RegistruMatricolScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("fmRegistruScreen"));
    QVBoxLayout *bl = pageBody(this, new VelatroAppBar(m_ctx, QStringLiteral("Registru matricol")), m_bar);

    auto *bara = Layouts::hbox(nullptr, 10);
    m_incarca = new QPushButton(Icons::icon(QStringLiteral("download"), Qt::white, 18), QStringLiteral("Încarcă elevii"));
    m_incarca->setObjectName(QStringLiteral("fmRegIncarca"));
    // The returned task is dropped on purpose of the slot's void signature: a QCoro task starts at
    // once and runs on without being held. The same goes for the generate button.
    connect(m_incarca, &QPushButton::clicked, this, [this] { _load(); });
    bara->addWidget(m_incarca);
    m_clase = new QComboBox;
    m_clase->setObjectName(QStringLiteral("fmRegClasa"));
    m_clase->setPlaceholderText(QStringLiteral("Clasă"));
    m_clase->setMinimumWidth(180);
    // render() touches widgets created further down. Nothing below changes the combo or the search
    // text, so it does not run before the explicit call that ends the constructor.
    connect(m_clase, &QComboBox::currentIndexChanged, this, [this] { render(); });
    bara->addWidget(m_clase);
    m_cautare = new QLineEdit;
    m_cautare->setObjectName(QStringLiteral("fmRegCautare"));
    m_cautare->setPlaceholderText(QStringLiteral("Caută elev / CNP..."));
    m_cautare->addAction(Icons::icon(QStringLiteral("fmSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    m_cautare->setFixedWidth(220);
    connect(m_cautare, &QLineEdit::textChanged, this, [this] { render(); });
    bara->addWidget(m_cautare);
    // No text here, as render() writes it with the number of students that pass the filters.
    m_genereaza = new QPushButton(Icons::icon(QStringLiteral("pdf"), Qt::white, 18), QString());
    m_genereaza->setObjectName(QStringLiteral("fmRegGenereaza"));
    AppTheme::setRole(m_genereaza, "success");
    connect(m_genereaza, &QPushButton::clicked, this, [this] { _genereaza(); });
    bara->addWidget(m_genereaza);
    bara->addStretch();
    bl->addLayout(bara);

    m_progres = new QWidget;
    auto *pl = Layouts::hbox(m_progres, {0, 0, 0, 0});
    pl->addWidget(new Spinner(18));
    m_progresText = plain(QString());
    m_progresText->setObjectName(QStringLiteral("fmRegProgres"));
    m_progresText->setStyleSheet(QStringLiteral("font-size: 12.5pt;"));
    pl->addWidget(m_progresText, 1);
    bl->addWidget(m_progres);

    // Pages are added in the order render() expects; a new page belongs at the end, or the numbers
    // there must change too.
    m_zona = new QStackedWidget;
    auto *ajutor = plain(QStringLiteral("Apasă „Încarcă elevii\" pentru a vedea elevii din catalogul de sfârșit de an, apoi "
                                        "alege domeniul (toată școala / o clasă / caută un elev) și „Generează PDF\".\n\n"
                                        "Registrul cuprinde, per elev, toate disciplinele × clasele din ciclu + media "
                                        "generală, grupate pe cicluri (primar / gimnazial / liceal)."));
    ajutor->setObjectName(QStringLiteral("fmRegAjutor"));
    ajutor->setAlignment(Qt::AlignCenter);
    ajutor->setWordWrap(true);
    ajutor->setContentsMargins(60, 0, 60, 0);
    AppTheme::setRole(ajutor, "bodyText");
    m_zona->addWidget(ajutor);
    auto *incarcare = spinnerPage(36);
    m_zona->addWidget(incarcare);
    m_eroare = plain(QString());
    m_eroare->setObjectName(QStringLiteral("fmRegEroare"));
    m_eroare->setAlignment(Qt::AlignCenter);
    m_eroare->setWordWrap(true);
    AppTheme::setRole(m_eroare, "errorState");
    m_zona->addWidget(m_eroare);
    auto *continut = new QWidget;
    auto *cl = Layouts::vbox(continut, {0, 0, 0, 0});
    m_domeniu = plain(QString());
    m_domeniu->setObjectName(QStringLiteral("fmRegDomeniu"));
    AppTheme::setRole(m_domeniu, "fieldLabel");
    cl->addWidget(m_domeniu);
    // Given the member itself, so the model reads whatever the latest load put there.
    m_model = new RegistruEleviModel(m_randuri, this);
    m_lista = new QListView;
    m_lista->setObjectName(QStringLiteral("fmRegLista"));
    m_lista->setModel(m_model);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each row is a two-line text with the same icon, so the view may measure one row and use its
    // height for the rest, which keeps a whole school quick to lay out.
    m_lista->setUniformItemSizes(true);
    m_lista->setStyleSheet(AppTheme::css(QStringLiteral("QListView { background: {white}; border: 1px solid {divider}; "
                                                        "border-radius: 6px; } QListView::item { padding: 4px; }")));
    cl->addWidget(m_lista, 1);
    m_zona->addWidget(continut);
    bl->addWidget(m_zona, 1);
    // Brings the freshly built widgets to the initial state: help page, with filters, generate
    // button and progress row hidden.
    render();
}

// `level` is a MessageBar::Level passed as an int, because the header only forward declares
// MessageBar.
void RegistruMatricolScreen::snack(const QString &text, int level)
{
    m_bar->show(MessageBar::Level(level), text, 4000);
}

// Index 0 is "Toată școala" and -1 is the combo before the first load; both mean no class filter
// and give an empty string.
QString RegistruMatricolScreen::clasa() const
{
    return m_clase->currentIndex() > 0 ? m_clase->currentText() : QString();
}

// Both filters must pass. The query is trimmed and lowercased because the texts it meets were
// stored in lower case. The positions come out ascending, hence in loaded order.
QList<int> RegistruMatricolScreen::pozitiiFiltrate() const
{
    const QString c = clasa();
    const QList<bool> gasit = m_cautat.matching(m_cautare->text().trimmed().toLower());
    QList<int> out;
    out.reserve(m_randuri.size());
    for (int i = 0; i < m_randuri.size(); ++i) {
        if (!c.isEmpty() && m_randuri.at(i).clasa != c)
            continue;
        // Relies on one flag per loaded row, which holds because m_randuri and m_cautat are
        // replaced together, with no suspension between the two.
        if (!gasit.at(i))
            continue;
        out << i;
    }
    return out;
}

// Returns copies, so the generation can keep its list across suspensions while the filters change
// or a new load replaces the rows.
QList<RegistruMatricolScreen::Elev> RegistruMatricolScreen::_filtrate() const
{
    QList<Elev> out;
    for (int i : pozitiiFiltrate())
        out << m_randuri.at(i);
    return out;
}

// The class wins over the search: with "a V-a" chosen and "pop" typed the answer is "a V-a". A
// search of spaces alone counts as none, as it does in the filter.
QString RegistruMatricolScreen::domeniu() const
{
    if (!clasa().isEmpty())
        return clasa();
    return m_cautare->text().trimmed().isEmpty() ? QStringLiteral("toată școala") : QStringLiteral("filtrat");
}

// The one place that turns the state flags into what is visible, to be called after any of them
// changes. Loading hides an error, an error hides the list, and the help shows only while nothing
// has been loaded.
void RegistruMatricolScreen::render()
{
    QList<int> f = pozitiiFiltrate();
    m_incarca->setEnabled(!m_loading);
    m_clase->setVisible(m_loaded);
    m_cautare->setVisible(m_loaded);
    m_genereaza->setVisible(m_loaded);
    m_genereaza->setText(QStringLiteral("Generează PDF (%1)").arg(f.size()));
    m_genereaza->setEnabled(!m_busy && !f.isEmpty());
    m_progres->setVisible(m_busy);
    if (m_loading) {
        // These numbers are the order in which the constructor added the pages.
        m_zona->setCurrentIndex(1);
    } else if (!m_error.isEmpty()) {
        m_eroare->setText(QStringLiteral("Eroare: ") + m_error);
        m_zona->setCurrentIndex(2);
    } else if (m_loaded) {
        // Reads f.size() before `f` is moved into the model below. domeniu() is filled in last
        // because it may be a class name from the server, and a later arg() would also replace a
        // "%1" inside it.
        m_domeniu->setText(FormatRo::count(f.size(), QStringLiteral("elev selectat"), QStringLiteral("elevi selectați"))
                           + QStringLiteral(" (din %1). Domeniu: %2.").arg(m_randuri.size()).arg(domeniu()));
        m_model->setShown(std::move(f));
        m_zona->setCurrentIndex(3);
    } else {
        m_zona->setCurrentIndex(0);
    }
}

// Runs in three stages: the request, the reading on another thread, then the swap of the lists on
// this one. After each suspension it checks that it is still the latest load before it touches a
// member.
QCoro::Task<void> RegistruMatricolScreen::_load()
{
    const std::optional<UserSession> session = m_ctx.auth().state().session;
    if (!session) {
        m_error = LatestRequest::noSessionText;
        render();
        co_return;
    }
    // This load's number. If load 1 is still waiting when load 2 starts, m_incarcari becomes 2 and
    // load 1 sees 1 != 2 and stops.
    const quint64 incarcare = ++m_incarcari;
    m_loading = true;
    m_error.clear();
    render();
    ApiService &api = m_ctx.api();
    // Read before suspending, so the request keeps the school year that was selected when the load
    // began.
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    auto request = LatestRequest::guard(this, nullptr, [&api, an, judet = session->idJudet, unitate = session->idUnitate]() {
        return FoiMatricole::Api(api).registruElevi(an, judet, unitate);
    });
    auto r = co_await std::move(request);
    // An overtaken load leaves without clearing m_loading, because that flag now belongs to the
    // newer one.
    if (!r || incarcare != m_incarcari)
        co_return;
    if (r->ok()) {
        // The students, their searched texts and the classes are made off
        // this thread; the screen stays loading until they are in.
        const QPointer<RegistruMatricolScreen> self(this);
        // The array is moved into the lambda, so the other thread owns what it reads and needs
        // nothing from the screen.
        auto citire = Async::onThread([elevi = std::move(*r->value)] { return citesteElevi(elevi); });
        ElevIncarcati noi = co_await std::move(citire);
        if (!self || incarcare != m_incarcari)
            co_return; // closed meanwhile, or a newer load started
        // Empties the model while the old rows still exist. Old positions would otherwise point
        // into the new list, past its end if it is shorter.
        m_model->setShown({});
        // The previous load's students are freed off this thread.
        ListFilter::releaseElsewhere(std::exchange(m_randuri, std::move(noi.randuri)));
        ListFilter::releaseElsewhere(std::exchange(m_cautat, std::move(noi.cautat)));
        m_loaded = true;
        // The classes change with the list; the chosen one stays when it is still there.
        const QString aleasa = clasa();
        const QStringList &clase = noi.clase;
        {
            // Without the blocker, clear(), the first addItem() and the index change would each
            // call render() while the combo is half filled.
            const QSignalBlocker block(m_clase);
            m_clase->clear();
            m_clase->addItem(QStringLiteral("Toată școala"));
            m_clase->addItems(clase);
            // The +1 steps over "Toată școala". A class found at 3 in the list is combo index 4;
            // one that is gone gives -1 + 1 = 0, the whole school.
            m_clase->setCurrentIndex(std::max(0, int(clase.indexOf(aleasa)) + (aleasa.isEmpty() ? 0 : 1)));
            if (aleasa.isEmpty())
                m_clase->setCurrentIndex(0);
        }
    } else {
        // Only m_error changes on a failure: the earlier rows stay in memory behind the error
        // page, and the next load clears the message.
        m_error = faraPrefix(r->failure);
    }
    // Must precede render(), which would otherwise keep showing the spinner page.
    m_loading = false;
    render();
}

// Fetches the students one after another, turns each history into a document, then has the service
// write a single PDF. It may outlive the screen: past the confirmation, members and widgets are
// used only behind a check of `self`.
QCoro::Task<void> RegistruMatricolScreen::_genereaza()
{
    const std::optional<UserSession> session = m_ctx.auth().state().session;
    if (!session || m_busy)
        co_return;
    // A snapshot: typing in the search during the generation changes the list on screen, not what
    // is printed.
    const QList<Elev> elevi = _filtrate();
    if (elevi.isEmpty()) {
        snack(QStringLiteral("Niciun elev pentru filtrele alese."), int(MessageBar::Level::Warning));
        co_return;
    }
    const QPointer<RegistruMatricolScreen> self(this);
    if (elevi.size() > pragMare) {
        const bool da = Dialogs::confirm(this, QStringLiteral("Registru mare"),
                                         QStringLiteral("Ai %1. Generarea poate dura un minut sau mai mult. Continui?")
                                             .arg(FormatRo::count(elevi.size(), QStringLiteral("elev"), QStringLiteral("elevi"))),
                                         QStringLiteral("Continuă"), QStringLiteral("Renunță"));
        // The question runs its own event loop, so the screen may have been destroyed by the time
        // the answer comes.
        if (!self || !da)
            co_return;
    }
    // Everything the generation needs is taken now: it goes on after the screen closes.
    ApiService *api = &m_ctx.api();
    const QString anLabel = m_ctx.anScolar().state().labelSelectat();
    const QString scoala = session->unitateNume;
    const QString fisier = RegistruMatricolPdfService::numeFisier(clasa(), m_cautare->text(), Clock::now());
    m_busy = true;
    m_progresText->setText(QStringLiteral("Se pregătește..."));
    render();

    QList<RegistruElevPdf> intrari;
    int omisi = 0;
    for (int i = 0; i < elevi.size(); ++i) {
        const Elev &e = elevi[i];
        bool ok = false;
        // An empty or non-numeric CNP cannot be asked for. The student is counted as left out and
        // the others go on.
        const qint64 cnp = e.cnp.trimmed().toLongLong(&ok);
        if (!ok) {
            ++omisi;
            continue;
        }
        QString ciclu = e.ciclu;
        // A row without a cycle is treated as "gim", both for the level and in the entry handed to
        // the PDF.
        if (ciclu.isEmpty())
            ciclu = QStringLiteral("gim");
        const NivelFM nivel = RegistruMatricolPdfService::nivelCiclu(ciclu);
        // Anything that is not a number reads as 0, so only a value of 1 sets the flag.
        const bool cuXIII = e.cuxiii.trimmed().toLongLong() == 1;
        // The name goes in last, so a "%" sequence inside it is not taken for a placeholder.
        if (self)
            m_progresText->setText(QStringLiteral("Se procesează %1/%2: %3").arg(i + 1).arg(elevi.size()).arg(e.nume));
        // One try per student, so a failed request or an unexpected reply costs that student and
        // not the whole register.
        try {
            auto task = FoiMatricole::Api(*api).bruteData(cnp);
            const json::object brut = co_await std::move(task);
            const json::object proc = FmBruteProcessor(brut, nivel).proceseaza();
            json::array discipline;
            if (const json::value *d = proc.if_contains("discipline"); d && d->is_array()) {
                for (const json::value &rv : d->as_array()) {
                    if (!rv.is_object())
                        continue;
                    json::object rand = rv.as_object();
                    // Copied out before the erase, which destroys the original. The averages then
                    // become fields of the row itself: {a: 1, medii: {b: 2}} turns into {a: 1, b:
                    // 2}. On equal names the value from "medii" wins.
                    const json::value medii = rand.contains("medii") ? rand.at("medii") : json::value();
                    rand.erase("medii");
                    if (medii.is_object()) {
                        for (const auto &kv : medii.as_object())
                            rand[kv.key()] = kv.value();
                    }
                    discipline.push_back(rand);
                }
            }
            // Missing parts are replaced by an empty object or array, so the document is always
            // built from the same four keys.
            json::object doc{{"nivel", jr::toJson(nivelName(nivel))},
                             {"master", proc.contains("master") ? proc.at("master") : json::value(json::object())},
                             {"pag1", proc.contains("pag1") ? proc.at("pag1") : json::value(json::array())},
                             {"discipline", discipline}};
            intrari << RegistruElevPdf{DocumentComplet::fromJson(doc, nivel), cuXIII, ciclu};
        } catch (...) {
            // A student whose history cannot be had is left out and counted.
            ++omisi;
        }
    }
    // Nothing to print: with the screen open the user is told and the button comes back; with it
    // closed the coroutine just ends.
    if (intrari.isEmpty()) {
        if (self) {
            snack(QStringLiteral("Nu s-au putut obține datele elevilor."), int(MessageBar::Level::Error));
            m_busy = false;
            render();
        }
        co_return;
    }
    if (self)
        m_progresText->setText(QStringLiteral("Se generează PDF-ul..."));
    // The exception is carried out of the handler so that success and failure share one check of
    // `self` before the screen is touched.
    std::exception_ptr failure;
    QString path;
    int tiparite = 0;
    try {
        // `tiparite` lives in this coroutine's frame, so the pointer stays valid for as long as
        // the task is awaited.
        auto task = RegistruMatricolPdfService::genereaza(anLabel, intrari, fisier, scoala, &tiparite);
        path = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // With the screen closed the generation has still run to its end; only the message and the
    // opening of the file are dropped.
    if (!self)
        co_return;
    if (failure) {
        snack(QStringLiteral("Eroare: ") + faraPrefix(errorMessage(failure)), int(MessageBar::Level::Error));
    } else {
        QString mesaj = QStringLiteral("Registru generat: ")
                        + FormatRo::count(tiparite, QStringLiteral("elev"), QStringLiteral("elevi"));
        // Covers both causes. Of 10 students, one with an unusable CNP and one whose request
        // failed make omisi 2 and leave 8 entries for the PDF.
        if (omisi > 0)
            mesaj += QStringLiteral(" (") + FormatRo::count(omisi, QStringLiteral("omis"), QStringLiteral("omiși")) + u')';
        snack(mesaj, int(MessageBar::Level::Success));
        auto open = Desktop::openWithDefault(path);
        // The busy state ends before the wait for the viewer, so the button is usable meanwhile
        // and no member is touched after that last suspension.
        m_busy = false;
        render();
        co_await std::move(open);
        co_return;
    }
    m_busy = false;
    render();
}
