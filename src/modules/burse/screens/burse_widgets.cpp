/*
 * Builds the small widgets the scholarship tabs reuse and lets a coroutine wait for a dialog to
 * close or for a post to be answered. runOwnDialog() rests on runDialog(), whose DialogAwaiter
 * turns the dialog's signals into a result. In BurseSaveDialog a click on save runs the subclass's
 * saveTask(), which can hand its body to send(); that goes through postClosing(), and either the
 * dialog is accepted or the refusal lands in the red line. A subclass has to call errorLabel() and
 * addButtons() while building itself, because setError() and send() use the widgets they create.
 */
#include "modules/burse/screens/burse_widgets.h"

#include "core/net/api_service.h"
#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "core/session/user_session.h"
#include "modules/burse/burse_api.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <coroutine>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace BurseUi {

QLineEdit *searchField(const QString &hint, int width, const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setAccessibleName(hint);
    e->setFixedWidth(width);
    e->setFixedHeight(38);
    e->setClearButtonEnabled(true);
    e->addAction(Icons::icon(QStringLiteral("burseSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    return e;
}

QComboBox *combo(const QString &name, const QString &hint)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    c->setToolTip(hint);
    c->setAccessibleName(hint);
    c->setMinimumWidth(150);
    c->setMinimumHeight(34);
    // Long type names are cut rather than widening the row past a small window.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(16);
    return c;
}

QLabel *band(const QString &name)
{
    QLabel *l = plainLabel(QString(),
                           AppTheme::css(QStringLiteral("font-weight: bold; background: {successTint}; padding: 6px 10px;"
                                                        " border-radius: 4px;")),
                           name);
    l->setWordWrap(true);
    return l;
}

QWidget *loadingPage()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addWidget(new Spinner(40), 0, Qt::AlignCenter);
    return w;
}

void setupTable(QTableView *t, const QString &name)
{
    t->setObjectName(name);
    t->setAlternatingRowColors(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(false);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(30);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->horizontalHeader()->setHighlightSections(false);
    t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

namespace {

// Resumes the waiting operation right inside the dialog's own signal, so
// nothing is left queued for a screen that closes just after.
struct DialogAwaiter {
    QPointer<QDialog> dialog;
    int result = -1;
    QMetaObject::Connection finished, destroyed;

    // A dialog already gone is not waited for, and the result stays -1.
    bool await_ready() const { return !dialog; }
    void await_suspend(std::coroutine_handle<> h)
    {
        // Both connections are cut before the resume, so the handle is resumed once even if the
        // dialog is destroyed right after finishing. The resume comes last because it can run the
        // coroutine to its end and free the frame that holds this awaiter.
        finished = QObject::connect(dialog, &QDialog::finished, [this, h](int r) {
            QObject::disconnect(finished);
            QObject::disconnect(destroyed);
            result = r;
            h.resume();
        });
        // Covers a dialog destroyed without finishing. -1 cannot be mistaken for Rejected (0) or
        // Accepted (1).
        destroyed = QObject::connect(dialog, &QObject::destroyed, [this, h] {
            QObject::disconnect(finished);
            QObject::disconnect(destroyed);
            result = -1;
            h.resume();
        });
        // Opened only after both signals are connected, so that a dialog closing at once is still
        // noticed.
        dialog->open();
    }
    int await_resume() const { return result; }
};

} // namespace

QCoro::Task<int> runDialog(QDialog *dialog)
{
    // The awaiter lives in this coroutine's frame, which keeps the `this` captured by its signal
    // handlers valid while the wait lasts.
    DialogAwaiter waiting{dialog};
    const int result = co_await waiting;
    co_return result;
}

QCoro::Task<std::optional<int>> runOwnDialog(QWidget *owner, QDialog *dialog)
{
    QPointer<QWidget> self(owner);
    auto shown = runDialog(dialog);
    const int result = co_await std::move(shown);
    // A negative result means the dialog is gone, so its pointer must not be used from here on.
    if (!self || result < 0)
        co_return std::nullopt;
    // This still runs inside the dialog's finished signal, so the deletion is left to the event
    // loop.
    dialog->deleteLater();
    co_return result;
}

QCoro::Task<std::optional<QString>> postClosing(QDialog *dialog, AppContext &ctx, QString action, json::object body)
{
    ApiService *api = &ctx.api();
    // The request holds its own copies of the action and the body, so it does not depend on this
    // coroutine's parameters.
    auto request = LatestRequest::guard(
        dialog, nullptr, [api, action, body] { return Burse::Api(*api).post(action, body); }, LatestRequest::Texts::Stripped);
    const auto r = co_await std::move(request);
    if (!r)
        co_return std::nullopt;
    // Acceptance gives no value, just as a vanished dialog does: in both cases the caller has
    // nothing left to show. Only a refusal carries text.
    if (r->ok()) {
        dialog->accept();
        co_return std::nullopt;
    }
    co_return r->failure;
}

json::object unitBody(const UserSession &s)
{
    json::object b;
    b["id_unitate"] = s.idUnitate;
    b["id_judet"] = s.idJudet;
    return b;
}

QVBoxLayout *scrollBody(QBoxLayout *root)
{
    auto *scroll = Layouts::scrollArea();
    auto *body = new QWidget;
    auto *bl = Layouts::vbox(body, {0, 0, 6, 0});
    scroll->setWidget(body);
    root->addWidget(scroll, 1);
    return bl;
}

DialogButtons dialogButtons(QDialog *dialog, QBoxLayout *root, const QString &cancelText, const QString &cancelName,
                            const QString &icon, const QString &okText, const QString &okName)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(cancelText);
    cancel->setObjectName(cancelName);
    AppTheme::setRole(cancel, "secondary");
    // Buttons in a QDialog are auto-default, so a focused cancel button would take the Enter key;
    // without it Enter goes to `ok`.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    auto *ok = new QPushButton(Icons::icon(icon, AppTheme::white, 18), okText);
    ok->setObjectName(okName);
    ok->setDefault(true);
    buttons->addWidget(ok);
    root->addLayout(buttons);
    return {cancel, ok};
}

} // namespace BurseUi

BurseSaveDialog::BurseSaveDialog(AppContext &ctx, const QString &objectName, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(objectName);
    setWindowTitle(title);
}

QString BurseSaveDialog::eroare() const { return m_eroare->text(); }

// Has to run before setError() or eroare(), which use the label without checking it. The label has
// no parent until the caller puts it in a layout.
QLabel *BurseSaveDialog::errorLabel(const QString &objectName)
{
    m_eroare = plainLabel(QString(), AppTheme::css(QStringLiteral("color: {error}; font-weight: bold;")), objectName);
    m_eroare->setWordWrap(true);
    m_eroare->hide();
    return m_eroare;
}

void BurseSaveDialog::setError(const QString &text)
{
    m_eroare->setText(text);
    m_eroare->setVisible(!text.isEmpty());
}

void BurseSaveDialog::addButtons(QBoxLayout *root, const QString &okName)
{
    const BurseUi::DialogButtons b = BurseUi::dialogButtons(this, root, QStringLiteral("Anulează"), QString(),
                                                            QStringLiteral("save"), QStringLiteral("Salvează"), okName);
    m_anuleaza = b.cancel;
    m_salveaza = b.ok;
    // saveTask() is looked up at the click, when the subclass is fully built.
    connect(m_salveaza, &QPushButton::clicked, this, [this] { _salveaza(); });
}

QCoro::Task<void> BurseSaveDialog::send(QString action, json::object body)
{
    // Set before the post starts, so that a saveTask() which checks saving() stops a second send.
    m_saving = true;
    m_anuleaza->setEnabled(false);
    m_salveaza->setEnabled(false);
    auto request = BurseUi::postClosing(this, m_ctx, std::move(action), std::move(body));
    const std::optional<QString> refused = co_await std::move(request);
    // After acceptance the flag stays set and the buttons stay off, so the closed dialog cannot
    // send again; if the dialog was destroyed, no member may be touched.
    if (!refused)
        co_return;
    m_saving = false;
    m_anuleaza->setEnabled(true);
    m_salveaza->setEnabled(true);
    setError(*refused);
}
