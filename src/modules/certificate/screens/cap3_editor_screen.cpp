// The CAP III editor: loads the school's grid of the subtype, shows one
// field per text, and saves every text trimmed. The form is never rebuilt
// after a save, so what the user typed stays as typed.
#include "modules/certificate/screens/cap3_editor_screen.h"

#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/table_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A cell as high as its text, from two to six lines; Enter starts a new line.
QPlainTextEdit *celula(const QString &text)
{
    // A QPlainTextEdit's document measures its height in lines, wrapped ones included, not in
    // pixels. The lambda clamps that count and turns it into pixels: 1 line gives a cell of 2
    // lines, 4 lines give 4, and 9 lines give 6, with the rest reached by scrolling.
    auto *e = new QPlainTextEdit;
    e->setPlainText(text);
    // Tab moves on to the next field, so the keyboard can leave the cell and no tab character gets
    // into the text.
    e->setTabChangesFocus(true);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto fit = [e] {
        const int lines = std::clamp(int(e->document()->size().height()), 2, 6);
        const QMargins m = e->contentsMargins();
        // The fixed height must hold the margins and the frame besides the lines; without them the
        // last line would be cut off.
        const int h = lines * e->fontMetrics().lineSpacing() + int(2 * e->document()->documentMargin()) + m.top()
                      + m.bottom() + 2 * e->frameWidth();
        e->setFixedHeight(h);
    };
    // The cell itself is the context object of both connections, so they end with it and fit never
    // runs on a deleted editor.
    QObject::connect(e->document(), &QTextDocument::contentsChanged, e, fit);
    // Wrapping also changes when the cell's width changes, with no edit at all, so repaints
    // trigger a new fit. Requests with a non-zero dy are scrolling and leave the line count as it
    // was.
    QObject::connect(e, &QPlainTextEdit::updateRequest, e, [fit](const QRect &, int dy) {
        if (dy == 0)
            fit();
    });
    fit();
    return e;
}

QLabel *eticheta(const QString &text, const QString &name = QString())
{
    QLabel *l = plainLabel(text, QString(), name);
    AppTheme::setRole(l, "fieldLabel");
    return l;
}

QLabel *titluSectiune(const QString &text)
{
    return plainLabel(text, QStringLiteral("font-weight: bold; font-size: 11pt;"));
}

} // namespace

