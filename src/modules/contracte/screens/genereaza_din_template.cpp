/*
 * Turns a DOCX template into a filled document and stores it among the school's documents.
 * _foloseste drives the flow: it downloads the template, extracts the placeholders, splits them
 * into known values and fields to type, shows GenerareDialog, substitutes both groups, uploads the
 * result as a draft and opens a local copy. For contract templates the dialog can open
 * ClientPickerDialog, and the client chosen there fills the fields of matching name. The dialogs
 * only collect input; the upload starts after they have closed. The page may disappear during a
 * wait, so the flow holds guarded pointers and tests them after waking.
 */
#include "modules/contracte/screens/genereaza_din_template.h"

#include "modules/contracte/contracte_previzualizare.h"

#include "core/clock.h"
#include "core/net/api_errors.h"
#include "core/session/app_context.h"
#include "documents/docx/docx_placeholder_service.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/contracte_templates.h"
#include "documents/word_editor.h"
#include "modules/contracte/contracte_documente.h"
#include "platform/desktop.h"
#include "ui/dialog_wait.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcorosignal.h>

namespace Contracte {

using namespace Generare;

namespace {
QLabel *iconLabel(const QString &icon, const QColor &color, int size = 20)
{
    auto *l = Icons::label(icon, color, size);
    return l;
}

QWidget *heading(const QString &icon, const QColor &color, const QString &text, const QString &name)
{
    auto *w = new QWidget;
    auto *l = Layouts::hbox(w, {0, 8, 0, 2});
    l->addWidget(iconLabel(icon, color, 18));
    auto *t = new Label(text);
    t->setObjectName(name);
    t->setStyleSheet(QStringLiteral("font-weight:bold;color:%1;").arg(color.name()));
    l->addWidget(t, 1);
    return w;
}

QFrame *box(const QColor &bg, const QString &name)
{
    auto *f = new QFrame;
    f->setObjectName(name);
    // The style is tied to the object name, because a plain QFrame rule would also reach the
    // labels inside: QLabel is itself a QFrame. Renaming the frame after this call would lose its
    // background and rounded corners.
    f->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border-radius:8px;}").arg(name, bg.name()));
    return f;
}

// A text field that starts on one line and grows with its text.
QPlainTextEdit *growingField(const QString &name, int minLines = 1)
{
    auto *e = new QPlainTextEdit;
    e->setObjectName(name);
    // A plain text edit would otherwise take Tab as a typed character, and the keyboard could not
    // move on to the next field.
    e->setTabChangesFocus(true);
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int line = e->fontMetrics().lineSpacing();
    // The document of a QPlainTextEdit gives its height in lines, not pixels, so the number is
    // clamped first and then multiplied by the line spacing. With minLines 1, a text wrapped to 3
    // lines gives 3 * line + chrome, while one of 20 lines stops at 8 and may scroll.
    auto fit = [e, line, minLines] {
        const int lines = std::clamp(int(e->document()->size().height()), minLines, 8);
        const int chrome = int(2 * e->document()->documentMargin()) + 2 * e->frameWidth() + 16;
        e->setFixedHeight(lines * line + chrome);
        e->setVerticalScrollBarPolicy(lines >= 8 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    };
    // The editor is the context of the connection, so the lambda goes away with it. The direct
    // call that follows sizes the field before its first change.
    QObject::connect(e->document(), &QTextDocument::contentsChanged, e, fit);
    fit();
    return e;
}

// A client row's name and subtitle, as the picker and the dialog show them.
QString clientIcon(const Client &c)
{
    return c.tipPersoana == TipPersoana::pf ? QStringLiteral("person") : QStringLiteral("building");
}
} // namespace

// --- the picker ---

ClientPickerDialog::ClientPickerDialog(QList<Client> clienti, QWidget *parent)
    : QDialog(parent)
    , m_clienti(std::move(clienti))
    , m_search(new QLineEdit)
    , m_list(new QListWidget)
    , m_empty(new Label)
{
    setObjectName(QStringLiteral("pickerClient"));
    setWindowTitle(QStringLiteral("Selectează cadru / client"));
    Dialogs::style(this, 520);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("search"), AppTheme::warning, QStringLiteral("Selectează cadru / client")));
    m_search->setObjectName(QStringLiteral("pickerCauta"));
    m_search->setPlaceholderText(QStringLiteral("Caută (nume, CNP, CIF, funcție)..."));
    m_search->addAction(Icons::icon(QStringLiteral("search"), AppTheme::grey), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    l->addWidget(m_search);
    auto *chips = new QHBoxLayout;
    // The three arrays run in parallel: index i gives a chip's filter, label and icon, and rebuild
    // relies on the same order when it checks the chips. No value means no filter by type. The
    // counts come from the full list and are set once, so searching does not change them.
    const std::optional<TipPersoana> kinds[] = {std::nullopt, TipPersoana::pf, TipPersoana::pj};
    const QString labels[] = {QStringLiteral("Toate (%1)").arg(m_clienti.size()),
                              QStringLiteral("Cadre (%1)").arg(numarDeTip(m_clienti, TipPersoana::pf)),
                              QStringLiteral("Firme (%1)").arg(numarDeTip(m_clienti, TipPersoana::pj))};
    const QString icons[] = {QString(), QStringLiteral("person"), QStringLiteral("building")};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(labels[i]);
        b->setObjectName(QStringLiteral("pickerChip%1").arg(i));
        b->setCheckable(true);
        // Push buttons in a QDialog are auto-default, so Enter could click one of them. With that
        // off, Enter stays free for choosing a client.
        b->setAutoDefault(false);
        AppTheme::setRole(b, "chip");
        if (!icons[i].isEmpty())
            b->setIcon(Icons::icon(icons[i], AppTheme::primary));
        const std::optional<TipPersoana> k = kinds[i];
        connect(b, &QPushButton::clicked, this, [this, k] {
            m_tip = k;
            rebuild();
        });
        m_chips << b;
        chips->addWidget(b);
    }
    chips->addStretch(1);
    l->addLayout(chips);
    m_list->setObjectName(QStringLiteral("pickerLista"));
    m_list->setMinimumHeight(260);
    m_list->setIconSize(QSize(28, 28));
    l->addWidget(m_list, 1);
    m_empty->setObjectName(QStringLiteral("pickerGol"));
    m_empty->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_empty, "secondaryText");
    l->addWidget(m_empty);
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("pickerAnuleaza"));
    cancel->setAutoDefault(false);
    AppTheme::setRole(cancel, "secondary");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cancel);
    l->addLayout(row);
    connect(m_search, &QLineEdit::textChanged, this, &ClientPickerDialog::rebuild);
    // Row i of the list widget is m_listati[i], since rebuild fills both in the same order. A row
    // outside that range is ignored and the dialog stays open.
    auto choose = [this](QListWidgetItem *it) {
        const int i = m_list->row(it);
        if (i < 0 || i >= m_listati.size())
            return;
        m_ales = m_listati.at(i);
        accept();
    };
    // A single click is enough to choose; activation adds Enter while the list has the focus.
    connect(m_list, &QListWidget::itemActivated, this, choose);
    connect(m_list, &QListWidget::itemClicked, this, choose);
    // Down from the search goes into the list, as in every search box.
    m_search->installEventFilter(this);
    rebuild();
}

