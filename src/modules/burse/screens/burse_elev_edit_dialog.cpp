/*
 * Builds the form for one holder from a JSON record and hands the edited values to a save function
 * given by the caller. The constructor fills the inputs and ends in refresh(), which alone decides
 * what is enabled, what the save button says and whether the error shows. A click on save runs
 * saveTask(): form() reads the inputs back, Burse::holderProblem() may refuse them, and then the
 * caller's task is awaited. m_saving bars a second save meanwhile. The dialog closes itself on
 * success and stays open with the text on failure.
 */
#include "modules/burse/screens/burse_elev_edit_dialog.h"

#include "modules/burse/screens/burse_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QFrame *divider()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// A box with the bold label and the grey warning after it.
QWidget *verifyLine(QCheckBox *box, const QString &label)
{
    auto *w = new QWidget;
    auto *l = Layouts::hbox(w, {0, 0, 0, 0});
    box->setAccessibleName(label);
    l->addWidget(box);
    QLabel *t = plainLabel(QString());
    t->setTextFormat(Qt::RichText);
    t->setText(QStringLiteral("<b>%1</b><span style=\"color:%2; font-size:9pt\">  — debifează doar pe răspunderea ta "
                              "(ex. CNP din R. Moldova)</span>")
                   .arg(label.toHtmlEscaped(), AppTheme::grey.name()));
    t->setWordWrap(true);
    t->setBuddy(box);
    l->addWidget(t, 1);
    return w;
}

} // namespace