CertLingvisticCap3EditorScreen::CertLingvisticCap3EditorScreen(AppContext &ctx, QString subtip, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_subtip(std::move(subtip))
{
    // The members are filled in the order refresh() needs them: button, spinner, bar and the three
    // pages all exist before its first call, because it uses them without null checks.
    QVBoxLayout *root = screenRoot(this, QStringLiteral("cap3EditorScreen"));
    auto *appBar = new VelatroAppBar(m_ctx, QStringLiteral("Editor CAP III (grila descriptorilor)"));
    m_save = appBarButton(QStringLiteral("save"), QStringLiteral("Salvează"), QStringLiteral("cap3Salveaza"));
    // While saving, a small progress circle stands in the button's place.
    m_saveSpinner = new Spinner(18, Qt::white, m_save);
    m_saveSpinner->setObjectName(QStringLiteral("cap3SalvareInCurs"));
    m_saveSpinner->hide();
    // The saving flag is checked here as well as through the disabled button, so a second click
    // cannot start a save while one is running.
    connect(m_save, &QToolButton::clicked, this, [this] {
        if (!m_s.saving)
            _salveaza();
    });
    appBar->addAction(m_save);
    root->addWidget(appBar);
    m_bar = new MessageBar;
    m_bar->setObjectName(QStringLiteral("cap3Bar"));
    root->addWidget(m_bar);

    // The order in which the pages are added is a contract with refresh(), which picks them by
    // index: 0 is the spinner, 1 the error text, 2 the form. A page inserted between them would
    // shift the rest.
    m_body = new QStackedWidget;
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addStretch();
    ll->addWidget(new Spinner(32), 0, Qt::AlignHCenter);
    ll->addStretch();
    m_body->addWidget(loading);
    m_errorLabel = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 11pt;")),
                              QStringLiteral("cap3Eroare"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setContentsMargins(24, 24, 24, 24);
    m_body->addWidget(m_errorLabel);
    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("cap3Scroll"));
    auto *holder = new QWidget;
    // The form goes into this permanent layout, so buildForm() can replace it whole while the
    // scroll area and its holder stay.
    m_formHost = Layouts::vbox(holder, {0, 0, 0, 0});
    scroll->setWidget(holder);
    m_body->addWidget(scroll);
    root->addWidget(m_body, 1);

    refresh();
    // The task is not awaited: it runs up to its first suspension here, and the constructor
    // returns while the request is still under way.
    _load();
}

// Derives the whole view from m_s, so each change of loading, error or saving must be followed by
// a call. Loading wins over an error, and an error wins over the form.
void CertLingvisticCap3EditorScreen::refresh()
{
    if (m_s.loading)
        m_body->setCurrentIndex(0);
    else if (m_s.error) {
        m_errorLabel->setText(*m_s.error);
        m_body->setCurrentIndex(1);
    } else
        m_body->setCurrentIndex(2);
    // The button is there only when a form is shown. A subtype without a grid is stored as an
    // error too, so it has no button either.
    m_save->setVisible(!m_s.loading && !m_s.error);
    m_save->setEnabled(!m_s.saving);
    m_save->setIcon(m_s.saving ? QIcon() : Icons::icon(QStringLiteral("save"), Qt::white));
    // Centres the circle at each refresh, since the button may have been laid out anew: a button
    // 40 wide with a circle 18 wide puts it at x = 11.
    m_saveSpinner->move((m_save->width() - m_saveSpinner->width()) / 2, (m_save->height() - m_saveSpinner->height()) / 2);
    m_saveSpinner->setVisible(m_s.saving);
}

QCoro::Task<void> CertLingvisticCap3EditorScreen::_load()
{
    m_s.loading = true;
    m_s.error.reset();
    refresh();
    // The request lambda gets copies of the pointer and the text instead of this, so it does not
    // read the screen's members.
    ApiService *api = &m_ctx.api();
    const QString subtip = m_subtip;
    auto request = LatestRequest::guard(
        this, &m_loads, [api, subtip] { return api->certLingCap3Get(subtip); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // An empty result means the answer must not be used; the coroutine ends before it touches any
    // member.
    if (!r)
        co_return;
    m_s.loading = false;
    // There are three outcomes: the request failed, it succeeded but holds no grid, or it holds
    // one. Hence the two dereferences: the first reaches the answer, the second the grid inside
    // it.
    if (!r->ok())
        m_s.error = r->failure;
    else if (!*r->value)
        m_s.error = textFaraGrila;
    else
        buildForm(**r->value);
    refresh();
}

// Builds the fields from the grid and keeps pointers to them in m_s, in the grid's own order.
// grila() reads them back in that order, so the two must agree on keys and sequence.
void CertLingvisticCap3EditorScreen::buildForm(const json::object &g)
{
    // Deleting the old form destroys its fields as well, which leaves the pointers in columns and
    // rows dangling; both lists are emptied before anything reads them. On the first call m_form
    // is null and the delete does nothing.
    delete m_form;
    m_s.columns.clear();
    m_s.rows.clear();
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("cap3Form"));
    auto *v = Layouts::vbox(m_form, {16, 12, 16, 16}, 6);

    QLabel *nota = plainLabel(QStringLiteral("Conținutul oficial e precompletat. Modifică textul dacă e cazul — se salvează pentru această "
                                             "unitate și apare pe pagina 2 a suplimentului (verso). Folosește Enter pentru rânduri noi în celulă."),
                              AppTheme::css(QStringLiteral("background: {primaryTint}; color: {text}; font-size: 12pt; padding: 10px; "
                                                           "border-radius: 6px;")),
                              QStringLiteral("cap3Nota"));
    nota->setWordWrap(true);
    v->addWidget(nota);
    v->addSpacing(6);

    v->addWidget(eticheta(QStringLiteral("Titlu CAP III")));
    m_s.title = new QLineEdit(jr::text(g, "titlu"));
    m_s.title->setObjectName(QStringLiteral("cap3Titlu"));
    v->addWidget(m_s.title);
    v->addSpacing(10);

    v->addWidget(titluSectiune(QStringLiteral("Capete de coloană")));
    // With no column array the list stays empty, and each cell then gets a numbered descriptor
    // label.
    if (const json::array *cols = jr::arrayAt(g, "coloane")) {
        int n = 0;
        for (const json::value &c : *cols) {
            ++n;
            v->addWidget(eticheta(n == 1 ? QStringLiteral("Coloana 1 (antet nivel)")
                                         : QStringLiteral("Coloana %1 (competență)").arg(n)));
            auto *e = new QLineEdit(jr::text(&c));
            e->setObjectName(QStringLiteral("cap3Coloana%1").arg(n));
            v->addWidget(e);
            m_s.columns << e;
        }
    }
    v->addSpacing(10);

    v->addWidget(titluSectiune(QStringLiteral("Rânduri (niveluri + descriptori)")));
    if (const json::array *rows = jr::arrayAt(g, "randuri")) {
        int ri = 0;
        for (const json::object &r : jr::objects(*rows)) {
            ++ri;
            auto *card = new QFrame;
            AppTheme::setRole(card, "card");
            card->setObjectName(QStringLiteral("cap3Rand%1").arg(ri));
            auto *cl = Layouts::vbox(card, {12, 10, 12, 12}, 4);
            Rand rand;
            cl->addWidget(eticheta(QStringLiteral("Nivel")));
            rand.nivel = new QLineEdit(jr::text(r, "nivel"));
            rand.nivel->setObjectName(QStringLiteral("cap3Nivel%1").arg(ri));
            QFont bold = rand.nivel->font();
            bold.setBold(true);
            rand.nivel->setFont(bold);
            cl->addWidget(rand.nivel);
            if (const json::array *cells = jr::arrayAt(r, "celule")) {
                int ci = 0;
                for (const json::value &c : *cells) {
                    ++ci;
                    // The label starts empty because its text comes from the column titles;
                    // relabelCells() fills it once all rows exist.
                    QLabel *lab = eticheta(QString(), QStringLiteral("cap3Eticheta%1_%2").arg(ri).arg(ci));
                    cl->addWidget(lab);
                    QPlainTextEdit *e = celula(jr::text(&c));
                    e->setObjectName(QStringLiteral("cap3Celula%1_%2").arg(ri).arg(ci));
                    cl->addWidget(e);
                    // Editor and label are appended together, so the same index in celule and
                    // etichete belongs to one cell.
                    rand.celule << e;
                    rand.etichete << lab;
                }
            }
            v->addWidget(card);
            m_s.rows << rand;
        }
    }
    v->addStretch();
    m_formHost->addWidget(m_form);
    relabelCells();
    // The baseline is read back from the fields, not taken from g. If the server sent "A1 " with a
    // trailing space, grila() gives "A1"; comparing that with g would report unsaved changes in an
    // untouched form.
    m_s.stored = grila();
}

// Runs after a build and at the start of a save, so a column title being retyped reaches the cell
// labels only when the user saves.
void CertLingvisticCap3EditorScreen::relabelCells()
{
    for (const Rand &r : std::as_const(m_s.rows)) {
        for (int i = 0; i < r.etichete.size(); ++i) {
            // Cell i (from 1) describes column i + 1; cells past the columns are plain descriptors.
            const int col = i + 1;
            // With the columns Nivel, Ascultare and Citire, the first cell is labelled Ascultare,
            // the second Citire, and the third, which has no column, Descriptor 3. An existing
            // column with a blank title gives a blank label, not the numbered one.
            const QString titlu = col < m_s.columns.size() ? m_s.columns[col]->text().trimmed() : QString();
            r.etichete[i]->setText(col < m_s.columns.size() ? titlu : QStringLiteral("Descriptor %1").arg(i + 1));
        }
    }
}

// Serves as the body of a save, as the stored baseline and as the current side of
// hasUnsavedChanges(). Because all three are trimmed alike, spaces added at the ends of a text do
// not count as a change.
json::object CertLingvisticCap3EditorScreen::grila() const
{
    json::object g;
    // The title field is null until a form has been built, so the function can be called before
    // that.
    g["titlu"] = jr::toJson(m_s.title ? m_s.title->text().trimmed() : QString());
    json::array cols;
    for (const QLineEdit *c : m_s.columns)
        cols.push_back(jr::toJson(c->text().trimmed()));
    g["coloane"] = std::move(cols);
    json::array rows;
    for (const Rand &r : m_s.rows) {
        json::object o;
        o["nivel"] = jr::toJson(r.nivel->text().trimmed());
        // Trimming drops blank lines at the start and end of a cell; line breaks inside the text
        // are kept.
        json::array cells;
        for (const QPlainTextEdit *c : r.celule)
            cells.push_back(jr::toJson(c->toPlainText().trimmed()));
        o["celule"] = std::move(cells);
        rows.push_back(std::move(o));
    }
    g["randuri"] = std::move(rows);
    return g;
}

QCoro::Task<void> CertLingvisticCap3EditorScreen::_salveaza()
{
    // Set before the first suspension, so the click handler already sees a save in progress when
    // control returns to the event loop.
    m_s.saving = true;
    relabelCells();
    refresh();
    ApiService *api = &m_ctx.api();
    const QString subtip = m_subtip;
    // One snapshot is both sent and, on success, stored. The fields stay editable meanwhile, so
    // text typed during the save differs from the snapshot and still counts as unsaved.
    json::object g = grila();
    auto request = LatestRequest::guard(this, nullptr, [api, subtip, g] { return api->certLingCap3Set(subtip, g); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // On a refusal the stored grid is left alone, so the user's edits remain marked as unsaved and
    // can be sent again.
    if (r->ok()) {
        m_s.stored = g;
        m_bar->showSuccess(textSalvat, 4000);
    } else
        m_bar->showError(r->failure);
    m_s.saving = false;
    refresh();
}