// Runs once from the constructor and again whenever the search text or the chip changes. It
// replaces m_listati and the list widget together, which keeps the row numbers valid as indexes
// for choose and eventFilter.
void ClientPickerDialog::rebuild()
{
    // A click toggles a checkable button by itself, so all three are set again from m_tip.
    // Clicking the chosen chip a second time therefore leaves it checked.
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked((i == 0 && !m_tip) || (i == 1 && m_tip == TipPersoana::pf) || (i == 2 && m_tip == TipPersoana::pj));
    m_listati = clientiListati(m_clienti, m_search->text(), m_tip);
    m_list->clear();
    for (const Client &c : m_listati) {
        const bool pf = c.tipPersoana == TipPersoana::pf;
        const QString sub = subtitluClient(c);
        auto *it = new QListWidgetItem(Icons::icon(clientIcon(c), pf ? AppTheme::tealBright : AppTheme::primary),
                                       sub.isEmpty() ? c.denumire : c.denumire + QLatin1Char('\n') + sub);
        m_list->addItem(it);
    }
    // A current row from the start lets Enter in the search box take the best placed client
    // without a trip into the list.
    if (!m_listati.isEmpty())
        m_list->setCurrentRow(0);
    m_list->setVisible(!m_listati.isEmpty());
    m_empty->setVisible(m_listati.isEmpty());
    m_empty->setText(textGol(m_search->text()));
}

