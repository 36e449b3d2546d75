/*
 * Lets the user find a holder by CNP and award a scholarship for one month of one year. The search
 * fills m_gasit, which the award requires; adding a new holder ends by running the search again,
 * so both ways lead through the same state. Each request sets m_busy and calls refresh(), which
 * derives the enabled buttons and the visible messages from the members. Failures become text in
 * the dialog's error label.
 */
#include "modules/burse/screens/burse_acorda_dialog.h"

#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/burse/burse_api.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_elev_edit_dialog.h"
#include "modules/burse/screens/burse_widgets.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString stripped(std::exception_ptr e) { return LatestRequest::failureText(e, LatestRequest::Texts::Stripped); }

// Turns the outcome into a value: none means the holder was added, a text is the reason it was
// not. The try block covers the await as well, because a request's failure surfaces there, and no
// exception reaches the dialog that calls this.
QCoro::Task<std::optional<QString>> addBursier(ApiService *api, json::object values)
{
    try {
        auto t = Burse::Api(*api).post(QStringLiteral("bursier_add"), std::move(values));
        co_await std::move(t);
    } catch (...) {
        co_return stripped(std::current_exception());
    }
    co_return std::nullopt;
}

// Returns the wrapper to be placed in a layout, while the caller keeps its own pointer to the
// field. The label's text also becomes the field's accessible name, so a screen reader announces
// it.
QWidget *labelled(QWidget *field, const QString &label)
{
    auto *w = new QWidget;
    auto *l = Layouts::vbox(w, {0, 0, 0, 0}, 2);
    QLabel *t = plainLabel(label, AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
    t->setBuddy(field);
    l->addWidget(t);
    l->addWidget(field);
    field->setAccessibleName(label);
    return w;
}

} // namespace