ElevEditDialog::ElevEditDialog(const json::object &elev, const QList<json::object> &banci, OnSave onSave, bool nou, QWidget *parent)
    : QDialog(parent)
    , m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("burseElevEdit"));
    // The flag for a new holder changes the title and nothing else; the fields are filled from the
    // record in both cases.
    const QString title = nou ? QStringLiteral("Adaugă bursier nou") : QStringLiteral("Editează date personale");
    setWindowTitle(title);
    setModal(true);
    const Burse::HolderForm f = Burse::holderFormOf(elev);

    auto *root = Layouts::vbox(this, {18, 18, 18, 14});
    root->addWidget(Dialogs::title(QStringLiteral("person"), AppTheme::primary, title));
    QVBoxLayout *bl = BurseUi::scrollBody(root);
    bl->setSpacing(6);

    // Puts a small grey caption above an input and returns the pair as one widget, so that a row
    // can stretch it as a unit.
    auto labelled = [](QLineEdit *e, const QString &label) {
        auto *w = new QWidget;
        auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 2);
        QLabel *t = plainLabel(label, AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
        t->setBuddy(e);
        l->addWidget(t);
        l->addWidget(e);
        return w;
    };
    m_numele = field(QStringLiteral("eeNumele"), QStringLiteral("Nume"), f.numele);
    m_initiala = field(QStringLiteral("eeInitiala"), QStringLiteral("Inițiala tată"), f.initiala);
    m_pre1 = field(QStringLiteral("eePre1"), QStringLiteral("Prenume 1"), f.prenumele1);
    m_pre2 = field(QStringLiteral("eePre2"), QStringLiteral("Prenume 2"), f.prenumele2);
    m_pre3 = field(QStringLiteral("eePre3"), QStringLiteral("Prenume 3"), f.prenumele3);
    m_cnp = field(QStringLiteral("eeCnp"), QStringLiteral("CNP"), f.cnp, true);
    m_cont = field(QStringLiteral("eeCont"), QStringLiteral("Cont bancar (IBAN, 24 caractere)"), f.contBancar);
    m_titular = field(QStringLiteral("eeTitular"), QStringLiteral("Titular cont (dacă nu e elevul)"), f.titular);
    m_cnpTit = field(QStringLiteral("eeCnpTitular"), QStringLiteral("CNP titular"), f.cnpTitular, true);

    bl->addWidget(labelled(m_numele, QStringLiteral("Nume")));
    auto *r1 = new QHBoxLayout;
    r1->addWidget(labelled(m_initiala, QStringLiteral("Inițiala tată")), 2);
    r1->addWidget(labelled(m_pre1, QStringLiteral("Prenume 1")), 3);
    bl->addLayout(r1);
    auto *r2 = new QHBoxLayout;
    r2->addWidget(labelled(m_pre2, QStringLiteral("Prenume 2")), 1);
    r2->addWidget(labelled(m_pre3, QStringLiteral("Prenume 3")), 1);
    bl->addLayout(r2);
    bl->addWidget(labelled(m_cnp, QStringLiteral("CNP")));
    m_verificaElev = new QCheckBox;
    m_verificaElev->setObjectName(QStringLiteral("eeVerificaElev"));
    // Starts ticked at each opening: the record isn't asked about it, so an earlier untick is not
    // carried over.
    m_verificaElev->setChecked(true);
    bl->addWidget(verifyLine(m_verificaElev, QStringLiteral("Verifică CNP elev")));
    m_faraCnp = new QCheckBox(QStringLiteral("Fără CNP (elev fără cod numeric)"));
    m_faraCnp->setObjectName(QStringLiteral("eeFaraCnp"));
    m_faraCnp->setChecked(f.faraCnp);
    // Connected after setChecked() on purpose: refresh() touches the error label and both buttons,
    // which don't exist yet at this point. The call at the end of the constructor catches up with
    // the initial tick.
    connect(m_faraCnp, &QCheckBox::toggled, this, &ElevEditDialog::refresh);
    bl->addWidget(m_faraCnp);
    bl->addWidget(divider());
    bl->addWidget(labelled(m_cont, QStringLiteral("Cont bancar (IBAN, 24 caractere)")));
    m_banca = new QComboBox;
    m_banca->setObjectName(QStringLiteral("eeBanca"));
    m_banca->setAccessibleName(QStringLiteral("Banca"));
    // This entry has no data, and form() reads missing data as "no bank".
    m_banca->addItem(QStringLiteral("— fără bancă —"));
    for (const json::object &b : banci) {
        const std::optional<qint64> id = Burse::whole(b, "id_banci");
        // A bank without a usable id is left out; as an entry without data it would be read back
        // as no bank.
        if (id)
            m_banca->addItem(jr::text(b, "banca", QStringLiteral("—")), *id);
    }
    if (f.banca) {
        // With banks 1 and 2 offered and a holder at bank 7, findData() gives -1, "Banca #7" is
        // appended with 7 as its data and selected, and form() returns 7 again.
        int at = m_banca->findData(*f.banca);
        if (at < 0) {
            // A bank that is not offered stays the holder's until another is chosen.
            m_banca->addItem(QStringLiteral("Banca #%1").arg(*f.banca), *f.banca);
            at = m_banca->count() - 1;
        }
        m_banca->setCurrentIndex(at);
    }
    // The width follows the 20 characters set below and not the longest bank name, which could
    // otherwise push the form wider than the dialog.
    m_banca->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_banca->setMinimumContentsLength(20);
    {
        auto *w = new QWidget;
        auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 2);
        QLabel *t = plainLabel(QStringLiteral("Banca"), AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
        t->setBuddy(m_banca);
        l->addWidget(t);
        l->addWidget(m_banca);
        bl->addWidget(w);
    }
    bl->addWidget(divider());
    bl->addWidget(labelled(m_titular, QStringLiteral("Titular cont (dacă nu e elevul)")));
    bl->addWidget(labelled(m_cnpTit, QStringLiteral("CNP titular")));
    m_verificaTitular = new QCheckBox;
    m_verificaTitular->setObjectName(QStringLiteral("eeVerificaTitular"));
    m_verificaTitular->setChecked(true);
    bl->addWidget(verifyLine(m_verificaTitular, QStringLiteral("Verifică CNP titular")));
    m_eroare = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {error}; font-weight: bold;")), QStringLiteral("eeEroare"));
    m_eroare->setWordWrap(true);
    m_eroare->hide();
    bl->addWidget(m_eroare);
    bl->addStretch();

    const BurseUi::DialogButtons b = BurseUi::dialogButtons(this, root, QStringLiteral("Anulează"),
                                                            QStringLiteral("eeAnuleaza"), QStringLiteral("save"),
                                                            QStringLiteral("Salvează"), QStringLiteral("eeSalveaza"));
    m_anuleaza = b.cancel;
    m_salveaza = b.ok;
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _save(); });
    setMinimumWidth(480);
    resize(520, 640);
    refresh();
}

