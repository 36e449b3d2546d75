/*
 * Runs the staff import behind a single button. A click starts _sync, which fetches the staff with
 * one service call and passes them to a second, while the button is disabled and a progress dialog
 * is up. The outcome is gathered in locals and told in a dialog once the waits are over: a
 * failure, nothing found, or done. After a finished import the owner's callback runs too, so that
 * it can react to the new clients.
 */
#include "modules/contracte/screens/refresh_cadre_button.h"

#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_clienti_logic.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace Contracte {

RefreshCadreButton::RefreshCadreButton(AppContext &ctx, ContracteAdminService &admin, std::function<void()> dupaImport, QWidget *parent)
    : QPushButton(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_dupaImport(std::move(dupaImport))
    , m_spinner(new Spinner(16, AppTheme::white, this))
{
    setObjectName(QStringLiteral("refreshCadre"));
    setText(QStringLiteral("Refresh PF din VELATRO3"));
    setIcon(Icons::icon(QStringLiteral("ctrRefresh"), AppTheme::white));
    setToolTip(QStringLiteral("Aduce cadrele din VELATRO3 și le adaugă ca PF dacă lipsesc"));
    setStyleSheet(AppTheme::css(QStringLiteral(
        "QPushButton { background: {teal}; color: white; border: none; border-radius: 6px; padding: 7px 14px; font-weight: bold; }"
        "QPushButton:disabled { background: #80BCB5; } QPushButton:focus { border: 2px solid {primaryLight}; }")));
    m_spinner->hide();
    // Dropping the task doesn't stop it: a QCoro task starts at once and runs on by itself, so
    // nobody has to wait for it here.
    connect(this, &QPushButton::clicked, this, [this] {
        auto t = _sync();
        Q_UNUSED(t);
    });
}

void RefreshCadreButton::setBusy(bool busy)
{
    // Disabling the button stops clicks, while m_busy also turns away direct calls to _sync, which
    // is public.
    m_busy = busy;
    setEnabled(!busy);
    // The spinner takes the icon's place; the button keeps its size.
    setIcon(busy ? QIcon() : Icons::icon(QStringLiteral("ctrRefresh"), AppTheme::white));
    // Centres the 16 pixel spinner vertically: in a button 34 high it sits at y = (34 - 16) / 2 =
    // 9. This is worked out at each call because the height can change between calls.
    m_spinner->move(12, (height() - 16) / 2);
    m_spinner->setVisible(busy);
}

// Returns as soon as the dialog is open, without waiting for an answer. The dialog belongs to the
// window and deletes itself on closing, so the returned pointer must not be kept.
QDialog *RefreshCadreButton::showResultDialog(const QString &message, const QColor &color, const QString &icon, const QString &title)
{
    auto *d = new QDialog(window());
    d->setObjectName(QStringLiteral("refreshCadreRezultat"));
    d->setWindowTitle(title);
    d->setAttribute(Qt::WA_DeleteOnClose);
    Dialogs::style(d, 380);
    auto *l = new QVBoxLayout(d);
    l->addWidget(Dialogs::title(icon, color, title));
    auto *text = new Label;
    text->setObjectName(QStringLiteral("refreshCadreMesaj"));
    text->setTextFormat(Qt::RichText);
    // Escaping comes before the newlines turn into break tags; the other way round the tags would
    // be escaped as well and appear as text.
    text->setText(QStringLiteral("<div style=\"line-height:140%;\">")
                  + message.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</div>"));
    // The label's text is now markup, so the plain message is kept next to it, for assistive tools
    // and as a property.
    text->setAccessibleDescription(message);
    text->setProperty("plainMessage", message);
    text->setWordWrap(true);
    l->addWidget(text);
    auto *box = new QDialogButtonBox;
    QPushButton *ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("refreshCadreOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    l->addWidget(box);
    d->open();
    return d;
}

QCoro::Task<void> RefreshCadreButton::_sync()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    if (!s || m_busy)
        co_return;
    // The button can be destroyed during either wait, so this is checked before members are used
    // again.
    QPointer<RefreshCadreButton> self(this);
    setBusy(true);
    Dialogs::BusyWait progress(window(), QStringLiteral("Aduc cadrele din VELATRO3..."), QStringLiteral("refreshCadreProgres"));
    // Service, token and code are taken into locals so that the code between the two waits touches
    // no member of a button that may be gone.
    ContracteAdminService &admin = m_admin;
    const QString token = s->token;
    const QString judet = s->cod;
    QList<json::object> cadre;
    json::object data;
    bool synced = false;
    QString failure;
    try {
        auto fetch = admin.fetchCadreFromVelatro3(token, judet);
        cadre = co_await std::move(fetch);
        // An empty list skips the second call and leaves synced false, which later tells "nothing
        // found" from a finished import.
        if (!cadre.isEmpty()) {
            json::array list;
            for (const json::object &c : std::as_const(cadre))
                list.push_back(c);
            auto sync = admin.syncCadrePf(std::move(list));
            data = co_await std::move(sync);
            synced = true;
        }
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const TransportError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Comes before the check on self: the progress dialog was opened on the window and has to end
    // even when the button no longer exists.
    progress.end();
    if (!self)
        co_return;
    setBusy(false);
    if (!failure.isEmpty()) {
        showResultDialog(failure, AppTheme::error, QStringLiteral("error"), QStringLiteral("Sincronizare eșuată"));
        co_return;
    }
    if (!synced) {
        showResultDialog(QStringLiteral("Nu există cadre cu CNP valid și încadrare în această școală."),
                         AppTheme::blueGrey, QStringLiteral("info"), QStringLiteral("Niciun cadru găsit"));
        co_return;
    }
    // An import that inserts nothing is still complete: with 12 fetched and 0 inserted, the title
    // stays the same but the colour and icon are the neutral ones.
    const bool added = numarSincronizare(data, "inserate") > 0;
    showResultDialog(mesajSincronizare(data, int(cadre.size())), added ? AppTheme::success : AppTheme::blueGrey,
                     added ? QStringLiteral("check") : QStringLiteral("info"), QStringLiteral("Sincronizare completă"));
    // Runs even when nothing was inserted, and while the result dialog is still open. The test is
    // needed because calling an empty std::function throws.
    if (m_dupaImport)
        m_dupaImport();
}

} // namespace Contracte