// The context is kept by reference and must outlive the dialog. The banks are copied for the later
// holder dialog, while the scholarship types are needed only here, to fill the combo.
AcordaDialog::AcordaDialog(AppContext &ctx, qint64 idAnul, int luna, const QList<json::object> &tipBurse,
                           const QList<json::object> &banci, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
    , m_idAnul(idAnul)
    , m_luna(luna)
    , m_banci(banci)
{
    setObjectName(QStringLiteral("burseAcorda"));
    const QString title = QStringLiteral("Acordă bursă — %1 %2").arg(Burse::numeLuna(luna)).arg(idAnul);
    setWindowTitle(title);
    setModal(true);
    auto *root = Layouts::vbox(this, {18, 18, 18, 14});
    root->addWidget(Dialogs::title(QStringLiteral("award"), AppTheme::primary, title));
    QVBoxLayout *bl = BurseUi::scrollBody(root);
    bl->setSpacing(8);

    auto *searchRow = new QHBoxLayout;
    m_cnp = new QLineEdit;
    m_cnp->setObjectName(QStringLiteral("acordaCnp"));
    m_cnp->setInputMethodHints(Qt::ImhDigitsOnly);
    searchRow->addWidget(labelled(m_cnp, QStringLiteral("CNP elev")), 1);
    m_cauta = new QPushButton(QStringLiteral("Caută"));
    m_cauta->setObjectName(QStringLiteral("acordaCauta"));
    // Return typed in a field must not press this button, which an auto-default button in a dialog
    // could allow.
    m_cauta->setAutoDefault(false);
    connect(m_cauta, &QPushButton::clicked, this, [this] { _cauta(); });
    searchRow->addWidget(m_cauta, 0, Qt::AlignBottom);
    bl->addLayout(searchRow);
    m_gasitLabel = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {success}; font-weight: bold;")),
                              QStringLiteral("acordaGasit"));
    bl->addWidget(m_gasitLabel);
    m_nou = new QPushButton(Icons::icon(QStringLiteral("person"), AppTheme::primary, 18), QStringLiteral("Adaugă bursier nou"));
    m_nou->setObjectName(QStringLiteral("acordaNou"));
    AppTheme::setRole(m_nou, "secondary");
    m_nou->setAutoDefault(false);
    connect(m_nou, &QPushButton::clicked, this, [this] { _adaugaNou(); });
    bl->addWidget(m_nou, 0, Qt::AlignLeft);
    auto *sep = new QFrame;
    sep->setFrameShape(QFrame::HLine);
    sep->setFrameShadow(QFrame::Sunken);
    bl->addWidget(sep);
    m_tip = new QComboBox;
    m_tip->setObjectName(QStringLiteral("acordaTip"));
    m_tip->setPlaceholderText(QStringLiteral("Alege tipul"));
    for (const json::object &t : tipBurse) {
        // The id travels as the item's data and is what acordaTask() sends, so a type without a
        // whole-number id is left out of the list.
        const std::optional<qint64> id = Burse::whole(t, "id_tip_burse");
        if (id)
            m_tip->addItem(jr::text(t, "denumire", QStringLiteral("—")), *id);
    }
    // Nothing is chosen in advance: acordaTask() takes index -1 as "no type" and asks for one, so
    // a type is never awarded by default.
    m_tip->setCurrentIndex(-1);
    // The width follows a fixed 24 characters instead of the longest name, so a long type name
    // does not widen the dialog.
    m_tip->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_tip->setMinimumContentsLength(24);
    bl->addWidget(labelled(m_tip, QStringLiteral("Tip bursă")));
    auto *row = new QHBoxLayout;
    m_clasa = new QLineEdit;
    m_clasa->setObjectName(QStringLiteral("acordaClasa"));
    m_litera = new QLineEdit;
    m_litera->setObjectName(QStringLiteral("acordaLitera"));
    row->addWidget(labelled(m_clasa, QStringLiteral("Clasă (0=preg.)")), 1);
    row->addWidget(labelled(m_litera, QStringLiteral("Litera")), 1);
    bl->addLayout(row);
    m_zile = new QLineEdit;
    m_zile->setObjectName(QStringLiteral("acordaZile"));
    bl->addWidget(labelled(m_zile, QStringLiteral("Nr. zile (gol = zile lucrătoare luna)")));
    m_eroare = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {error}; font-weight: 600;")),
                          QStringLiteral("acordaEroare"));
    m_eroare->setWordWrap(true);
    bl->addWidget(m_eroare);
    bl->addStretch();

    const BurseUi::DialogButtons b = BurseUi::dialogButtons(this, root, QStringLiteral("Închide"),
                                                            QStringLiteral("acordaInchide"), QStringLiteral("check"),
                                                            QStringLiteral("Acordă"), QStringLiteral("acordaAcorda"));
    m_inchide = b.cancel;
    m_acorda = b.ok;
    connect(m_acorda, &QPushButton::clicked, this, [this] { _acorda(); });
    setMinimumWidth(460);
    resize(480, 520);
    refresh();
}

QString AcordaDialog::eroare() const { return m_eroare->text(); }

// The label is visible only when it has text, so a new message needs the refresh to appear. An
// empty text hides it.
void AcordaDialog::setError(const QString &e)
{
    m_eroare->setText(e);
    refresh();
}

// Computes the look of the dialog from m_gasit, m_busy and the error text. Call it after changing
// any of them; it changes none itself.
void AcordaDialog::refresh()
{
    m_gasitLabel->setVisible(m_gasit.has_value());
    if (m_gasit) {
        // The server's full name is preferred; when it is empty, the name is put together from the
        // record's other fields by Burse::elevNume().
        const QString complet = jr::text(*m_gasit, "nume_complet");
        m_gasitLabel->setText(QStringLiteral("✓ ") + (complet.isEmpty() ? Burse::elevNume(*m_gasit) : complet));
    }
    m_nou->setVisible(!m_gasit);
    m_eroare->setVisible(!m_eroare->text().isEmpty());
    for (QPushButton *b : {m_cauta, m_nou, m_inchide, m_acorda})
        b->setEnabled(!m_busy);
}