bool ClientPickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Keys typed in the search box arrive here before the field sees them. Returning true ends
    // their handling, so an Enter that chose a client does not go on to the dialog. With nothing
    // listed, both Down and Enter take their normal way.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down && m_list->isVisible()) {
            m_list->setFocus();
            return true;
        }
        // Enter in the search takes the first row.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_listati.isEmpty()) {
            // currentRow is -1 when no row is current, and max turns that into row 0. The test
            // above has already made sure that row 0 exists.
            m_ales = m_listati.at(std::max(0, m_list->currentRow()));
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QCoro::Task<std::optional<Client>> _pickerClient(QWidget *parent, QList<Client> clienti)
{
    // The picker may be destroyed with its parent while this coroutine waits. The guarded pointer
    // is then null, and the caller gets none, just as after a cancel.
    QPointer<ClientPickerDialog> d = new ClientPickerDialog(std::move(clienti), parent);
    auto finished = DialogWait::open(d.data());
    co_await std::move(finished);
    if (!d)
        co_return std::nullopt;
    // The choice is copied out before the dialog is handed over for deletion. Only an accepted
    // dialog counts.
    std::optional<Client> r = d->result() == QDialog::Accepted ? d->ales() : std::nullopt;
    d->deleteLater();
    co_return r;
}

// --- the generation dialog ---

