// The subject template editor: rows as widgets (a moved row keeps its
// field), the checks, the payload and the save.
#include "modules/foi_matricole/screens/fm_template_editor_dialog.h"

#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/net/server_text.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/foi_matricole/foi_matricole_api.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/choice_chip.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pressing and moving the handle drags its row.
class ManerRand : public QLabel {
public:
    // `row` is the widget to be moved, the frame rand() puts this handle into.
    explicit ManerRand(QWidget *row)
        : m_row(row)
    {
        setPixmap(Icons::pixmap(QStringLiteral("fmDrag"), AppTheme::grey, 20));
        setCursor(Qt::OpenHandCursor);
        setFixedWidth(28);
        setObjectName(QStringLiteral("fmTplManer"));
    }

protected:
    void mousePressEvent(QMouseEvent *e) override { m_apasat = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent *) override { m_apasat = false; }
    void mouseMoveEvent(QMouseEvent *) override
    {
        if (!m_apasat)
            return;
        // Cleared before the drag starts, since exec() runs its own loop and the button's release
        // ends the drag instead of reaching this label.
        m_apasat = false;
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        // The row travels as its address in decimal. The receiver only compares it with the rows
        // it has and never follows it as a pointer, so an unknown value simply matches nothing.
        mime->setData(TemplateEditorDialog::mimeRand, QByteArray::number(quintptr(m_row)));
        drag->setMimeData(mime);
        drag->setPixmap(m_row->grab());
        drag->exec(Qt::MoveAction);
    }

private:
    QWidget *m_row;
    bool m_apasat = false;
};

// The drop side of the drag: accepts only this dialog's row format, finds the dragged row by its
// address and hands the move to the dialog, which owns the order.
class ZonaRanduri : public QWidget {
public:
    explicit ZonaRanduri(TemplateEditorDialog *d)
        : m_d(d)
    {
        setAcceptDrops(true);
        setObjectName(QStringLiteral("fmTplRanduri"));
    }
    // Points at the dialog's own list, so it follows additions and removals. Drops are ignored
    // while it is null.
    QList<QWidget *> *randuri = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        // An enter event that is not accepted means no move or drop events follow for that drag.
        if (e->mimeData()->hasFormat(TemplateEditorDialog::mimeRand))
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (e->mimeData()->hasFormat(TemplateEditorDialog::mimeRand))
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent *e) override
    {
        if (!e->mimeData()->hasFormat(TemplateEditorDialog::mimeRand) || !randuri)
            return;
        // Unreadable data gives 0, which equals no row's address.
        const quintptr p = e->mimeData()->data(TemplateEditorDialog::mimeRand).toULongLong();
        for (int i = 0; i < randuri->size(); ++i) {
            if (quintptr((*randuri)[i]) == p) {
                e->acceptProposedAction();
                // The drop position is in this widget's coordinates, the same ones the rows'
                // geometry uses, as the rows are its children.
                m_d->_muta(i, m_d->indexLaPozitie(int(e->position().y())));
                return;
            }
        }
    }

private:
    TemplateEditorDialog *m_d;
};

QLabel *eticheta(const QString &t)
{
    auto *l = new Label(t);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt; font-weight: 600;")));
    return l;
}

} // namespace

