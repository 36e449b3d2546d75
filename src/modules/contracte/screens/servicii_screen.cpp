/*
 * Lists services as cards and edits one at a time in a dialog. ServiciiScreen starts loading while
 * it is being built, and its show method picks the stack page that fits the state: loading, empty
 * or cards. The add button and the pen on a card both open a ServiciuDialog, whose salveaza checks
 * the input, builds a Serviciu and sends it as a new or changed record. The screen then gets its
 * cards from another load, not from the values typed in the dialog.
 */
#include "modules/contracte/screens/servicii_screen.h"

#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/contracte_texte.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

// The bullet stays when the price is missing: unit "buc" without a price gives "buc • ", while a
// price adds the number, a space and the currency.
QString linieServiciu(const Serviciu &s)
{
    QString line = s.unitateMasura.value_or(QString()) + QStringLiteral(" • ");
    if (s.pretUnitar)
        line += zecimalText(*s.pretUnitar) + u' ' + s.moneda;
    return line;
}

ServiciuDialog::ServiciuDialog(ContracteAdminService &admin, std::optional<Serviciu> s, QWidget *parent)
    : QDialog(parent)
    , m_admin(admin)
    , m_serviciu(std::move(s))
    , m_bar(new MessageBar)
    , m_denumire(new QLineEdit)
    , m_descriere(new GrowingTextEdit(nullptr, 2))
    , m_um(new QLineEdit)
    , m_pret(new QLineEdit)
    , m_denumireEroare(fieldError())
    , m_pretEroare(fieldError())
{
    setObjectName(QStringLiteral("serviciuDialog"));
    const QString title = m_serviciu ? QStringLiteral("Editează serviciu") : QStringLiteral("Serviciu nou");
    setWindowTitle(title);
    Dialogs::style(this, 440);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Dialogs::title(QStringLiteral("ctWrench"), AppTheme::primary, title));
    l->addWidget(m_bar);
    // A new service is filled in from a default-built Serviciu, so that adding and editing share
    // the lines below.
    const Serviciu v = m_serviciu.value_or(Serviciu{});
    m_denumire->setObjectName(QStringLiteral("serviciuDenumire"));
    m_denumire->setText(v.denumire);
    m_descriere->setObjectName(QStringLiteral("serviciuDescriere"));
    m_descriere->setPlainText(v.descriere.value_or(QString()));
    m_um->setObjectName(QStringLiteral("serviciuUm"));
    m_um->setText(v.unitateMasura.value_or(QString()));
    m_pret->setObjectName(QStringLiteral("serviciuPret"));
    m_pret->setText(v.pretUnitar ? zecimalText(*v.pretUnitar) : QString());
    m_pret->setPlaceholderText(QStringLiteral("ex: 150.50"));
    m_denumireEroare->setObjectName(QStringLiteral("serviciuDenumireEroare"));
    m_pretEroare->setObjectName(QStringLiteral("serviciuPretEroare"));
    auto *column = new QWidget;
    column->setFixedWidth(400);
    auto *cl = Layouts::vbox(column, {0, 0, 0, 0});
    cl->addWidget(captioned(QStringLiteral("Denumire *"), m_denumire, m_denumireEroare));
    cl->addWidget(captioned(QStringLiteral("Descriere"), m_descriere));
    auto *row = new QHBoxLayout;
    // Top alignment keeps the two fields level when the error line appears under the price alone.
    row->addWidget(captioned(QStringLiteral("UM (oră, lună, buc)"), m_um), 1, Qt::AlignTop);
    // The currency is shown in the caption but can't be edited here. "RON" gives "Preț unitar
    // (RON)"; an empty currency drops the brackets.
    row->addWidget(captioned(QStringLiteral("Preț unitar") + (v.moneda.isEmpty() ? QString() : QStringLiteral(" (") + v.moneda + u')'),
                             m_pret, m_pretEroare),
                   1, Qt::AlignTop);
    cl->addLayout(row);
    l->addWidget(column);
    // textEdited fires for the user's typing and not for setText. The message goes away at the
    // first change, and the next save checks the field again.
    connect(m_denumire, &QLineEdit::textEdited, m_denumireEroare, &QLabel::hide);
    connect(m_pret, &QLineEdit::textEdited, m_pretEroare, &QLabel::hide);
    // saveButtons also receives the addresses of m_cancel and m_save, which salveaza later passes
    // to dialogWrite.
    l->addWidget(saveButtons(this, QStringLiteral("serviciu"), &m_cancel, &m_save, [this] {
        auto t = salveaza();
        Q_UNUSED(t);
    }));
    m_denumire->setFocus();
}

