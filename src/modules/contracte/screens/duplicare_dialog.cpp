/*
 * Builds the dialog in which a contract's copy gets its number, title and dates, with the dialog's
 * opening and closing pieces as free functions. deschide asks Duplicare::propune for proposed
 * values, the constructor fills the fields from them, and alegere reads the fields back once the
 * dialog is accepted. The accepted handler then passes that choice, with the source contract, to
 * the list's _duplica. cadruDuplicare has to run first and butoaneDuplicare last, since both
 * append to the same column.
 */
#include "modules/contracte/screens/duplicare_dialog.h"

#include "core/clock.h"
#include "modules/contracte/contracte_lista.h"
#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");

DateField *dateRow(const QString &caption, const QString &name, const QDate &d)
{
    auto *f = new DateField(caption, kFormat);
    f->setObjectName(name);
    f->setRange(QDate(2020, 1, 1), QDate(2040, 1, 1));
    f->setDate(d);
    return f;
}
} // namespace

QVBoxLayout *cadruDuplicare(QDialog *dialog, const QString &titlu, const QString &titleName, const QString &eticheta, QLineEdit *numar)
{
    dialog->setWindowTitle(titlu);
    Dialogs::style(dialog, 400);
    dialog->setFixedWidth(400);
    auto *l = Layouts::vbox(dialog, 10);
    QWidget *title = Dialogs::title(QStringLiteral("ctrCopy"), AppTheme::primary, titlu);
    if (!titleName.isEmpty())
        title->setObjectName(titleName);
    l->addWidget(title);
    auto *caption = new Label(eticheta);
    AppTheme::setRole(caption, "fieldLabel");
    l->addWidget(caption);
    numar->setObjectName(QStringLiteral("duplicareNumar"));
    caption->setBuddy(numar);
    l->addWidget(numar);
    return l;
}

void butoaneDuplicare(QDialog *dialog, QVBoxLayout *column, QLineEdit *numar)
{
    auto *box = new QDialogButtonBox;
    QPushButton *cancel = box->addButton(QStringLiteral("Anulează"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("duplicareAnuleaza"));
    QPushButton *ok = box->addButton(QStringLiteral("Duplică"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("duplicareConfirma"));
    ok->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    column->addWidget(box);
    // The selected text is replaced by the first key typed, so the proposed number can be kept
    // with Enter or overwritten at once.
    numar->setFocus();
    numar->selectAll();
}

DuplicareDialog::DuplicareDialog(const Duplicare::Propunere &p, QWidget *parent)
    : QDialog(parent)
    , m_numar(new QLineEdit(p.numar))
    , m_titlu(new QLineEdit(p.titluContract))
{
    setObjectName(QStringLiteral("duplicareDialog"));
    QVBoxLayout *l = cadruDuplicare(this, p.titlu, QStringLiteral("duplicareTitlu"), QStringLiteral("Număr contract *"), m_numar);
    auto *titluCaption = new Label(QStringLiteral("Titlu"));
    AppTheme::setRole(titluCaption, "fieldLabel");
    l->addWidget(titluCaption);
    m_titlu->setObjectName(QStringLiteral("duplicareTitluContract"));
    titluCaption->setBuddy(m_titlu);
    l->addWidget(m_titlu);
    m_inregistrare = dateRow(QStringLiteral("Data înregistrare"), QStringLiteral("duplicareInregistrare"), p.inregistrare);
    m_inceput = dateRow(QStringLiteral("Data început"), QStringLiteral("duplicareInceput"), p.inceput);
    l->addWidget(m_inregistrare);
    l->addWidget(m_inceput);
    // The end row exists only when the proposal has an end date. Otherwise m_sfarsit stays null
    // and alegere leaves the end unset, so an open-ended proposal gives an open-ended choice.
    if (p.sfarsit) {
        m_sfarsit = dateRow(QStringLiteral("Data sfârșit"), QStringLiteral("duplicareSfarsit"), *p.sfarsit);
        l->addWidget(m_sfarsit);
    }
    butoaneDuplicare(this, l, m_numar);
}

Duplicare::Alegere DuplicareDialog::alegere() const
{
    Duplicare::Alegere a;
    a.numar = m_numar->text();
    a.titlu = m_titlu->text();
    a.inregistrare = m_inregistrare->date();
    a.inceput = m_inceput->date();
    if (m_sfarsit)
        a.sfarsit = m_sfarsit->date();
    return a;
}

DuplicareDialog *DuplicareDialog::deschide(QWidget *parent, ContracteLista &lista, const Contract &sursa)
{
    const std::optional<Duplicare::Propunere> p = Duplicare::propune(sursa, Clock::now(), lista.numere());
    if (!p) {
        lista.anunta(ContracteLista::Nivel::avertisment,
                     QStringLiteral("Contractul „%1” nu poate fi duplicat: data de început sau de sfârșit nu este o dată validă.")
                         .arg(sursa.numarContract));
        return nullptr;
    }
    auto *d = new DuplicareDialog(*p, parent);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is not modal to this call and may outlast the list's state, so the handler holds
    // a guarded pointer and does nothing once the list is gone. The source is captured by value,
    // since the caller's reference may end before the dialog does.
    QPointer<ContracteLista> state(&lista);
    connect(d, &QDialog::accepted, d, [state, d, sursa] {
        if (!state)
            return;
        // The delete on close is deferred, so the fields can still be read here. The task is not
        // awaited: a QCoro task starts at once and runs on after its handle is dropped.
        auto t = state->_duplica(sursa, d->alegere());
        Q_UNUSED(t);
    });
    d->open();
    return d;
}

} // namespace Contracte