// Serves both adding and editing: without a template the id is 0 and the level starts at `lic`.
// The opening state is recorded as the last step, once the fields and rows exist, because
// hasUnsavedChanges() compares against it.
TemplateEditorDialog::TemplateEditorDialog(AppContext &ctx, std::optional<TemplateDiscipline> sablon, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("fmTemplateEditor"));
    m_id = sablon ? sablon->idTemplate : 0;
    m_nivel = sablon ? sablon->nivel : NivelFM::lic;
    const QString titlu = editare() ? QStringLiteral("Editează template de discipline")
                                    : QStringLiteral("Adaugă template de discipline");
    setWindowTitle(titlu);
    Dialogs::style(this, 560);
    setMaximumSize(720, 720);
    resize(680, 640);

    auto *l = Layouts::vbox(this, {24, 20, 24, 16}, 10);
    l->addWidget(Dialogs::title(editare() ? QStringLiteral("fmEdit") : QStringLiteral("fmAdd"), AppTheme::primary, titlu));
    auto *linie = Layouts::divider();
    l->addWidget(linie);

    auto *sus = Layouts::hbox(nullptr, 16);
    auto *numeCol = new QVBoxLayout;
    numeCol->addWidget(eticheta(QStringLiteral("Denumire (descriptiv, ex: „Clasa 12 științe umane\")")));
    m_denumire = new QLineEdit(sablon ? sablon->denumire : QString());
    m_denumire->setObjectName(QStringLiteral("fmTplDenumire"));
    m_denumire->setPlaceholderText(QStringLiteral("Clasa 12 științe umane"));
    m_denumire->setMaxLength(255);
    numeCol->addWidget(m_denumire);
    sus->addLayout(numeCol, 2);
    auto *nivelCol = new QVBoxLayout;
    nivelCol->addWidget(eticheta(QStringLiteral("Nivel")));
    m_chipuri = new QWidget;
    Layouts::hbox(m_chipuri, {0, 0, 0, 0}, 6);
    nivelCol->addWidget(m_chipuri);
    sus->addLayout(nivelCol, 0);
    l->addLayout(sus);
    chipuri();

    auto *antet = new QHBoxLayout;
    antet->addWidget(eticheta(QStringLiteral("Discipline (drag = reordonare)")));
    antet->addStretch();
    m_numar = new Label;
    m_numar->setObjectName(QStringLiteral("fmTplNumar"));
    AppTheme::setRole(m_numar, "hintText");
    antet->addWidget(m_numar);
    l->addLayout(antet);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("fmTplScroll"));
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(AppTheme::css(QStringLiteral("QScrollArea { border: 1px solid {border}; border-radius: 6px; background: {white}; }")));
    auto *zona = new ZonaRanduri(this);
    zona->randuri = &m_randuri;
    zona->setAutoFillBackground(true);
    zona->setStyleSheet(AppTheme::css(QStringLiteral("QWidget#fmTplRanduri { background: {white}; }")));
    m_zona = zona;
    m_zonaLayout = Layouts::vbox(m_zona, {6, 6, 6, 6}, 4);
    // The stretch stays the last item of this layout and keeps the rows at the top. Rows are
    // inserted in front of it, so a row has the same index here as in m_randuri.
    m_zonaLayout->addStretch();
    scroll->setWidget(m_zona);
    l->addWidget(scroll, 1);

    QStringList nume;
    if (sablon) {
        for (const TemplateDisciplinaItem &i : sablon->discipline)
            nume << i.disciplina;
    }
    // There is at least one row to type into, also for a template that holds no subjects.
    if (nume.isEmpty())
        nume << QString();
    for (const QString &n : nume) {
        QWidget *r = rand(n);
        m_randuri.append(r);
        // count() - 1 is the place just before the stretch: the first row goes to 0 (count 1), the
        // second to 1 (count 2).
        m_zonaLayout->insertWidget(m_zonaLayout->count() - 1, r);
    }
    renumeroteaza();

    auto *adauga = new QPushButton(Icons::icon(QStringLiteral("fmAdd"), AppTheme::primary, 18), QStringLiteral("Adaugă disciplină"));
    adauga->setObjectName(QStringLiteral("fmTplAdauga"));
    AppTheme::setRole(adauga, "text");
    connect(adauga, &QPushButton::clicked, this, [this] { _adaugaDisciplina(); });
    l->addWidget(adauga, 0, Qt::AlignLeft);

    m_eroareBox = new Label;
    m_eroareBox->setObjectName(QStringLiteral("fmTplEroare"));
    m_eroareBox->setTextFormat(Qt::PlainText);
    m_eroareBox->setWordWrap(true);
    m_eroareBox->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {errorTint}; color: {darkRed}; "
                                                            "border: 1px solid {errorSoft}; border-radius: 6px; padding: 8px 10px; }")));
    m_eroareBox->hide();
    l->addWidget(m_eroareBox);

    auto *butoane = new QHBoxLayout;
    butoane->addStretch();
    m_renunta = new QPushButton(QStringLiteral("Renunță"));
    m_renunta->setObjectName(QStringLiteral("fmTplRenunta"));
    AppTheme::setRole(m_renunta, "text");
    connect(m_renunta, &QPushButton::clicked, this, &QDialog::reject);
    m_salveaza = new QPushButton(Icons::icon(QStringLiteral("save"), Qt::white, 18),
                                 editare() ? QStringLiteral("Actualizează") : QStringLiteral("Creează template"));
    m_salveaza->setObjectName(QStringLiteral("fmTplSalveaza"));
    AppTheme::setRole(m_salveaza, "success");
    m_salveaza->setDefault(true);
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });
    butoane->addWidget(m_renunta);
    butoane->addWidget(m_salveaza);
    l->addLayout(butoane);
    m_denumire->setFocus();
    // Taken after everything is filled in, so a dialog closed untouched has nothing to ask about.
    m_deschis = stare();
}