QLineEdit *ElevEditDialog::field(const QString &name, const QString &label, const QString &value, bool digits)
{
    auto *e = new QLineEdit(value);
    e->setObjectName(name);
    e->setAccessibleName(label);
    // Just a hint for on-screen keyboards: letters can still be typed or pasted, so form() may
    // return a CNP that isn't all digits.
    if (digits)
        e->setInputMethodHints(Qt::ImhDigitsOnly);
    return e;
}

// Takes the texts as typed, without trimming. A disabled check box still reports its tick, so
// verificaCnpElev can be true together with faraCnp.
Burse::HolderForm ElevEditDialog::form() const
{
    Burse::HolderForm f;
    f.numele = m_numele->text();
    f.initiala = m_initiala->text();
    f.prenumele1 = m_pre1->text();
    f.prenumele2 = m_pre2->text();
    f.prenumele3 = m_pre3->text();
    f.cnp = m_cnp->text();
    f.contBancar = m_cont->text();
    f.cnpTitular = m_cnpTit->text();
    f.titular = m_titular->text();
    const QVariant b = m_banca->currentData();
    f.banca = b.isValid() ? std::optional<qint64>(b.toLongLong()) : std::nullopt;
    f.faraCnp = m_faraCnp->isChecked();
    f.verificaCnpElev = m_verificaElev->isChecked();
    f.verificaCnpTitular = m_verificaTitular->isChecked();
    return f;
}

QString ElevEditDialog::eroare() const
{
    return m_eroare->isVisible() || !m_eroare->text().isEmpty() ? m_eroare->text() : QString();
}

void ElevEditDialog::refresh()
{
    // Without a CNP there is nothing to verify; the box is disabled but keeps its tick for when
    // the mark is taken off.
    m_verificaElev->setEnabled(!m_faraCnp->isChecked());
    m_anuleaza->setEnabled(!m_saving);
    m_salveaza->setEnabled(!m_saving);
    m_salveaza->setText(m_saving ? QStringLiteral("Se salvează…") : QStringLiteral("Salvează"));
    m_eroare->setVisible(!m_eroare->text().isEmpty());
}

// The task starts running at once and goes on after _save() drops it, so nobody waits for its end.
QCoro::Task<void> ElevEditDialog::saveTask()
{
    if (m_saving)
        co_return;
    // Read once, so the values checked are the values saved, whatever is typed while the answer is
    // under way.
    const Burse::HolderForm f = form();
    if (const std::optional<QString> p = Burse::holderProblem(f)) {
        m_eroare->setText(*p);
        refresh();
        co_return;
    }
    m_saving = true;
    m_eroare->clear();
    refresh();
    // The dialog may be closed and deleted during the wait; after it no member may be touched
    // until this pointer is found to be still set.
    QPointer<ElevEditDialog> self(this);
    auto save = m_onSave(Burse::holderValues(f));
    const std::optional<QString> answer = co_await std::move(save);
    if (!self)
        co_return;
    // m_saving stays true on success, so a late call of _save() on the closing dialog does
    // nothing.
    if (!answer) {
        accept();
        co_return;
    }
    m_saving = false;
    m_eroare->setText(*answer);
    refresh();
}