GenerareDialog::GenerareDialog(GenerareIntrare in, const QDate &azi, QWidget *parent)
    : QDialog(parent)
    , m_in(std::move(in))
{
    setObjectName(QStringLiteral("generareDialog"));
    setWindowTitle(QStringLiteral("Generează document din template"));
    Dialogs::style(this, 560);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Dialogs::title(QStringLiteral("ctrTemplate"), AppTheme::primary,
                                    QStringLiteral("Generează document din template")));
    auto *scroll = Layouts::scrollArea();
    auto *content = new QWidget;
    auto *l = new QVBoxLayout(content);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    QFrame *tplBox = box(AppTheme::surfaceGrey, QStringLiteral("generareTemplate"));
    auto *tl = new QHBoxLayout(tplBox);
    tl->addWidget(iconLabel(QStringLiteral("sharedFolder"), AppTheme::grey));
    auto *tplText = new Label(QStringLiteral("Template: ") + m_in.tpl.denumire);
    tplText->setWordWrap(true);
    tl->addWidget(tplText, 1);
    l->addWidget(tplBox);

    // Pairs of placeholder name and value that need no typing. The dialog shows them shortened and
    // read-only; _foloseste puts the full values from its own copy of the split into the document.
    const auto &automate = m_in.impartire.automate;
    if (!automate.isEmpty()) {
        l->addWidget(heading(QStringLiteral("check"), AppTheme::success,
                             QStringLiteral("Completate automat (%1)").arg(automate.size()), QStringLiteral("generareAutomatTitlu")));
        QFrame *b = box(AppTheme::successTint, QStringLiteral("generareAutomat"));
        auto *bl = new QVBoxLayout(b);
        QStringList lines;
        for (const auto &[name, value] : automate)
            lines << QStringLiteral("• ") + prettyLabel(name) + QStringLiteral(": ") + scurt60(value);
        auto *t = new Label(lines.join(QLatin1Char('\n')));
        t->setObjectName(QStringLiteral("generareAutomatText"));
        // Without this the label would guess the format, and a value with markup characters in it
        // could be drawn as rich text.
        t->setTextFormat(Qt::PlainText);
        t->setWordWrap(true);
        bl->addWidget(t);
        l->addWidget(b);
    }

    // These widgets are made only when a client can be chosen. That is why aplicaClient tests
    // m_clientCard before it calls showClient, which uses them without a check.
    if (m_in.cuClient) {
        QFrame *b = box(AppTheme::warningTint, QStringLiteral("generareClientBox"));
        auto *bl = new QVBoxLayout(b);
        bl->addWidget(heading(QStringLiteral("search"), AppTheme::warningDark,
                              QStringLiteral("Selectează cadru / client"), QStringLiteral("generareClientTitlu")));
        m_clientNote = new Label(QStringLiteral("Acest template e CONTRACT — selectează cadrul didactic (sau firma) pentru "
                                                "care îl generezi. Datele lui se vor completa automat în câmpurile relevante."));
        m_clientNote->setObjectName(QStringLiteral("generareClientNota"));
        m_clientNote->setWordWrap(true);
        bl->addWidget(m_clientNote);
        m_clientCard = box(AppTheme::white, QStringLiteral("generareClientCard"));
        auto *cl = new QHBoxLayout(m_clientCard);
        m_clientIcon = new Label;
        cl->addWidget(m_clientIcon);
        auto *texts = new QVBoxLayout;
        m_clientName = new Label;
        m_clientName->setObjectName(QStringLiteral("generareClientNume"));
        m_clientName->setStyleSheet(QStringLiteral("font-weight:bold;"));
        m_clientSub = new Label;
        m_clientSub->setObjectName(QStringLiteral("generareClientSub"));
        AppTheme::setRole(m_clientSub, "secondaryText");
        texts->addWidget(m_clientName);
        texts->addWidget(m_clientSub);
        cl->addLayout(texts, 1);
        bl->addWidget(m_clientCard);
        m_pick = new QPushButton;
        m_pick->setObjectName(QStringLiteral("generareAlegeClient"));
        m_pick->setAutoDefault(false);
        AppTheme::setRole(m_pick, "secondary");
        // With no clients there is nothing to pick: the button stays disabled and the note below
        // tells where clients come from. The fields can still be filled by hand.
        m_pick->setEnabled(!m_in.clienti.isEmpty());
        connect(m_pick, &QPushButton::clicked, this, [this] {
            // The inner lambda is a coroutine and captures nothing on purpose. Its parameter is
            // kept in the coroutine's frame, while captures would live in the temporary lambda
            // object, which is gone before the picker closes. The guarded pointer then tells
            // whether this dialog still exists.
            [](QPointer<GenerareDialog> self) -> QCoro::Task<void> {
                auto pick = _pickerClient(self, self->m_in.clienti);
                const std::optional<Client> c = co_await std::move(pick);
                if (self && c)
                    self->aplicaClient(*c);
            }(this);
        });
        bl->addWidget(m_pick, 0, Qt::AlignLeft);
        if (m_in.clienti.isEmpty()) {
            auto *n = new Label(QStringLiteral("Nu ai niciun client în lista Clienți. Mergi la Clienți și folosește "
                                               "„Refresh PF din VELATRO3\" pentru cadre."));
            n->setObjectName(QStringLiteral("generareFaraClienti"));
            n->setWordWrap(true);
            n->setStyleSheet(QStringLiteral("color:%1;font-style:italic;").arg(AppTheme::error.name()));
            bl->addWidget(n);
        }
        l->addWidget(b);
        // No client is chosen yet, so this first call shows the note, hides the card and gives the
        // button its text and icon.
        showClient();
    }

    const QStringList &fields = m_in.impartire.deCompletat;
    if (!fields.isEmpty()) {
        l->addWidget(heading(QStringLiteral("ctrPen"), AppTheme::warning, QStringLiteral("De completat (%1)").arg(fields.size()),
                             QStringLiteral("generareDeCompletatTitlu")));
        // Each field is stored under the exact placeholder name. tastate returns the texts by that
        // key and aplicaClient finds the fields by it, so the key must not be the prettified
        // label. For "nr_inregistrare" the empty field shows {{nr_inregistrare}}.
        for (const QString &name : fields) {
            auto *cap = new Label(prettyLabel(name));
            QPlainTextEdit *e = growingField(QStringLiteral("camp_") + name);
            e->setPlaceholderText(QStringLiteral("{{%1}}").arg(name));
            cap->setBuddy(e);
            l->addWidget(cap);
            l->addWidget(e);
            m_fields.insert(name, e);
        }
    }

    auto *line = Layouts::divider();
    l->addWidget(line);
    auto *meta = new Label(QStringLiteral("Metadata document"));
    meta->setStyleSheet(QStringLiteral("font-weight:bold;"));
    l->addWidget(meta);
    l->addWidget(new Label(QStringLiteral("Titlu document *")));
    m_titlu = growingField(QStringLiteral("generareTitlu"));
    // The template's name is a ready title, so the required field is filled unless the user clears
    // it.
    m_titlu->setPlainText(m_in.tpl.denumire);
    l->addWidget(m_titlu);
    m_titluError = new Label(QStringLiteral("Obligatoriu"));
    m_titluError->setObjectName(QStringLiteral("generareTitluEroare"));
    m_titluError->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::error.name()));
    m_titluError->hide();
    l->addWidget(m_titluError);
    QFrame *info = box(AppTheme::surfaceMuted, QStringLiteral("generareTitluInfo"));
    auto *il = new QHBoxLayout(info);
    il->addWidget(iconLabel(QStringLiteral("info"), AppTheme::grey, 16), 0, Qt::AlignTop);
    auto *it = new Label(QStringLiteral("Titlul e folosit DOAR pentru identificarea documentului în lista ta — NU apare pe "
                                        "hârtie. Alege un titlu diferit care te ajută să-l recunoști ulterior (ex: "
                                        "„Adeverință Popescu Ion cls. a VII-a A\", „Contract muncă Ionescu Maria 2025\")."));
    it->setWordWrap(true);
    AppTheme::setRole(it, "secondaryText");
    il->addWidget(it, 1);
    l->addWidget(info);
    m_data = new DateField(QStringLiteral("Data document"), QStringLiteral("dd.MM.yyyy"));
    m_data->setObjectName(QStringLiteral("generareData"));
    m_data->setRange(QDate(2020, 1, 1), QDate(2100, 1, 1));
    m_data->setDate(azi);
    l->addWidget(m_data);
    l->addWidget(new Label(QStringLiteral("Observații")));
    m_obs = growingField(QStringLiteral("generareObservatii"), 2);
    l->addWidget(m_obs);
    l->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("generareAnuleaza"));
    cancel->setAutoDefault(false);
    AppTheme::setRole(cancel, "secondary");
    auto *ok = new QPushButton(Icons::icon(QStringLiteral("ctrTemplate"), AppTheme::white), QStringLiteral("Generează"));
    ok->setObjectName(QStringLiteral("generareGenereaza"));
    ok->setDefault(true);
    AppTheme::setRole(ok, "primary");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &GenerareDialog::tryAccept);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    outer->addLayout(buttons);
    resize(620, 640);
    // The first field is looked up through the list because m_fields is keyed by name and does not
    // keep the order of deCompletat. A template with nothing to type starts at the title.
    if (!m_fields.isEmpty())
        m_fields.value(fields.first())->setFocus();
    else
        m_titlu->setFocus();
}