QCoro::Task<void> ServiciuDialog::salveaza()
{
    if (m_saving)
        co_return;
    Serviciu s;
    // The record is built afresh and not copied from m_serviciu, so whatever the form doesn't show
    // must be carried over here, as the id and currency are. Otherwise an update would send the
    // default value.
    if (m_serviciu) {
        s.id = m_serviciu->id;
        // The service keeps its currency; a new one is in lei.
        s.moneda = m_serviciu->moneda;
    }
    s.denumire = m_denumire->text().trimmed();
    // Description and unit are set even when blank: they go out as empty strings, not as absent
    // values.
    s.descriere = m_descriere->toPlainText().trimmed();
    s.unitateMasura = m_um->text().trimmed();
    // Collects the result of both checks instead of leaving at the first, so that the user sees
    // both errors at once.
    bool bad = false;
    if (s.denumire.isEmpty()) {
        m_denumireEroare->setText(QStringLiteral("Obligatoriu"));
        m_denumireEroare->show();
        bad = true;
    }
    // The price is optional: a blank field leaves pretUnitar unset and passes, while text that
    // can't be read as a number stops the save.
    if (!m_pret->text().trimmed().isEmpty()) {
        s.pretUnitar = citesteZecimal(m_pret->text());
        if (!s.pretUnitar) {
            m_pretEroare->setText(QStringLiteral("Preț invalid (ex: 150.50)"));
            m_pretEroare->show();
            bad = true;
        }
    }
    if (bad)
        co_return;
    ContracteAdminService *admin = &m_admin;
    const bool nou = !m_serviciu;
    // The lambda works on its own copy of the record and a pointer to the service, and reads no
    // member of the dialog when it runs.
    auto write = dialogWrite(this, m_saving, m_bar, m_save, m_cancel, [admin, s, nou] {
        const ContracteService svc(*admin);
        return nou ? svc.addServiciu(s) : svc.updateServiciu(s);
    });
    co_await std::move(write);
}

ServiciiScreen::ServiciiScreen(ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_admin(admin)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("serviciiScreen"));
    auto *l = Layouts::vbox(this, {16, 12, 16, 12});
    m_bar->setObjectName(QStringLiteral("serviciiMesaj"));
    l->addWidget(m_bar);
    const CardPages pages = cardPages(QStringLiteral("serviciiGol"), QStringLiteral("Niciun serviciu"));
    m_stack = pages.stack;
    m_cards = pages.cards;
    l->addWidget(m_stack, 1);
    m_add = floatingAdd(this, QStringLiteral("serviciiAdauga"), QStringLiteral("Serviciu nou"));
    connect(m_add, &QPushButton::clicked, this, [this] { _formular(); });
    // Must come last: _incarca calls show before its first wait, and show already needs m_stack.
    auto t = _incarca();
    Q_UNUSED(t);
}

void ServiciiScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The add button lies over the list and was not put into the layout, so it has to be placed
    // again whenever the size changes.
    placeFloating(this, m_add);
}

// Brings the page in line with m_loading and m_servicii. Despite the name it shares with
// QWidget::show, it doesn't make the widget visible.
void ServiciiScreen::show()
{
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // Clearing comes before the test for an empty list, so that no old cards remain when the last
    // service is gone.
    clearCards(m_cards);
    if (m_servicii.isEmpty()) {
        m_stack->setCurrentIndex(1);
        return;
    }
    for (const Serviciu &s : m_servicii) {
        QHBoxLayout *row = nullptr;
        QFrame *card = cardFrame(QStringLiteral("serviciuCard"), &row);
        auto *badge = new Label;
        badge->setFixedSize(40, 40);
        badge->setAlignment(Qt::AlignCenter);
        badge->setPixmap(Icons::pixmap(QStringLiteral("ctWrench"), AppTheme::primary, 22));
        // The radius is half of the 40 pixel side, which makes the badge a circle.
        badge->setStyleSheet(AppTheme::css(QStringLiteral("QLabel { background: {primaryTint}; border-radius: 20px; }")));
        row->addWidget(badge);
        auto *texts = Layouts::vbox(nullptr, 2);
        QLabel *title = plainLabel(s.denumire);
        AppTheme::setRole(title, "itemTitle");
        QLabel *line = plainLabel(linieServiciu(s));
        line->setObjectName(QStringLiteral("serviciuLinie"));
        AppTheme::setRole(line, "secondaryText");
        texts->addWidget(title);
        texts->addWidget(line);
        row->addLayout(texts, 1);
        QToolButton *edit = cardButton(QStringLiteral("serviciuEditeaza"), QStringLiteral("ctrPen"), AppTheme::primary,
                                       QStringLiteral("Editează serviciu"));
        // Captures a copy of the service, because a reload refills m_servicii and a reference into
        // it would not survive that.
        connect(edit, &QToolButton::clicked, this, [this, s] { _formular(s); });
        row->addWidget(edit);
        m_cards->addWidget(card);
    }
    m_stack->setCurrentIndex(2);
}

QCoro::Task<void> ServiciiScreen::_incarca()
{
    m_loading = true;
    show();
    ContracteAdminService *admin = &m_admin;
    auto guarded = LatestRequest::guard(
        this, &m_loads, [admin] { return ContracteService(*admin).getServicii(); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(guarded);
    // An empty result leaves m_loading set and the cards untouched; ending the loading state is
    // left to a load that does bring a result.
    if (!r)
        co_return;
    // Flag and list both have to be up to date before show, which would otherwise pick the loading
    // page again or draw the old services.
    m_loading = false;
    listingTaken(m_bar, *r, m_servicii);
    show();
}

// Without a service the dialog opens for a new one, which is how the add button calls it; a card
// passes its own copy.
void ServiciiScreen::_formular(std::optional<Serviciu> s)
{
    openThenReload(new ServiciuDialog(m_admin, std::move(s), this), this, [this] {
        auto t = _incarca();
        Q_UNUSED(t);
    });
}

} // namespace Contracte
