/*
 * Asks where a received questionnaire should go and emits importRequested() once the answer is
 * complete. The choices are held in m_disc and m_cap, both unset until something is picked, and
 * refresh() derives from them and m_loading which fields are visible. Picking an existing
 * discipline fetches its chapters through loadCap(); picking a new one shows two name fields
 * instead. importa() stores the destination before it emits, so a listener can read it from
 * destinatie().
 */
#include "modules/teste/screens/teste_import_dialog.h"

#include "core/session/app_context.h"
#include "modules/teste/screens/teste_common.h"
#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel *fieldLabel(const QString &text)
{
    auto *l = new Label(text);
    AppTheme::setRole(l, "fieldLabel");
    return l;
}

QLineEdit *field(const QString &name, const QString &text)
{
    auto *f = new QLineEdit(text);
    f->setObjectName(name);
    return f;
}
} // namespace

// The widgets are created without a parent and get one when they are laid out. The sender's
// chapter name is proposed in two separate fields, one for a new discipline and one for a new
// chapter in an existing one; what is typed in one does not reach the other.
TesteImportDialog::TesteImportDialog(AppContext &ctx, const json::object &pachet, QList<json::object> discipline, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_discipline(std::move(discipline))
    , m_titlu(field(QStringLiteral("titluField"), TesteBiblioteca::titluPropus(pachet)))
    , m_discCombo(new QComboBox)
    , m_nouBox(new QWidget)
    , m_discNoua(field(QStringLiteral("disciplinaNouaField"), jr::text(pachet, "disciplina_sursa")))
    , m_capNouPentruDisc(field(QStringLiteral("capitolNouField"), jr::text(pachet, "capitol_sursa")))
    , m_existBox(new QWidget)
    , m_progress(new QProgressBar)
    , m_capCombo(new QComboBox)
    , m_capNouBox(new QWidget)
    , m_capNoua(field(QStringLiteral("capitolNouaField"), jr::text(pachet, "capitol_sursa")))
    , m_importa(new QPushButton(QStringLiteral("Importă")))
{
    setObjectName(QStringLiteral("importDialog"));
    setWindowTitle(QStringLiteral("Importă chestionar (cadou)"));
    Dialogs::style(this, 480);
    auto *l = Layouts::vbox(this, {24, 20, 24, 16}, 10);
    l->addWidget(Dialogs::title(QStringLiteral("gift"), AppTheme::purple, QStringLiteral("Importă chestionar (cadou)")));
    l->addWidget(plainLabel(TesteBiblioteca::dinText(pachet), AppTheme::css(QStringLiteral("color: {textSecondary};")),
                            QStringLiteral("dinLabel")));
    l->addWidget(fieldLabel(QStringLiteral("Titlu")));
    l->addWidget(m_titlu);
    l->addWidget(plainLabel(QStringLiteral("Unde îl pui în biblioteca ta:"),
                            AppTheme::css(QStringLiteral("font-weight: 700; color: {text};"))));
    l->addWidget(fieldLabel(QStringLiteral("Disciplina")));
    m_discCombo->setObjectName(QStringLiteral("disciplinaCombo"));
    m_discCombo->setPlaceholderText(QStringLiteral("Alege disciplina"));
    // The entry for a new discipline carries the marker TesteBiblioteca::nou where the others
    // carry their id, so one lookup by value serves both kinds.
    m_discCombo->addItem(QStringLiteral("➕ Disciplină nouă"), QVariant::fromValue(TesteBiblioteca::nou));
    for (const json::object &d : std::as_const(m_discipline))
        m_discCombo->addItem(Teste::denumireOf(d), QVariant::fromValue(Teste::idOf(d)));
    // No entry is current, which matches the unset m_disc and lets the placeholder text show.
    m_discCombo->setCurrentIndex(-1);
    l->addWidget(m_discCombo);
    // activated comes only from the user's choice, not from setCurrentIndex(), so
    // selectDisciplina() can set the index without calling itself again.
    connect(m_discCombo, &QComboBox::activated, this,
            [this](int i) { selectDisciplina(m_discCombo->itemData(i).toLongLong()); });

    m_nouBox->setObjectName(QStringLiteral("nouBox"));
    auto *nl = Layouts::vbox(m_nouBox, {0, 0, 0, 0});
    nl->addWidget(fieldLabel(QStringLiteral("Denumire disciplină nouă")));
    nl->addWidget(m_discNoua);
    nl->addWidget(fieldLabel(QStringLiteral("Capitol nou")));
    nl->addWidget(m_capNouPentruDisc);
    l->addWidget(m_nouBox);

    m_existBox->setObjectName(QStringLiteral("existBox"));
    auto *el = Layouts::vbox(m_existBox, {0, 0, 0, 0});
    m_progress->setObjectName(QStringLiteral("capitoleProgress"));
    // An empty range makes the bar a moving busy sign, as the length of the fetch is not known.
    m_progress->setRange(0, 0);
    m_progress->setFixedHeight(4);
    m_progress->setTextVisible(false);
    el->addWidget(m_progress);
    m_capLabel = fieldLabel(QStringLiteral("Capitol"));
    el->addWidget(m_capLabel);
    m_capCombo->setObjectName(QStringLiteral("capitolCombo"));
    m_capCombo->setPlaceholderText(QStringLiteral("Alege capitolul"));
    el->addWidget(m_capCombo);
    connect(m_capCombo, &QComboBox::activated, this,
            [this](int i) { selectCapitol(m_capCombo->itemData(i).toLongLong()); });
    m_capNouBox->setObjectName(QStringLiteral("capNouBox"));
    auto *cl = Layouts::vbox(m_capNouBox, {0, 0, 0, 0});
    cl->addWidget(fieldLabel(QStringLiteral("Denumire capitol nou")));
    cl->addWidget(m_capNoua);
    el->addWidget(m_capNouBox);
    l->addWidget(m_existBox);

    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(QStringLiteral("Anulează"));
    no->setObjectName(QStringLiteral("dialogCancel"));
    AppTheme::setRole(no, "text");
    m_importa->setObjectName(QStringLiteral("dialogOk"));
    m_importa->setDefault(true);
    row->addWidget(no);
    row->addWidget(m_importa);
    l->addStretch();
    l->addLayout(row);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    // Connected to importa() and not to accept(), so pressing the button does not close the dialog
    // by itself.
    connect(m_importa, &QPushButton::clicked, this, &TesteImportDialog::importa);
    refresh();
}

// Must follow each change of m_disc, m_cap or m_loading. For discipline 7 it shows the progress
// bar while the chapters load, then the chapter list, and the name field below it only once
// "Capitol nou" is picked. With nothing picked both boxes are hidden.
void TesteImportDialog::refresh()
{
    const bool nou = m_disc && *m_disc == TesteBiblioteca::nou;
    const bool exist = m_disc && *m_disc >= 1;
    m_nouBox->setVisible(nou);
    m_existBox->setVisible(exist);
    m_progress->setVisible(exist && m_loading);
    m_capCombo->setVisible(exist && !m_loading);
    m_capLabel->setVisible(exist && !m_loading);
    m_capNouBox->setVisible(exist && !m_loading && m_cap && *m_cap == TesteBiblioteca::nou);
    adjustSize();
}

// A value that is not in the list is ignored before any state changes.
void TesteImportDialog::selectDisciplina(qint64 value)
{
    const int i = m_discCombo->findData(QVariant::fromValue(value));
    if (i < 0)
        return;
    m_discCombo->setCurrentIndex(i);
    m_disc = value;
    // The chapter choice belonged to the previous discipline. A fetch still running for it is made
    // out of date, or its late answer would fill the list with the wrong chapters; m_loading is
    // reset here because that fetch returns without doing so.
    m_cap.reset();
    m_capitole.clear();
    m_capCombo->clear();
    m_loads.invalidate();
    m_loading = false;
    if (value >= 1)
        loadCap(value);
    refresh();
}

// Works only on what the chapter list holds at the moment. While chapters load, or for a new
// discipline, the list is empty and every value is ignored.
void TesteImportDialog::selectCapitol(qint64 value)
{
    const int i = m_capCombo->findData(QVariant::fromValue(value));
    if (i < 0)
        return;
    m_capCombo->setCurrentIndex(i);
    m_cap = value;
    refresh();
}

QCoro::Task<void> TesteImportDialog::loadCap(qint64 disciplinaId)
{
    m_loading = true;
    refresh();
    auto request = LatestRequest::guard(this, &m_loads, Teste::chestionare(m_ctx), [disciplinaId](const ChestionareApiService &s) {
        return s.getCapitole(disciplinaId);
    });
    const auto r = co_await std::move(request);
    // No result means the answer is no longer wanted or the dialog is gone, so nothing may be
    // touched, m_loading included: it may already belong to the next fetch.
    if (!r)
        co_return;
    // A failed fetch counts as no chapters, which leaves "Capitol nou" as the one entry to choose.
    m_capitole = r->ok() ? jr::objects(*r->value) : QList<json::object>();
    m_capCombo->clear();
    m_capCombo->addItem(QStringLiteral("➕ Capitol nou"), QVariant::fromValue(TesteBiblioteca::nou));
    for (const json::object &c : std::as_const(m_capitole))
        m_capCombo->addItem(Teste::denumireOf(c), QVariant::fromValue(Teste::idOf(c)));
    m_capCombo->setCurrentIndex(-1);
    m_loading = false;
    refresh();
}

// For a new discipline the chapter can only be new too, so m_cap is passed as unset and the name
// comes from that box's own field. Otherwise m_cap decides and m_capNoua supplies the name. An
// incomplete form gives no destination and nothing happens.
void TesteImportDialog::importa()
{
    const bool nou = m_disc && *m_disc == TesteBiblioteca::nou;
    const QString capNoua = nou ? m_capNouPentruDisc->text() : m_capNoua->text();
    const std::optional<TesteBiblioteca::Destinatie> d =
        TesteBiblioteca::destinatie(m_disc, m_discNoua->text(), nou ? std::nullopt : m_cap, capNoua, m_titlu->text());
    if (!d)
        return;
    m_destinatie = d;
    Q_EMIT importRequested();
}