// The confirm button leads here and not to accept, so the dialog closes as accepted only after
// both checks. A blank title is refused outright, while empty fields may pass once the user
// agrees.
void GenerareDialog::tryAccept()
{
    // An empty title keeps the dialog, and everything typed, open.
    if (titlu().isEmpty()) {
        m_titluError->show();
        m_titlu->setFocus();
        return;
    }
    // A field left empty drops its text from the document: said first.
    const QStringList goale = campuriGoale(m_in.impartire.deCompletat, tastate());
    if (!goale.isEmpty()
        && !Dialogs::confirm(this, QStringLiteral("Câmpuri necompletate"), intrebareCheiRamase(goale),
                             QStringLiteral("Continuă"), QStringLiteral("Nu")))
        return;
    accept();
}

void GenerareDialog::showClient()
{
    // The note and the card take turns: one asks for a client, the other shows the chosen one. The
    // button's text and icon follow the same flag.
    const bool has = m_client.has_value();
    m_clientNote->setVisible(!has);
    m_clientCard->setVisible(has);
    m_pick->setIcon(Icons::icon(has ? QStringLiteral("ctrSwap") : QStringLiteral("search"), AppTheme::warningDark));
    m_pick->setText(has ? QStringLiteral("Schimbă selecția") : QStringLiteral("Selectează din lista Clienți"));
    if (!has)
        return;
    const Client &c = *m_client;
    m_clientIcon->setPixmap(Icons::pixmap(clientIcon(c), AppTheme::warningDark, 24));
    m_clientName->setText(c.denumire);
    // A person is shown with the CNP, a firm with the CIF. When that number is missing or empty,
    // the line is hidden so that it leaves no gap under the name.
    QString sub;
    if (c.tipPersoana == TipPersoana::pf && c.cnp && !c.cnp->isEmpty())
        sub = QStringLiteral("CNP: ") + *c.cnp;
    else if (c.tipPersoana == TipPersoana::pj && c.cif && !c.cif->isEmpty())
        sub = QStringLiteral("CIF: ") + *c.cif;
    m_clientSub->setText(sub);
    m_clientSub->setVisible(!sub.isEmpty());
}