QCoro::Task<void> AcordaDialog::cautaTask()
{
    const QString cnp = m_cnp->text().trimmed();
    if (cnp.isEmpty()) {
        setError(QStringLiteral("Introdu CNP-ul."));
        co_return;
    }
    // Set before the request starts, so the buttons are already disabled while the answer is
    // awaited and a second click cannot start another search.
    m_busy = true;
    m_eroare->clear();
    refresh();
    ApiService *api = &m_ctx.api();
    auto request = LatestRequest::guard(
        this, nullptr,
        [api, cnp] {
            return Burse::Api(*api).get(QStringLiteral("bursier_cauta"), std::nullopt, std::nullopt, std::nullopt,
                                        std::nullopt, std::nullopt, std::nullopt, cnp);
        },
        LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    // With no result the task ends without touching the dialog's members.
    if (!r)
        co_return;
    m_busy = false;
    if (r->ok()) {
        const json::object *e = jr::objectAt(*r->value, "elev");
        // Both parts are required: "gasit" must be true and "elev" must be an object. An answer
        // with "gasit" true but no "elev" counts as not found. The record is copied, since e
        // points into the local answer.
        if (jr::isTrue(jr::member(*r->value, "gasit")) && e) {
            m_gasit = *e;
            m_eroare->clear();
        } else {
            // Drops the holder of an earlier search, so that an award cannot go to the previous
            // pupil after a CNP that was not found. It also brings back the button for adding a
            // new one.
            m_gasit.reset();
            m_eroare->setText(QStringLiteral("Bursier negăsit — apasă „Adaugă bursier nou\"."));
        }
    } else {
        m_eroare->setText(r->failure);
    }
    refresh();
    Q_EMIT searched();
}

QCoro::Task<void> AcordaDialog::acordaTask()
{
    // The checks run before m_busy is set, so each early return leaves the buttons usable.
    if (!m_gasit) {
        setError(QStringLiteral("Caută întâi elevul."));
        co_return;
    }
    if (m_tip->currentIndex() < 0) {
        setError(QStringLiteral("Alege tipul de bursă."));
        co_return;
    }
    const std::optional<UserSession> s = m_ctx.auth().session();
    if (!s)
        co_return;
    m_busy = true;
    m_eroare->clear();
    refresh();
    json::object body = BurseUi::unitBody(*s);
    body["id_anul"] = m_idAnul;
    body["id_luna_anul"] = m_luna;
    // A record without the id sends an explicit null, so the key is present in the body either
    // way.
    const json::value *idElev = jr::member(*m_gasit, "id_elevi_bursieri");
    body["id_elev_bursier"] = idElev ? *idElev : json::value(nullptr);
    body["id_tip_bursa"] = m_tip->currentData().toLongLong();
    // Class, letter and days go as trimmed text, with no check of their content here. An empty
    // number of days is sent too; no day count is worked out in the dialog.
    body["clasa"] = jr::toJson(m_clasa->text().trimmed());
    body["litera"] = jr::toJson(m_litera->text().trimmed());
    body["numar_zile"] = jr::toJson(m_zile->text().trimmed());
    auto request = BurseUi::postClosing(this, m_ctx, QStringLiteral("acorda"), body);
    const std::optional<QString> refused = co_await std::move(request);
    // Only a refusal brings a text back. Without one the task ends here and m_busy stays set, so
    // the buttons are not enabled again for a second award.
    if (!refused)
        co_return;
    m_busy = false;
    setError(*refused);
}

QCoro::Task<void> AcordaDialog::adaugaNouTask()
{
    json::object elev;
    // The CNP already typed goes into the new record, so the user need not type it twice.
    elev["cnp"] = jr::toJson(m_cnp->text().trimmed());
    ApiService *api = &m_ctx.api();
    // The save function captures only the api pointer, not this dialog, so adding a holder does
    // not depend on the dialog's members.
    auto *d = new ElevEditDialog(
        elev, m_banci, [api](json::object values) { return addBursier(api, std::move(values)); }, true, this);
    // The dialog is started before the signal and awaited after it, so a listener receives it
    // while this task is still waiting for its result.
    auto shown = BurseUi::runOwnDialog(this, d);
    Q_EMIT holderDialogShown(d);
    const std::optional<int> result = co_await std::move(shown);
    // An empty result differs from Accepted, so it counts as a cancel. After an accept the search
    // runs again with the CNP in this dialog's field, and m_gasit is filled from the server's
    // record, which carries the id the award needs.
    if (result == QDialog::Accepted)
        _cauta();
}