// The name, the level and then the rows in their order, flattened to one list. A reordering
// therefore counts as a change, and so does an added space, since nothing is trimmed here.
QStringList TemplateEditorDialog::stare() const
{
    return QStringList{m_denumire->text(), nivelName(m_nivel)} + randuri();
}

bool TemplateEditorDialog::hasUnsavedChanges() const { return stare() != m_deschis; }

// Does nothing during a save; otherwise asks only when something changed. A finished save leaves
// through accept() and so never meets the question.
void TemplateEditorDialog::reject()
{
    if (m_salvare || (hasUnsavedChanges() && !UnsavedChanges::askToLeave(this)))
        return;
    QDialog::reject();
}

// Blocks until the dialog closes. True means the template was saved, as accept() is called only
// after a successful save.
bool TemplateEditorDialog::deschide(AppContext &ctx, QWidget *parent, std::optional<TemplateDiscipline> sablon)
{
    TemplateEditorDialog d(ctx, std::move(sablon), parent);
    return d.exec() == QDialog::Accepted;
}

void TemplateEditorDialog::keyPressEvent(QKeyEvent *e)
{
    // Esc does not close a dialog that is saving.
    if (m_salvare && e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

// Rebuilds all the chips so that the one for m_nivel is drawn as chosen.
void TemplateEditorDialog::chipuri()
{
    auto *l = static_cast<QHBoxLayout *>(m_chipuri->layout());
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    for (NivelFM n : {NivelFM::primar, NivelFM::gim, NivelFM::lic}) {
        auto *c = new ChoiceChip(eticheta(n), AppTheme::primary, n == m_nivel);
        c->setObjectName(QStringLiteral("fmTplNivel_") + nivelName(n));
        c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(c, &QPushButton::clicked, this, [this, n] { setNivel(n); });
        l->addWidget(c);
        c->show();
    }
    l->addStretch();
}

void TemplateEditorDialog::setNivel(NivelFM n)
{
    if (n == m_nivel)
        return;
    m_nivel = n;
    chipuri();
}

// Makes a row but adds it nowhere: the caller puts it in m_randuri and in the layout at the same
// index, then calls renumeroteaza(). The object names are used to find the parts again, so they
// must match the lookups there and in randuri().
QWidget *TemplateEditorDialog::rand(const QString &text)
{
    auto *r = new QFrame;
    r->setObjectName(QStringLiteral("fmTplRand"));
    auto *l = Layouts::hbox(r, {0, 0, 0, 0}, 6);
    l->addWidget(new ManerRand(r));
    auto *nr = new Label;
    nr->setObjectName(QStringLiteral("fmTplPozitie"));
    nr->setFixedWidth(30);
    l->addWidget(nr);
    auto *e = new QLineEdit(text);
    e->setObjectName(QStringLiteral("fmTplDisciplina"));
    e->setPlaceholderText(QStringLiteral("ex. Limba și literatura română"));
    l->addWidget(e, 1);
    auto *del = new QToolButton;
    del->setObjectName(QStringLiteral("fmTplSterge"));
    del->setIcon(Icons::icon(QStringLiteral("fmDeleteOutline"), AppTheme::error, 18));
    del->setToolTip(QStringLiteral("Șterge disciplina"));
    del->setAutoRaise(true);
    // The index is looked up at the click, as moves and deletions change it after the row is made.
    connect(del, &QToolButton::clicked, this, [this, r] { _stergeDisciplina(int(m_randuri.indexOf(r))); });
    l->addWidget(del);
    return r;
}

// Has to follow every change to m_randuri. It rewrites the numbers and the total, and disables the
// delete button when a single row is left.
void TemplateEditorDialog::renumeroteaza()
{
    for (int i = 0; i < m_randuri.size(); ++i) {
        m_randuri[i]->findChild<QLabel *>(QStringLiteral("fmTplPozitie"))->setText(QStringLiteral("%1.").arg(i + 1));
        m_randuri[i]->findChild<QToolButton *>(QStringLiteral("fmTplSterge"))->setEnabled(m_randuri.size() >= 2);
    }
    m_numar->setText(FormatRo::count(m_randuri.size(), QStringLiteral("disciplină"), QStringLiteral("discipline")));
}

// The raw texts in the order of m_randuri, blank ones included; _deSalvat() does the trimming and
// skipping.
QStringList TemplateEditorDialog::randuri() const
{
    QStringList out;
    for (QWidget *r : m_randuri)
        out << r->findChild<QLineEdit *>(QStringLiteral("fmTplDisciplina"))->text();
    return out;
}

void TemplateEditorDialog::_adaugaDisciplina()
{
    QWidget *r = rand(QString());
    m_randuri.append(r);
    m_zonaLayout->insertWidget(m_zonaLayout->count() - 1, r);
    renumeroteaza();
    r->findChild<QLineEdit *>()->setFocus();
}

// `nou` is a gap counted before the row is taken out. In A B C D, dropping A after C gives gap 3;
// removing A shifts it to 2, and the result is B C A D. Dropping a row just above or below itself
// leaves the order as it was.
void TemplateEditorDialog::_muta(int vechi, int nou)
{
    if (vechi < 0 || vechi >= m_randuri.size())
        return;
    if (nou > vechi)
        nou -= 1;
    nou = std::clamp(nou, 0, int(m_randuri.size()) - 1);
    QWidget *r = m_randuri.takeAt(vechi);
    m_randuri.insert(nou, r);
    // The layout follows the list with the same index, so what is seen and what is saved keep one
    // order. The widget is moved, not rebuilt, and its text stays.
    m_zonaLayout->removeWidget(r);
    m_zonaLayout->insertWidget(nou, r);
    renumeroteaza();
}

void TemplateEditorDialog::_stergeDisciplina(int index)
{
    // Keeps the last row in place, and also covers the -1 that indexOf() gives for a row already
    // taken out.
    if (m_randuri.size() < 2 || index < 0 || index >= m_randuri.size())
        return;
    QWidget *r = m_randuri.takeAt(index);
    m_zonaLayout->removeWidget(r);
    // The call comes from a button inside this row, so the row must outlive the click handler.
    r->deleteLater();
    renumeroteaza();
}

// The number of the last row whose middle lies above `y`, that is, the gap to drop into. With
// middles at 20, 60 and 100, y = 70 gives 2, y = 10 gives 0 and y = 150 gives 3.
int TemplateEditorDialog::indexLaPozitie(int y) const
{
    int index = 0;
    for (int i = 0; i < m_randuri.size(); ++i) {
        if (m_randuri[i]->geometry().center().y() < y)
            index = i + 1;
    }
    return index;
}

// Either a complete template or nullopt with the reason in `*mesaj`, which must not be null. The
// name is checked first, so it is the one reported when both it and the subjects are missing.
std::optional<TemplateDiscipline> TemplateEditorDialog::_deSalvat(QString *mesaj) const
{
    TemplateDiscipline t;
    t.idTemplate = m_id;
    t.denumire = m_denumire->text().trimmed();
    t.nivel = m_nivel;
    if (t.denumire.isEmpty()) {
        *mesaj = QStringLiteral("Denumire obligatorie.");
        return std::nullopt;
    }
    for (const QString &r : randuri()) {
        if (r.trimmed().isEmpty())
            continue;
        TemplateDisciplinaItem i;
        // Counted from the subjects kept, not from the rows, so blank rows leave no gaps: "A", "",
        // "B" get 1 and 2.
        i.ordine = t.discipline.size() + 1;
        i.disciplina = r.trimmed();
        t.discipline.append(i);
    }
    if (t.discipline.isEmpty()) {
        *mesaj = QStringLiteral("Adaugă măcar o disciplină.");
        return std::nullopt;
    }
    return t;
}

// An empty text hides the box, which is how a new attempt clears the previous message.
void TemplateEditorDialog::arataEroare(const QString &text)
{
    m_eroare = text;
    m_eroareBox->setText(QStringLiteral("⚠  ") + text);
    m_eroareBox->setVisible(!text.isEmpty());
}

// m_salvare is what reject(), the Esc key and a second _salveaza() check; disabling the buttons
// only shows it.
void TemplateEditorDialog::seteazaSalvare(bool on)
{
    m_salvare = on;
    m_renunta->setEnabled(!on);
    m_salveaza->setEnabled(!on);
    m_salveaza->setIcon(Icons::icon(on ? QStringLiteral("update") : QStringLiteral("save"), Qt::white, 18));
}

// Checks the fields, sends the template, then closes on success or stays open with the message and
// the user's input intact.
QCoro::Task<void> TemplateEditorDialog::_salveaza()
{
    if (m_salvare)
        co_return;
    QString mesaj;
    const std::optional<TemplateDiscipline> t = _deSalvat(&mesaj);
    if (!t) {
        arataEroare(mesaj);
        co_return;
    }
    // Set before the first suspension, so nothing can close the dialog or start a second save
    // while the request runs.
    seteazaSalvare(true);
    arataEroare(QString());
    const QPointer<TemplateEditorDialog> self(this);
    ApiService &api = m_ctx.api();
    // Kept outside the handler so that the check of `self` comes first for both outcomes.
    std::exception_ptr failure;
    try {
        auto task = FoiMatricole::Api(api).templateSalveaza(t->toSavePayload());
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        accept();
        co_return;
    }
    // The server's own message when its reply carries one, else the failure's text.
    QString text = LatestRequest::failureText(failure, LatestRequest::Texts::Stripped);
    // Rethrown only to learn its type: a TransportError carries the reply's body. A body that is
    // no JSON object, or has no message, leaves the text worked out above.
    try {
        std::rethrow_exception(failure);
    } catch (const TransportError &e) {
        if (const auto body = jr::parse(e.responseBody()); body && body->is_object()) {
            const QString m = ServerText::message(jr::member(body->get_object(), "message")).value_or(QString());
            if (!m.isEmpty())
                text = m;
        }
    } catch (...) {}
    arataEroare(text);
    // Enables the buttons again for another try; on success this is not needed, as the dialog has
    // closed.
    seteazaSalvare(false);
}