// Copies the client's data into the fields whose placeholder has the same name, over anything
// typed there. A name without a field gives a null pointer and is passed over, and an empty value
// leaves the field's text alone.
void GenerareDialog::aplicaClient(const Client &c)
{
    m_client = c;
    const QMap<QString, QString> m = mapareClient(c);
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (QPlainTextEdit *e = m_fields.value(it.key()); e && !it.value().isEmpty())
            e->setPlainText(it.value());
    }
    if (m_clientCard)
        showClient();
}

// The texts are returned as typed, with their outer spaces; _foloseste trims them when it builds
// the values for the document.
QMap<QString, QString> GenerareDialog::tastate() const
{
    QMap<QString, QString> out;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        out.insert(it.key(), it.value()->toPlainText());
    return out;
}

// Trimmed, so a title made only of spaces counts as empty in tryAccept.
QString GenerareDialog::titlu() const { return m_titlu->toPlainText().trimmed(); }
QString GenerareDialog::observatiiTastate() const { return m_obs->toPlainText(); }
QDate GenerareDialog::dataDocument() const { return m_data->date(); }

// --- the flow ---

namespace {

// Word is tried first, then LibreOffice, then the default application.
QCoro::Task<bool> openCopy(QString path)
{
    // Each program is tried only after the one before it failed, and the result is that of the
    // last try. Word is passed over when it is not installed. The path is taken by value because
    // it has to last through the waits.
    if (WordEditor::wordInstalled()) {
        auto w = WordEditor::openInWord(path);
        if (co_await std::move(w))
            co_return true;
    }
    auto lo = WordEditor::openInLibreOffice(path);
    if (co_await std::move(lo))
        co_return true;
    auto def = Desktop::openWithDefault(path);
    co_return co_await std::move(def);
}
} // namespace

QCoro::Task<void> _foloseste(QWidget *pageIn, MessageBar *barIn, AppContext &ctx, ContracteAdminService &admin, TemplatePersonal t)
{
    // The page and its message bar can be deleted while this coroutine is suspended, so both are
    // held by guarded pointers. ctx and admin are plain references: they must live until the flow
    // ends.
    QPointer<QWidget> page = pageIn;
    QPointer<MessageBar> bar = barIn;
    // Capturing by reference works across the waits because the locals live in the coroutine's
    // frame. A message is dropped when the page or the bar is gone.
    auto show = [&](MessageBar::Level level, const QString &text, int ms = 4000) {
        if (page && bar)
            bar->show(level, text, ms);
    };
    // Preparation.
    QByteArray bytes;
    QStringList placeholdere;
    try {
        auto dl = TemplateUriService(admin).download(t.id);
        const std::optional<QByteArray> b = co_await std::move(dl);
        if (!page)
            co_return;
        if (!b) {
            show(MessageBar::Level::Error, QStringLiteral("Nu am putut descărca template-ul"));
            co_return;
        }
        bytes = *b;
        // Reading the placeholders is inside the same try, but a DocxError has its own handler
        // ahead of the general one, so a damaged template is not reported as a failed download.
        placeholdere = DocxPlaceholderService::extractPlaceholders(bytes);
    } catch (const DocxError &e) {
        show(MessageBar::Level::Error, QStringLiteral("Eroare la procesare DOCX: ") + e.text());
        co_return;
    } catch (const std::exception &e) {
        show(MessageBar::Level::Error, QStringLiteral("Nu am putut descărca template-ul: ") + errorMessage(e));
        co_return;
    }
    // Stays empty without a session; valoriCunoscute then has only today's date to work from, and
    // the school's data are not filled in.
    std::optional<QMap<QString, QString>> scoala;
    if (const std::optional<UserSession> s = ctx.auth().session()) {
        try {
            auto f = admin.fetchDateUnitatePentruDocumente(s->token, s->cod);
            scoala = co_await std::move(f);
        } catch (const std::exception &) {
            // The subscriber's letterhead stands in; none without a subscriber.
            if (admin.abonat()) {
                // A subscriber whose data cannot be read stops the flow with a message. Without
                // any subscriber the flow goes on, just with no school values.
                const std::optional<Abonat> a = AuthService(admin).abonat();
                if (!a) {
                    show(MessageBar::Level::Error, QStringLiteral("Datele abonatului nu pot fi citite"));
                    co_return;
                }
                scoala = valoriScoalaRezerva(*a);
            }
        }
        if (!page)
            co_return;
    }
    GenerareIntrare in;
    in.tpl = t;
    in.impartire = imparte(placeholdere, valoriCunoscute(Clock::today(), scoala));
    in.cuClient = isContractType(t.tip);
    if (in.cuClient) {
        try {
            auto c = ContracteService(admin).getClienti();
            in.clienti = (co_await std::move(c)).items;
        } catch (const std::exception &) {
            // A failed client list does not end the flow. The dialog opens with no clients, its
            // pick button disabled, and the contract can still be completed by typing.
            in.clienti.clear();
        }
        if (!page)
            co_return;
    }
    // The split is copied first because the next statement moves the whole input into the dialog,
    // and the values are needed again after it has closed.
    const Impartire impartire = in.impartire;
    QPointer<GenerareDialog> d = new GenerareDialog(std::move(in), Clock::today(), page->window());
    // The dialog must survive its own closing, since the typed values are read from it afterwards.
    // deleteLater below releases it once they are copied.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    auto finished = DialogWait::open(d.data());
    co_await std::move(finished);
    // Null when the dialog was destroyed while open, for example together with its parent window.
    // There is nothing left to read then.
    if (!d)
        co_return;
    const bool yes = d->result() == QDialog::Accepted;
    const QMap<QString, QString> tastate = d->tastate();
    const QString titlu = d->titlu();
    const QString obsTastate = d->observatiiTastate();
    const QDate data = d->dataDocument();
    d->deleteLater();
    if (!yes || titlu.isEmpty() || !page)
        co_return;

    // Generation.
    QMap<QString, QString> valori;
    // Both groups end up in one map for the substitution. A typed " 12 " goes in as "12", and a
    // field left blank goes in as an empty text, not as a missing key.
    for (const auto &[k, v] : impartire.automate)
        valori.insert(k, v);
    for (const QString &k : impartire.deCompletat)
        valori.insert(k, tastate.value(k).trimmed());
    // The registration number also becomes the stored document's number, but only when it was one
    // of the fields to type. A template without that placeholder uploads no number.
    const QString nr = impartire.deCompletat.contains(QStringLiteral("nr_inregistrare"))
                           ? tastate.value(QStringLiteral("nr_inregistrare")).trimmed()
                           : QString();
    QByteArray filled;
    try {
        filled = DocxPlaceholderService::substitute(bytes, valori);
    } catch (const std::exception &e) {
        show(MessageBar::Level::Error, QStringLiteral("Eroare substituire: ") + textEroare(e));
        co_return;
    }
    // The stored notes are made from the user's own notes and from what rezumat draws out of the
    // typed fields. They are left unset when the result is empty.
    const QString obs = observatii(obsTastate, rezumat(impartire.deCompletat, tastate));
    const QString fisier = numeFisier(t.denumire);
    DocumenteService::Upload u;
    u.tip = t.tip;
    u.titlu = titlu;
    u.fisierNume = fisier;
    u.fisierBytes = filled;
    if (!nr.isEmpty())
        u.numarDocument = nr;
    // ISO form whatever the dialog displays: 09.03.2025 on screen is sent as 2025-03-09.
    u.dataDocument = data.toString(Qt::ISODate);
    if (!obs.isEmpty())
        u.observatii = obs;
    u.status = QStringLiteral("draft");
    auto up = DocumenteService(admin).upload(u);
    const json::object r = co_await std::move(up);
    if (!page)
        co_return;
    // Only a true success flag counts as stored. Otherwise the server's own message is shown, or a
    // general one when it sent none, and no local copy is written.
    if (!jr::isTrue(r.if_contains("success"))) {
        const QString m = jr::text(r, "message");
        show(MessageBar::Level::Error, m.isEmpty() ? QStringLiteral("Eroare la salvare") : m, 3000);
        co_return;
    }
    // From here on the document is already stored, so a failure to write or open the local copy is
    // only a warning, and its text still says that the document was generated.
    try {
        // The id goes to writeCopy along with the file name. A missing or null id leaves 0, and
        // any value below 1 is replaced by the current time in milliseconds, so the copy still
        // gets a positive number. An id that is present but not a number throws and ends in the
        // warning below.
        qint64 id = 0;
        const json::value *data = r.if_contains("data");
        if (data && data->is_object()) {
            if (const json::value *v = data->get_object().if_contains("id"); v && !v->is_null()) {
                const std::optional<double> n = jr::numberOpt(v);
                if (!n)
                    throw std::runtime_error("id-ul documentului nu este un număr");
                id = qint64(*n);
            }
        }
        if (id < 1)
            id = Clock::now().toMSecsSinceEpoch();
        const QString path = WordEditor::writeCopy(editCopies(), id, fisier, filled);
        auto o = openCopy(path);
        // A false result means that no program opened the copy. It is still reported as a success,
        // with a different text, because the upload is done.
        const bool opened = co_await std::move(o);
        if (opened)
            show(MessageBar::Level::Success,
                 QStringLiteral("Document generat și deschis în Word — îl găsești și în „Documentele mele\""));
        else
            show(MessageBar::Level::Success,
                 QStringLiteral("Document generat în „Documentele mele\" (deschiderea automată în Word a eșuat)"));
    } catch (const std::exception &e) {
        show(MessageBar::Level::Warning, QStringLiteral("Document generat în „Documentele mele\". (Deschidere eșuată: ")
                                             + textEroare(e) + QLatin1Char(')'));
    }
}

} // namespace Contracte
